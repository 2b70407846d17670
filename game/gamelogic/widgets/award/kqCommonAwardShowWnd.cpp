#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kCommonLayoutName = "commonawardshow";
constexpr int kCommonContentTag = 1, kCommonBgTag = 5, kCommonCritTag = 10, kCommonCritNumberTag = 2;
constexpr engine::Size kCommonCellSize{140, 120};
constexpr float kCommonCellScale = 0.9f, kCommonCellNameFontSize = 18;
constexpr float kCommonHold = 0.9f, kCommonFade = 0.3f, kCommonRise = 60;
constexpr int kCommonFadedBgOpacity = 150;
// The award sound (the sound table's UI_AWARD, which shares its file with the upgrade sound).
constexpr const char* kAwardSound = "sound/action/effect_Strengthen_Success.mp3";

std::string multipleText(double rate) {
    if (std::floor(rate) == rate) return std::to_string(static_cast<long long>(rate));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", rate);
    return buf;
}
}  // namespace

engine::RefPtr<kqCommonAwardShowWnd> kqCommonAwardShowWnd::create() {
    auto wnd = engine::make<kqCommonAwardShowWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqCommonAwardShowWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kCommonLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    layerContent = layout.root->getChildByTag(kCommonContentTag);
    if (!layerContent) return false;
    spriteBg = layerContent->getChildByTag(kCommonBgTag);
    nodeCrit = layerContent->getChildByTag(kCommonCritTag);
    if (nodeCrit) {
        engine::Node* old = nodeCrit->getChildByTag(kCommonCritNumberTag);
        auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (number) {
            if (old) {
                number->setPosition(old->getPosition());
                number->setAnchorPoint(old->getAnchorPoint());
                nodeCrit->removeChild(old);
            }
            nodeCrit->addChild(number.get(), 0, kCommonCritNumberTag);
            lbCrit = number.get();
        }
    }
    if (!kqForceAwardItem::placeOnPlaceholders(layerContent, kCellCount, kCommonCellSize, kCommonCellScale,
                                               kCommonCellNameFontSize, cells))
        return false;
    rowCentre = (cells[0]->getPosition().x + cells[2]->getPosition().x) / 2;
    initPos = layerContent->getPosition();
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    // A tap while it shows dismisses it, and presses nothing under it.
    setClosedByAnyTouch(true);
    addChild(layout.root.get());
    return true;
}

void kqCommonAwardShowWnd::refresh(const kqAwardGetList& list, std::optional<double> critRate) {
    if (list.empty()) {
        hide();
        return;
    }
    if (nodeCrit) nodeCrit->setVisible(false);
    if (critRate && *critRate > 1 && nodeCrit) {
        if (lbCrit) lbCrit->setString(multipleText(*critRate));
        nodeCrit->setVisible(true);
    }

    for (kqForceAwardItem* cell : cells) cell->setVisible(false);
    for (size_t k = 0; k < list.size() && k < cells.size(); ++k) {
        const kqAwardGetEntry& e = list[k];
        cells[k]->refresh(e.awardType, static_cast<int>(e.awardId), static_cast<double>(e.awardNum), false);
        cells[k]->setVisible(true);
    }
    kqUIEffect::centerStar(std::vector<engine::Node*>(cells.begin(), cells.end()), rowCentre);
    if (g_Audio) g_Audio->playSound(kAwardSound);

    if (spriteBg) {
        spriteBg->stopAllActions();
        spriteBg->setOpacity(255);
    }
    layerContent->stopAllActions();
    layerContent->setPosition(initPos);

    // The band fades while the content rises; both start together after the hold.
    if (spriteBg)
        spriteBg->runAction(engine::Sequence::create({engine::DelayTime::create(kCommonHold),
                                                      engine::FadeTo::create(kCommonFade, kCommonFadedBgOpacity)})
                                .get());
    engine::RefPtr<kqCommonAwardShowWnd> self(this);
    layerContent->runAction(
        engine::Sequence::create({engine::DelayTime::create(kCommonHold),
                                  engine::MoveTo::create(kCommonFade, {initPos.x, initPos.y + kCommonRise}),
                                  engine::CallFunc::create([self] { self->hide(); })})
            .get());
}
