// The stand-in's bag answers: selling, using an item, composing from fragments.
#include <map>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerFeatures.hpp"

namespace kqserver {

namespace {

// The stand-in's own rules.
constexpr long long kSaleGold = 100;          // per item sold
constexpr long long kFragsPerCompose = 10;    // fragments of one template make the item
constexpr long long kComposeGold = 1000;
// The items that can be used from the bag and the stamina points each gives.
const std::map<long long, long long> kStaminaItems = {{4002001, 5}, {4002002, 20}};

}  // namespace

std::optional<FeatureAnswer> answerBagRequest(Json& game, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    DataChange change;
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::SaleItem_Req: {
            const Json list = msg.is_object() ? msg.value("SaleItemListInfo", Json()) : Json();
            if (!list.is_array() || list.empty()) return bad;
            // Every entry is checked before anything is sold.
            std::map<long long, long long> selling;
            for (const Json& e : list) {
                if (!e.is_array() || e.size() != 3 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
                    !e[2].is_number_integer() || e[2].get<long long>() < 1)
                    return bad;
                const Json* item = bagItem(game, e[0].get<long long>());
                if (!item || intField(*item, "TemplateId") != e[1].get<long long>()) return bad;
                selling[e[0].get<long long>()] += e[2].get<long long>();
                if (intField(*item, "Count").value_or(0) < selling[e[0].get<long long>()])
                    return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            }
            long long gold = 0;
            for (const Json& e : list) {
                takeFromBag(game, e[0].get<long long>(), e[2].get<long long>(), change);
                gold += kSaleGold * e[2].get<long long>();
            }
            earn(game, "MoneyGold", gold);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::UseBagItem_Req: {
            const std::optional<long long> itemId = intField(msg, "ItemId"), tid = intField(msg, "TemplateId"),
                                           count = intField(msg, "Count");
            const Json* item = itemId ? bagItem(game, *itemId) : nullptr;
            if (!item || !tid || !count || *count < 1 || intField(*item, "TemplateId") != *tid) return bad;
            auto stamina = kStaminaItems.find(*tid);
            if (stamina == kStaminaItems.end()) return bad;  // not an item used from the bag
            if (!takeFromBag(game, *itemId, *count, change)) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            earn(game, "Junling", stamina->second * *count * kStaminaSeconds);
            a.retData["BaseInfo"] = game["BaseInfo"];
            a.retData["VipBaseInfo"] = Json::object();
            a.retData["VipBaseInfo"]["VipLevel"] = intField(game["BaseInfo"], "VipLevel").value_or(0);
            break;
        }
        case MSG_ID::EquipFragCompose_Req: {
            const std::optional<long long> tid = intField(msg, "TemplateId");
            const Json* frag = tid ? fragOf(equipFragList(game), *tid) : nullptr;
            if (!frag) return bad;
            if (intField(*frag, "Count").value_or(0) < kFragsPerCompose)
                return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            if (!spend(game, "MoneyGold", kComposeGold)) return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            changeFrag(game, equipFragList(game), *tid, -kFragsPerCompose, change, false);
            addToBag(game, *tid, 1, change);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        default:
            return std::nullopt;
    }
    a.retData["DataChange"] = change.json();
    return a;
}

}  // namespace kqserver
