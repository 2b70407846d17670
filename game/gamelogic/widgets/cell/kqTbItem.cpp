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
    cell->layerContent = layoutNode->getChildByTag(1);
    if (engine::Node* c = cell->layerContent) {
        cell->btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(1));
        cell->spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(2));
        cell->spriteHeroFrag = c->getChildByTag(3);
        cell->spriteEquipFrag = c->getChildByTag(4);
        cell->lbNum = dynamic_cast<engine::Label*>(c->getChildByTag(5));
        cell->spriteDouble = c->getChildByTag(6);
    }
    cell->m_tipAnchor = cell->layerContent;
    cell->wireFrameButton(cell->btnFrame);
    if (cell->layerContent) cell->setContentSize(cell->layerContent->getContentSize());
    cell->addChild(layoutNode);
    if (cell->lbNum) ui::setTTFStroke(cell->lbNum);
    if (ownerTouchPriority && cell->btnFrame) cell->btnFrame->setTouchPriority(*ownerTouchPriority);
    return cell;
}

void kqTbItem::refresh(std::optional<int> type, int id, std::optional<double> count,
                       const nlohmann::ordered_json* dropInfo) {
    if (!type) {
        setVisible(false);
        return;
    }
    awardType = *type;
    awardId = id;
    kqAwardHelper::refreshAwardIcon(*type, id, btnFrame, spriteIcon, nullptr, nullptr, nullptr, count, spriteHeroFrag,
                                    spriteEquipFrag);
    setVisible(true);
    if (lbNum) lbNum->setString(fullCount(count.value_or(0)));
    refreshDouble(*type, dropInfo);
}

void kqTbItem::refreshGold(double amount, const nlohmann::ordered_json* dropInfo) {
    awardType = EAwardType_Gold;
    awardId = 0;
    kqAwardHelper::refreshAwardIcon(EAwardType_Gold, -1, btnFrame, spriteIcon, nullptr, nullptr, nullptr, amount,
                                    spriteHeroFrag, spriteEquipFrag);
    setVisible(amount > 0);
    if (lbNum) lbNum->setString(fullCount(amount));
    refreshDouble(EAwardType_Gold, dropInfo);
}

void kqTbItem::refreshDouble(int type, const nlohmann::ordered_json* dropInfo) {
    if (!spriteDouble) return;
    spriteDouble->setVisible(false);
    if (!dropInfo || !dropInfo->is_object()) return;
    auto list = dropInfo->find("DropTypeInfo");
    if (list == dropInfo->end() || !list->is_array()) return;
    for (const auto& v : *list)
        if (v.is_number() && v.get<double>() == type) {
            spriteDouble->setVisible(true);
            return;
        }
}
