/*
 * Shows a rise in fight power as a panel that drops in, counts up and leaves. refresh sets the
 * target and starts the drop-in, whose last action calls doShowPower; that clears m_gotoEnd, and
 * onFrameUpdate then adds one step a frame. When the target is reached the flag goes back up and
 * the exit runs, ending in hide. m_curPower outlives the showing and is where the next count
 * begins.
 */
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
    m_layerPower = layout.root->getChildByTag(kPowerPanelTag);
    if (!m_layerPower) return false;
    m_lbPower = dynamic_cast<engine::Label*>(m_layerPower->getChildByTag(kPowerLabelTag));
    auto number = engine::LabelAtlas::create(kNumberGlyphs, "font/rank_num.png", kGlyphWidth, kGlyphHeight, '+');
    if (number) {
        number->setAnchorPoint({0, 0.5f});
        if (m_lbPower) number->setPosition(m_lbPower->getPosition());
        m_layerPower->addChild(number.get());
        m_lbPowerAtl = number.get();
    }
    if (m_lbPower) m_lbPower->setVisible(false);
    // The layout position is taken once, before any move. Each later offset is added to it, so
    // repeated showings do not drift.
    m_initPos = m_layerPower->getPosition();
    m_maxPower = 0;
    m_curPower = 0;
    m_step = 1;
    m_gotoEnd = true;
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    addChild(layout.root.get());
    return true;
}

void kqFightPowerUpWnd::showPower() {
    if (m_lbPowerAtl) m_lbPowerAtl->setString(std::to_string(static_cast<long long>(std::llround(m_curPower))));
}

void kqFightPowerUpWnd::refresh() {
    m_gotoEnd = true;
    // Without g_Self the target is 0, which always leads to the hide branch below and leaves the
    // shown value at 0 or under the same rule for the next showing.
    m_maxPower = g_Self ? g_Self->getFightValue() : 0;
    // A shown value of 0 means nothing has been counted yet, so the role's initial fight power
    // becomes the starting number.
    if (m_curPower == 0 && g_Self) m_curPower = g_Self->initFightPower();
    if (m_curPower >= m_maxPower) {
        m_curPower = m_maxPower;
        hide();
        return;
    }
    showPower();
    m_layerPower->setPosition(m_initPos + engine::Vec2(0, kDropStart));
    // Drops what is left of an earlier showing. An exit still running would otherwise reach its
    // hide in the middle of the new drop-in.
    m_layerPower->stopAllActions();
    auto to = [this](float seconds, float dy) { return engine::MoveTo::create(seconds, m_initPos + engine::Vec2(0, dy)); };
    // The window owns its panel, so the panel's actions never outlive it.
    m_layerPower->runAction(engine::Sequence::create({to(0.15f, 90), to(0.12f, 70), to(0.1f, 40), to(0.08f, -40),
                                                    to(0.1f, -20), engine::DelayTime::create(0.2f),
                                                    engine::CallFunc::create([this] { doShowPower(); })})
                              .get());
}

// For a gain of 1000 the step is 25 and the count takes 40 steps. A gain of 100 gives 2.5, rounded
// up to 3, so 33 steps reach 99 and the 34th is cut to 100. A gain of 10 would give 0.25 and is
// raised to 1.
void kqFightPowerUpWnd::doShowPower() {
    // A fortieth of the gain, divided rather than multiplied so that whole fortieths stay exact.
    m_step = std::max(1.0, std::ceil((m_maxPower - m_curPower) / kStepFrames));
    m_gotoEnd = false;
}

void kqFightPowerUpWnd::onFrameUpdate(double) {
    if (m_gotoEnd) return;
    const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
    // m_counted is needed because m_countedFrame starts at 0, which could also be a real frame
    // number; without the flag a first call in frame 0 would be skipped.
    if (m_counted && frame == m_countedFrame) return;
    m_counted = true;
    m_countedFrame = frame;
    if (m_curPower != m_maxPower) {
        // std::min lands exactly on m_maxPower, so the inequality test above is sure to end the
        // count, even with fractional values.
        m_curPower = std::min(m_curPower + m_step, m_maxPower);
        showPower();
        return;
    }
    // Set before the exit starts, so the following frames return early and the exit is started
    // only once.
    m_gotoEnd = true;
    m_layerPower->stopAllActions();
    auto to = [this](float seconds, float dy) { return engine::MoveTo::create(seconds, m_initPos + engine::Vec2(0, dy)); };
    m_layerPower->runAction(engine::Sequence::create({engine::DelayTime::create(0.6f), to(0.15f, -50), to(0.12f, -10),
                                                    to(0.1f, 40), to(0.05f, 100), engine::CallFunc::create([this] {
                                                        // The action holds only a plain pointer to the
                                                        // window, so this reference keeps it alive should
                                                        // hide drop the last other one.
                                                        engine::RefPtr<kqFightPowerUpWnd> keep(this);
                                                        hide();
                                                    })})
                              .get());
}
