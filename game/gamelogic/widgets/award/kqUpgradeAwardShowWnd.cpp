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
constexpr const char* kUpgradeLayoutName = "upgradeawardshow";
constexpr int kUpgradeContentTag = 1, kUpgradeDescTag = 4, kUpgradeBgTag = 5;
constexpr engine::Size kUpgradeCellSize{140, 110};
constexpr float kUpgradeCellScale = 0.9f, kUpgradeCellNameFontSize = 24;
constexpr float kUpgradeHold = 0.9f, kUpgradeFade = 0.3f, kUpgradeRise = 60;
constexpr int kUpgradeFadedBgOpacity = 150;
}  // namespace

engine::RefPtr<kqUpgradeAwardShowWnd> kqUpgradeAwardShowWnd::create() {
    auto wnd = engine::make<kqUpgradeAwardShowWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqUpgradeAwardShowWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kUpgradeLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    layerContent = layout.root->getChildByTag(kUpgradeContentTag);
    if (!layerContent) return false;
    spriteBg = layerContent->getChildByTag(kUpgradeBgTag);
    lbDesc = dynamic_cast<engine::Label*>(layerContent->getChildByTag(kUpgradeDescTag));
    if (!kqForceAwardItem::placeOnPlaceholders(layerContent, kCellCount, kUpgradeCellSize, kUpgradeCellScale,
                                               kUpgradeCellNameFontSize, cells))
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
        spriteBg->runAction(engine::Sequence::create({engine::DelayTime::create(kUpgradeHold),
                                                      engine::FadeTo::create(kUpgradeFade, kUpgradeFadedBgOpacity)})
                                .get());
    }
    layerContent->stopAllActions();
    layerContent->setPosition(initPos);
    engine::RefPtr<kqUpgradeAwardShowWnd> self(this);
    layerContent->runAction(
        engine::Sequence::create({engine::DelayTime::create(kUpgradeHold),
                                  engine::MoveTo::create(kUpgradeFade, {initPos.x, initPos.y + kUpgradeRise}),
                                  engine::CallFunc::create([self] { self->hide(); })})
            .get());
}
