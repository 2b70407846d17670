#include "game/gamelogic/widgets/cell/kqTbItem.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqAwardHelper.hpp"

namespace {
std::string fullCount(double n) {
    if (std::floor(n) == n && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    return nlohmann::ordered_json(n).dump();
}
}  // namespace

engine::RefPtr<kqTbItem> kqTbItem::create(engine::Node* layoutNode, std::optional<int> ownerTouchPriority) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqTbItem>();
    cell->m_layerContent = layoutNode->getChildByTag(1);
    if (engine::Node* c = cell->m_layerContent) {
        cell->m_btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(1));
        cell->m_spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(2));
        cell->m_spriteHeroFrag = c->getChildByTag(3);
        cell->m_spriteEquipFrag = c->getChildByTag(4);
        cell->m_lbNum = dynamic_cast<engine::Label*>(c->getChildByTag(5));
        cell->m_spriteDouble = c->getChildByTag(6);
    }
    cell->m_tipAnchor = cell->m_layerContent;
    cell->wireFrameButton(cell->m_btnFrame);
    if (cell->m_layerContent) cell->setContentSize(cell->m_layerContent->getContentSize());
    cell->addChild(layoutNode);
    if (cell->m_lbNum) ui::setTTFStroke(cell->m_lbNum);
    if (ownerTouchPriority && cell->m_btnFrame) cell->m_btnFrame->setTouchPriority(*ownerTouchPriority);
    return cell;
}

void kqTbItem::refresh(std::optional<int> type, int id, std::optional<double> count,
                       const nlohmann::ordered_json* dropInfo) {
    if (!type) {
        setVisible(false);
        return;
    }
    m_awardType = *type;
    m_awardId = id;
    kqAwardHelper::refreshAwardIcon(*type, id, m_btnFrame, m_spriteIcon, nullptr, nullptr, nullptr, count, m_spriteHeroFrag,
                                    m_spriteEquipFrag);
    setVisible(true);
    if (m_lbNum) m_lbNum->setString(fullCount(count.value_or(0)));
    refreshDouble(*type, dropInfo);
}

void kqTbItem::refreshGold(double amount, const nlohmann::ordered_json* dropInfo) {
    m_awardType = EAwardType_Gold;
    m_awardId = 0;
    kqAwardHelper::refreshAwardIcon(EAwardType_Gold, -1, m_btnFrame, m_spriteIcon, nullptr, nullptr, nullptr, amount,
                                    m_spriteHeroFrag, m_spriteEquipFrag);
    setVisible(amount > 0);
    if (m_lbNum) m_lbNum->setString(fullCount(amount));
    refreshDouble(EAwardType_Gold, dropInfo);
}

void kqTbItem::refreshDouble(int type, const nlohmann::ordered_json* dropInfo) {
    if (!m_spriteDouble) return;
    m_spriteDouble->setVisible(false);
    if (!dropInfo || !dropInfo->is_object()) return;
    auto list = dropInfo->find("DropTypeInfo");
    if (list == dropInfo->end() || !list->is_array()) return;
    for (const auto& v : *list)
        if (v.is_number() && v.get<double>() == type) {
            m_spriteDouble->setVisible(true);
            return;
        }
}
