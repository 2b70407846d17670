#include "game/gamelogic/widgets/award/kqUpgradeAwardShowWnd.hpp"

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kLayoutName = "upgradeawardshow";
constexpr int kContentTag = 1, kDescTag = 4, kBgTag = 5;
constexpr engine::Size kCellSize{140, 110};
constexpr float kCellScale = 0.9f, kCellNameFontSize = 24;
constexpr float kHold = 0.9f, kFade = 0.3f, kRise = 60;
constexpr int kFadedBgOpacity = 150;
}  // namespace

engine::RefPtr<kqUpgradeAwardShowWnd> kqUpgradeAwardShowWnd::create() {
    auto wnd = engine::make<kqUpgradeAwardShowWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqUpgradeAwardShowWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    layerContent = layout.root->getChildByTag(kContentTag);
    if (!layerContent) return false;
    spriteBg = layerContent->getChildByTag(kBgTag);
    lbDesc = dynamic_cast<engine::Label*>(layerContent->getChildByTag(kDescTag));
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

void kqUpgradeAwardShowWnd::refresh(const kqAwardGetList& list, const std::string& text) {
    if (lbDesc) lbDesc->setString(text);
    if (list.empty()) {
        hide();
        return;
    }
    for (kqForceAwardItem* cell : cells) cell->setVisible(false);
    for (size_t k = 0; k < list.size() && k < cells.size(); ++k) {
        const kqAwardGetEntry& e = list[k];
        cells[k]->refresh(e.awardType, static_cast<int>(e.awardId), static_cast<double>(e.awardNum), false);
        cells[k]->setVisible(true);
    }
    kqUIEffect::centerStar(std::vector<engine::Node*>(cells.begin(), cells.end()), rowCentre);
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_EQUIP_UPGRADE);

    if (spriteBg) {
        spriteBg->stopAllActions();
        spriteBg->setOpacity(255);
        spriteBg->runAction(engine::Sequence::create({engine::DelayTime::create(kHold),
                                                      engine::FadeTo::create(kFade, kFadedBgOpacity)})
                                .get());
    }
    layerContent->stopAllActions();
    layerContent->setPosition(initPos);
    engine::RefPtr<kqUpgradeAwardShowWnd> self(this);
    layerContent->runAction(engine::Sequence::create({engine::DelayTime::create(kHold),
                                                      engine::MoveTo::create(kFade, {initPos.x, initPos.y + kRise}),
                                                      engine::CallFunc::create([self] { self->hide(); })})
                                .get());
}
