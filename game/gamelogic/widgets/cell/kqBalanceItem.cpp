#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"

#include <algorithm>
#include <cmath>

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
    if (cell->m_lbName) cell->m_nameWidth = cell->m_lbName->getDimensions().width;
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
    // Names of neighbouring cells must not run into each other.
    for (kqBalanceItem* cell : out)
        for (const kqBalanceItem* other : out) {
            const engine::Vec2 a = cell->getPosition(), b = other->getPosition();
            const float step = std::fabs(a.x - b.x);
            if (other != cell && std::fabs(a.y - b.y) < 1 && step > kNameGap)
                cell->m_nameWidth = cell->m_nameWidth > 0 ? std::min(cell->m_nameWidth, step - kNameGap) : step - kNameGap;
        }
    return true;
}

void kqBalanceItem::refresh(int type, int id, std::optional<double> count) {
    m_awardType = type;
    m_awardId = id;
    kqAwardHelper::refreshAwardIcon(type, id, m_frame.button, m_frame.icon, m_lbName, nullptr, nullptr, count, m_frame.heroFrag,
                                    m_frame.equipFrag);
    // The name and count share one line of the cell's width: a long one shrinks to it, as far as
    // the longest names of the awards a battle pays ("Kinh Nghiệm Chúa Công X5") need, and one
    // still too long at the smallest size ("Kinh Nghiệm Chúa Công X45" beside another) takes
    // a second line rather than run into the next cell's.
    if (m_lbName && m_nameWidth > 0) {
        m_lbName->setDimensions(0, 0);
        ui::fitLabelWidth(m_lbName, m_nameWidth, kNameFontSize, kSmallestNameFontSize);
        m_lbName->setHorizontalAlignment(engine::TextAlign::Center);
        m_lbName->setDimensions(m_nameWidth, 0);
    }
    setVisible(true);
}
