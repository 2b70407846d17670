#include "game/gamelogic/widgets/effect/kqFightPowerUpWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kPowerLayoutName = "fightpower_up";
constexpr int kPowerPanelTag = 1, kPowerLabelTag = 1;
// The number font's fifteen glyphs, "+" to "9" in character order.
constexpr const char* kNumberGlyphs = "+,-./0123456789";
constexpr float kGlyphWidth = 31, kGlyphHeight = 47;
// The count adds 2.5 % of the gain a frame: it takes at most 40 frames.
constexpr double kStepFrames = 40;
constexpr float kDropStart = 120;
}  // namespace

engine::RefPtr<kqFightPowerUpWnd> kqFightPowerUpWnd::create() {
    auto wnd = engine::make<kqFightPowerUpWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqFightPowerUpWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kPowerLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    layerPower = layout.root->getChildByTag(kPowerPanelTag);
    if (!layerPower) return false;
    lbPower = dynamic_cast<engine::Label*>(layerPower->getChildByTag(kPowerLabelTag));
    auto number = engine::LabelAtlas::create(kNumberGlyphs, "font/rank_num.png", kGlyphWidth, kGlyphHeight, '+');
    if (number) {
        number->setAnchorPoint({0, 0.5f});
        if (lbPower) number->setPosition(lbPower->getPosition());
        layerPower->addChild(number.get());
        lbPowerAtl = number.get();
    }
    if (lbPower) lbPower->setVisible(false);
    initPos = layerPower->getPosition();
    maxPower = 0;
    curPower = 0;
    step = 1;
    gotoEnd = true;
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    addChild(layout.root.get());
    return true;
}

void kqFightPowerUpWnd::showPower() {
    if (lbPowerAtl) lbPowerAtl->setString(std::to_string(static_cast<long long>(std::llround(curPower))));
}

void kqFightPowerUpWnd::refresh() {
    gotoEnd = true;
    maxPower = g_Self ? g_Self->getFightValue() : 0;
    if (curPower == 0 && g_Self) curPower = g_Self->initFightPower;
    if (curPower >= maxPower) {
        curPower = maxPower;
        hide();
        return;
    }
    showPower();
    layerPower->setPosition(initPos + engine::Vec2(0, kDropStart));
    layerPower->stopAllActions();
    auto to = [this](float seconds, float dy) { return engine::MoveTo::create(seconds, initPos + engine::Vec2(0, dy)); };
    // The window owns its panel, so the panel's actions never outlive it.
    layerPower->runAction(engine::Sequence::create({to(0.15f, 90), to(0.12f, 70), to(0.1f, 40), to(0.08f, -40),
                                                    to(0.1f, -20), engine::DelayTime::create(0.2f),
                                                    engine::CallFunc::create([this] { doShowPower(); })})
                              .get());
}

void kqFightPowerUpWnd::doShowPower() {
    // A fortieth of the gain, divided rather than multiplied so that whole fortieths stay exact.
    step = std::max(1.0, std::ceil((maxPower - curPower) / kStepFrames));
    gotoEnd = false;
}

void kqFightPowerUpWnd::onFrameUpdate(double) {
    if (gotoEnd) return;
    const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
    if (m_counted && frame == m_countedFrame) return;
    m_counted = true;
    m_countedFrame = frame;
    if (curPower != maxPower) {
        curPower = std::min(curPower + step, maxPower);
        showPower();
        return;
    }
    gotoEnd = true;
    layerPower->stopAllActions();
    auto to = [this](float seconds, float dy) { return engine::MoveTo::create(seconds, initPos + engine::Vec2(0, dy)); };
    layerPower->runAction(engine::Sequence::create({engine::DelayTime::create(0.6f), to(0.15f, -50), to(0.12f, -10),
                                                    to(0.1f, 40), to(0.05f, 100), engine::CallFunc::create([this] {
                                                        engine::RefPtr<kqFightPowerUpWnd> keep(this);
                                                        hide();
                                                    })})
                              .get());
}
