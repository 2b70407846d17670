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
    cell->m_frame = cell->bindFrameLayout(layoutNode);
    cell->m_lbName = dynamic_cast<engine::Label*>(cell->m_frame.last);
    if (cell->m_frame.count) cell->m_frame.count->setVisible(false);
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
    kqAwardHelper::refreshAwardIcon(type, id, m_frame.button, m_frame.icon, m_lbName, nullptr, nullptr, count, m_frame.heroFrag,
                                    m_frame.equipFrag);
    // The name and count share one line of the cell's box: a long one shrinks to it, as far as
    // the longest names of the awards a battle pays ("Kinh Nghiệm Chúa Công X5") need.
    if (m_lbName) ui::fitLabelWidth(m_lbName, m_lbName->getDimensions().width, kNameFontSize, kSmallestNameFontSize);
    setVisible(true);
}
