#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamebase/GlobalVars.hpp"

engine::RefPtr<kqRewardSingleItem> kqRewardSingleItem::create(engine::Node* layoutNode, int type) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqRewardSingleItem>();
    cell->layerContent = layoutNode->getChildByTag(1);
    if (engine::Node* c = cell->layerContent) {
        cell->btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(1));
        cell->spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(2));
        cell->spriteFragHeroTag = c->getChildByTag(3);
        cell->spriteFragEquipTag = c->getChildByTag(4);
        cell->lbCount = dynamic_cast<engine::Label*>(c->getChildByTag(5));
    }
    if (cell->spriteFragHeroTag) cell->spriteFragHeroTag->setVisible(false);
    if (cell->spriteFragEquipTag) cell->spriteFragEquipTag->setVisible(false);
    cell->addChild(layoutNode);
    if (cell->layerContent) cell->setContentSize(cell->layerContent->getContentSize());
    cell->setAnchorPoint({0, 0});
    cell->setPosition({0, 0});
    cell->m_tipAnchor = cell->layerContent;
    cell->wireFrameButton(cell->btnFrame);
    if (cell->lbCount) {
        cell->lbCount->setVisible(true);
        ui::setTTFStroke(cell->lbCount);
    }
    cell->type = type;
    if (cell->spriteIcon) cell->spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    return cell;
}

void kqRewardSingleItem::refresh(int t, int id, std::optional<double> count) {
    awardType = t;
    awardId = id;
    awardNum = count.value_or(0);
    kqAwardHelper::refreshAwardIcon(t, id, btnFrame, spriteIcon, nullptr, nullptr, nullptr, count, spriteFragHeroTag,
                                    spriteFragEquipTag, lbCount);
    if (btnFrame) btnFrame->setVisible(true);
}
