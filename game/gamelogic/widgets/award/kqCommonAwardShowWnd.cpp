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
constexpr const char* kLayoutName = "commonawardshow";
constexpr int kContentTag = 1, kBgTag = 5, kCritTag = 10, kCritNumberTag = 2;
constexpr engine::Size kCellSize{140, 120};
constexpr float kCellScale = 0.9f, kCellNameFontSize = 18;
constexpr float kHold = 0.9f, kFade = 0.3f, kRise = 60;
constexpr int kFadedBgOpacity = 150;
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
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    layerContent = layout.root->getChildByTag(kContentTag);
    if (!layerContent) return false;
    spriteBg = layerContent->getChildByTag(kBgTag);
    nodeCrit = layerContent->getChildByTag(kCritTag);
    if (nodeCrit) {
        engine::Node* old = nodeCrit->getChildByTag(kCritNumberTag);
        auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (number) {
            if (old) {
                number->setPosition(old->getPosition());
                number->setAnchorPoint(old->getAnchorPoint());
                nodeCrit->removeChild(old);
            }
            nodeCrit->addChild(number.get(), 0, kCritNumberTag);
            lbCrit = number.get();
        }
    }
    if (!kqForceAwardItem::placeOnPlaceholders(layerContent, kCellCount, kCellSize, kCellScale, kCellNameFontSize,
                                               cells))
        return false;
    rowCentre = (cells[0]->getPosition().x + cells[2]->getPosition().x) / 2;
    initPos = layerContent->getPosition();
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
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
        spriteBg->runAction(engine::Sequence::create({engine::DelayTime::create(kHold),
                                                      engine::FadeTo::create(kFade, kFadedBgOpacity)})
                                .get());
    engine::RefPtr<kqCommonAwardShowWnd> self(this);
    layerContent->runAction(engine::Sequence::create({engine::DelayTime::create(kHold),
                                                      engine::MoveTo::create(kFade, {initPos.x, initPos.y + kRise}),
                                                      engine::CallFunc::create([self] { self->hide(); })})
                                .get());
}
