#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqAwardHelper.hpp"

engine::RefPtr<kqBalanceItem> kqBalanceItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqBalanceItem>();
    cell->m_layerContent = layoutNode->getChildByTag(1);
    if (engine::Node* c = cell->m_layerContent) {
        cell->m_btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(1));
        cell->m_spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(2));
        cell->m_spriteHeroFrag = c->getChildByTag(3);
        cell->m_spriteEquipFrag = c->getChildByTag(4);
        cell->m_lbCount = dynamic_cast<engine::Label*>(c->getChildByTag(5));
        cell->m_lbName = dynamic_cast<engine::Label*>(c->getChildByTag(6));
        cell->setContentSize(c->getContentSize());
    }
    if (cell->m_lbCount) cell->m_lbCount->setVisible(false);
    cell->m_tipAnchor = cell->m_layerContent;
    cell->wireFrameButton(cell->m_btnFrame);
    cell->addChild(layoutNode);
    return cell;
}

bool kqBalanceItem::placeOnPlaceholders(engine::Node* parent, int count, bool removePlaceholders,
                                        std::vector<kqBalanceItem*>& out) {
    if (!parent) return false;
    for (int k = 1; k <= count; ++k) {
        LayoutLoadResult layout =
            LayoutLoader("tb_balance_item", engine::LayoutReader::create().get(), true, "", true, true);
        auto cell = create(layout.root.get());
        if (!cell) return false;
        if (engine::Node* place = parent->getChildByTag(k)) {
            cell->setPosition(place->getPosition());
            if (removePlaceholders)
                parent->removeChild(place);
            else
                place->setVisible(false);
        }
        cell->setVisible(false);
        parent->addChild(cell.get());
        out.push_back(cell.get());
    }
    return true;
}

void kqBalanceItem::refresh(int type, int id, std::optional<double> count) {
    m_awardType = type;
    m_awardId = id;
    kqAwardHelper::refreshAwardIcon(type, id, m_btnFrame, m_spriteIcon, m_lbName, nullptr, nullptr, count, m_spriteHeroFrag,
                                    m_spriteEquipFrag);
    // The name and count share one line of the cell's box: a long one shrinks to it.
    if (m_lbName) ui::fitLabelWidth(m_lbName, m_lbName->getDimensions().width, kNameFontSize, kNameFontSize - 5);
    setVisible(true);
}
