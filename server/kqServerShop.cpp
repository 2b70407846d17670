// The stand-in's answers of the shops, the tavern and gold touch, from the goods, the draw
// pool and the counters of its record.
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerFeatures.hpp"

namespace kqserver {

namespace {

// The stand-in's own rules.
constexpr long long kShopRefreshDiamonds = 20;
// Draw prices: the common draw in gold, the advanced one in diamonds; ten draws cost nine.
constexpr long long kCommonGold = 10000, kAdvanceDiamonds = 100;
constexpr long long kGoldTouchGold = 10000, kGoldTouchFood = 10000, kGoldTouchStamina = 100;
constexpr long long kSkillBook = 4003001;
constexpr long long kBarCommon = 1, kBarAdvance = 2, kBarHero = 3;

const char* currencyName(long long moneyType) {
    switch (moneyType) {
        case kAwardGold: return "MoneyGold";
        case kAwardDiamond: return "MoneyDiamond";
        default: return nullptr;
    }
}

Json* shop(Json& game, long long type) {
    Json& shops = game["Shops"];
    if (!shops.is_object()) return nullptr;
    auto it = shops.find(std::to_string(type));
    return it == shops.end() || !it->is_object() ? nullptr : &*it;
}

}  // namespace

std::optional<FeatureAnswer> answerShopRequest(Json& game, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    DataChange change;
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::GetShopItems_Req: {
            const std::optional<long long> type = intField(msg, "ShopType");
            Json* s = type ? shop(game, *type) : nullptr;
            if (!s) return bad;
            a.retData["ShopInfo"] = *s;
            return a;
        }
        case MSG_ID::BuyShopItem_Req: {
            const std::optional<long long> type = intField(msg, "ShopType"), index = intField(msg, "ShopItemIndex"),
                                           tid = intField(msg, "TemplateId");
            Json* s = type ? shop(game, *type) : nullptr;
            if (!s || !index || !tid || !(*s)["ShopItemList"].is_array()) return bad;
            Json* goods = nullptr;
            for (Json& g : (*s)["ShopItemList"])
                if (intField(g, "ShopIndex") == *index && intField(g, "TemplateId") == *tid) goods = &g;
            if (!goods || intField(*goods, "SaleState").value_or(0) == EShopItemState::EShopItemState_Saleout) return bad;
            const char* money = currencyName(intField(*goods, "MoneyType").value_or(0));
            const long long price = intField(*goods, "DiscountPrice").value_or(0);
            if (!money) return bad;
            if (!spend(game, money, price))
                return FeatureAnswer::refuse(std::string(money) == "MoneyGold" ? EErrorCode_GoldNotEnough : EErrorCode_DiamondNotEnough);
            (*goods)["SaleState"] = EShopItemState::EShopItemState_Saleout;
            const long long itemType = intField(*goods, "ItemType").value_or(kAwardItem);
            const long long count = intField(*goods, "Count").value_or(1);
            grantAward(game, itemType, *tid, count, change);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::RefreshShopItems_Req: {
            const std::optional<long long> type = intField(msg, "ShopType");
            if (!type || !shop(game, *type)) return bad;
            if (!spend(game, "MoneyDiamond", kShopRefreshDiamonds)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            Json* s = shop(game, *type);
            if ((*s)["ShopItemList"].is_array())
                for (Json& g : (*s)["ShopItemList"]) g["SaleState"] = EShopItemState::EShopItemState_Sale;
            a.retData["WealthInfo"] = wealthOf(game);
            a.retData["ShopInfo"] = *s;
            return a;
        }
        case MSG_ID::BarGame_Req: {
            const std::optional<long long> type = intField(msg, "Type"), time = intField(msg, "Time");
            if (!type || *type < kBarCommon || *type > kBarHero) return bad;
            if (time != EBarGameTimeType::OneTime && time != EBarGameTimeType::TenTime) return bad;
            const long long draws = time == EBarGameTimeType::OneTime ? 1 : 10;
            if (!game["BarPool"].is_array() || game["BarPool"].empty()) return bad;
            Json& bar = game["BarInfo"];
            if (!bar.is_object()) bar = Json::object();
            const char* kind = *type == kBarCommon ? "Common" : "Advance";
            if (!bar[kind].is_object()) bar[kind] = Json::object();
            const bool free = draws == 1 && *type != kBarHero && intField(bar[kind], "FreeCount").value_or(0) > 0;
            if (free) {
                bar[kind]["FreeCount"] = intField(bar[kind], "FreeCount").value_or(0) - 1;
            } else if (*type == kBarCommon) {
                if (!spend(game, "MoneyGold", kCommonGold * (draws == 1 ? 1 : 9)))
                    return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            } else {
                const long long each = *type == kBarHero ? intField(bar["BarHero"], "NeedDiamond").value_or(0) : kAdvanceDiamonds;
                if (*type == kBarHero && each <= 0) return bad;  // no hero offered
                if (!spend(game, "MoneyDiamond", each * (draws == 1 ? 1 : 9)))
                    return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            }
            // The pool in turn, from where the last draw stopped.
            const Json pool = game["BarPool"];
            long long next = intField(game, "BarPoolNext").value_or(0);
            Json awards = Json::array();
            for (long long i = 0; i < draws; ++i, ++next) {
                const std::optional<Award> e = awardOf(pool[static_cast<size_t>(next % static_cast<long long>(pool.size()))]);
                if (!e) return bad;
                grantAward(game, e->type, e->id, e->count, change);
                awards.push_back(awardRecord(*e));
            }
            game["BarPoolNext"] = next;
            a.retData["BarInfo"] = game["BarInfo"];
            a.retData["Wealth"] = wealthOf(game);
            a.retData["AwardItemListLen"] = awards.size();
            a.retData["AwardItemList"] = std::move(awards);
            break;
        }
        case MSG_ID::GoldTouch_Req: {
            const std::optional<long long> type = intField(msg, "Type");
            static const char* const kLeft[] = {"GoldCount", "FoodCount", "SkillBookCount", "JunlingCount"};
            static const char* const kToday[] = {"TodayGoldCount", "TodayFoodCount", "TodaySkillBookCount",
                                                 "TodayJunlingCount"};
            if (!type || *type < EGoldTouchType::Gold || *type > EGoldTouchType::Junling) return bad;
            const size_t k = static_cast<size_t>(*type - EGoldTouchType::Gold);
            Json& counters = game["BaseInfo"]["GoldTouch"];
            if (!counters.is_object()) counters = Json::object();
            const long long left = intField(counters, kLeft[k]).value_or(0);
            if (left <= 0) return bad;  // none left today
            const long long today = intField(counters, kToday[k]).value_or(0);
            if (!spend(game, "MoneyDiamond", 10 * (today + 1))) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            Json& c = game["BaseInfo"]["GoldTouch"];
            c[kLeft[k]] = left - 1;
            c[kToday[k]] = today + 1;
            switch (*type) {
                case EGoldTouchType::Gold: earn(game, "MoneyGold", kGoldTouchGold); break;
                case EGoldTouchType::Food: earn(game, "Food", kGoldTouchFood); break;
                case EGoldTouchType::SkillBook: addToBag(game, kSkillBook, 1, change); break;
                default: earn(game, "Junling", kGoldTouchStamina * kStaminaSeconds); break;
            }
            a.retData["GoldTouch"] = game["BaseInfo"]["GoldTouch"];
            a.retData["Wealth"] = wealthOf(game);
            a.retData["CritRate"] = 1;
            break;
        }
        default:
            return std::nullopt;
    }
    a.retData["DataChange"] = change.json();
    return a;
}

std::optional<FeatureAnswer> answerFeatureRequest(Json& game, int msgId, const Json& msg) {
    // The lists made once, so that no later lookup adds a member while a family holds a
    // reference into the record.
    recount(game);
    for (auto* family : {answerHeroRequest, answerCityRequest, answerEquipRequest, answerBagRequest, answerShopRequest,
                         answerOrderRequest})
        if (std::optional<FeatureAnswer> answer = family(game, msgId, msg)) return answer;
    return std::nullopt;
}

}  // namespace kqserver
