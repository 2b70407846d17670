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
    cell->m_layerContent = layoutNode->getChildByTag(1);
    if (engine::Node* c = cell->m_layerContent) {
        cell->m_btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(1));
        cell->m_spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(2));
        cell->m_spriteFragHeroTag = c->getChildByTag(3);
        cell->m_spriteFragEquipTag = c->getChildByTag(4);
        cell->m_lbCount = dynamic_cast<engine::Label*>(c->getChildByTag(5));
    }
    if (cell->m_spriteFragHeroTag) cell->m_spriteFragHeroTag->setVisible(false);
    if (cell->m_spriteFragEquipTag) cell->m_spriteFragEquipTag->setVisible(false);
    cell->addChild(layoutNode);
    if (cell->m_layerContent) cell->setContentSize(cell->m_layerContent->getContentSize());
    cell->setAnchorPoint({0, 0});
    cell->setPosition({0, 0});
    cell->m_tipAnchor = cell->m_layerContent;
    cell->wireFrameButton(cell->m_btnFrame);
    if (cell->m_lbCount) {
        cell->m_lbCount->setVisible(true);
        ui::setTTFStroke(cell->m_lbCount);
    }
    cell->m_type = type;
    if (cell->m_spriteIcon) cell->m_spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    return cell;
}

void kqRewardSingleItem::refresh(int t, int id, std::optional<double> count) {
    m_awardType = t;
    m_awardId = id;
    m_awardNum = count.value_or(0);
    kqAwardHelper::refreshAwardIcon(t, id, m_btnFrame, m_spriteIcon, nullptr, nullptr, nullptr, count, m_spriteFragHeroTag,
                                    m_spriteFragEquipTag, m_lbCount);
    if (m_btnFrame) m_btnFrame->setVisible(true);
}
