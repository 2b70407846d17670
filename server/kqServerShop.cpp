// The stand-in's answers of the shops, the tavern and gold touch, from the goods, the draw
// pool and the counters of its record; gold touch priced and counted by the game's tables.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFeatures.hpp"

namespace kqserver {

namespace {

// The stand-in's own rules. After a free draw the next one waits: ten minutes for the common draw, two days for the
// advanced one.
constexpr long long kCommonFreeWait = 600, kAdvanceFreeWait = 172800;
// The skill book gold touch gives.
constexpr long long kSkillBook = 4009001;
constexpr long long kBarCommon = 1, kBarAdvance = 2, kBarHero = 3;
constexpr long long kAwardHero = 4, kAwardHeroFrag = 9;

// A draw's price from the game's common configuration (`bar`): the currency (0 gold, 1
// diamonds) and the price of one draw, and ten draws at ten prices times the table's discount.
struct DrawPrice {
    const char* money = nullptr;
    long long one = 0, ten = 0;
};
std::optional<DrawPrice> drawPrice(long long kind) {
    static const std::optional<Json> common = kqParseJson(readSourceFile("config/game_common.json"));
    if (!common || !common->is_object() || !(*common)["bar"].is_object()) return std::nullopt;
    const Json& bar = (*common)["bar"];
    const char* one = kind == kBarCommon ? "commonCostForOne" : "advanceCostForOne";
    const char* ten = kind == kBarCommon ? "commonCostForTen" : "advanceCostForTen";
    if (!bar[one].is_object() || !bar[one]["value"].is_number()) return std::nullopt;
    DrawPrice p;
    p.money = bar[one].value("type", 0) == 0 ? "MoneyGold" : "MoneyDiamond";
    const double value = bar[one]["value"].get<double>();
    const double discount = bar[ten].is_object() ? bar[ten].value("discount", 1.0) : 1.0;
    p.one = static_cast<long long>(std::llround(value));
    p.ten = static_cast<long long>(std::llround(value * 10 * discount));
    return p;
}

// The fragments an owned hero drawn at a star turns into: seven tenths of what the hero's next
// star asks at that star (config/hero.csv), rounded up, of ten where the table says nothing;
// none for a star outside 1 to 5. The client shows the same count.
long long dupFrags(long long templateId, long long star) {
    static const TableRows heroes = readTable("config/hero.csv");
    if (star < 1 || star > 5) return 0;
    const std::string column = "upStarFrag" + std::to_string(star);
    const double need = cell(heroes, templateId, column.c_str());
    return static_cast<long long>(std::ceil(0.7 * (need > 0 ? need : 10)));
}

// The free draw's count-down of a kind as of now, from the end its last free draw set.
void settleFreeWait(Json& game, const char* kind) {
    Json& draw = game["BarInfo"][kind];
    const std::optional<long long> end = intField(game["BarFreeEnd"], kind);
    if (!end) return;
    draw["FreeCountdown"] = std::max(0LL, *end - ServerClock::shared().utcNow());
}

// The purse a shop's currency (its award type) is paid from.
const char* currencyName(long long moneyType) {
    switch (moneyType) {
        case kAwardGold: return "MoneyGold";
        case kAwardDiamond: return "MoneyDiamond";
        // The award types of soul, arena, expedition, equipment, nightmare and legion coins.
        case 10: return "Soal";
        case 11: return "RankMoney";
        case 13: return "YuanZhengMoney";
        case 14: return "EquipMoney";
        case 15: return "MoneyNightmare";
        case 16: return "LegionMoney";
        default: return nullptr;
    }
}

// The award a shop good (EShopItemType) gives: an item, an equipment fragment, a hero, a hero
// fragment.
long long awardOfGood(long long itemType) {
    switch (itemType) {
        case EShopItemType::ItemFrag: return kAwardItemFrag;
        case EShopItemType::Hero: return kAwardHero;
        case EShopItemType::HeroFrag: return kAwardHeroFrag;
        default: return kAwardItem;
    }
}

// A shop kind's settings in the game's common configuration (shops.<kind>).
Json shopSettings(long long type) {
    static const Json shops = [] {
        const std::optional<Json> common = kqParseJson(readSourceFile("config/game_common.json"));
        return common && common->is_object() ? common->value("shops", Json::object()) : Json::object();
    }();
    return shops.value(std::to_string(type), Json::object());
}

constexpr long long kLegionShop = 3;  // EShopType_Legion

// The currency (award type) a shop kind's own goods are priced in: the normal shop's gold, the
// arena's, the legion's, the expedition's coins and the mystery shop's soul.
long long ownMoney(long long type) {
    switch (type) {
        case 1: return kAwardGold;
        case 2: return 11;
        case kLegionShop: return 16;
        case 4: return 13;
        case 5: return 10;
        default: return 0;
    }
}

// A shop kind's goods as the game's shop table (config/shop.csv) lists them for the role's
// level and VIP level, in the table's order: each at its price (times its discount, when it
// has one), in its count, in diamonds where the table's money is 2 and in the kind's own money
// where it is 1. Nothing for a kind the table lists nothing of.
Json shopOfTable(Json& game, long long type) {
    static const TableRows rows = readTable("config/shop.csv");
    const long long level = playerLevel(game), vip = intField(game["BaseInfo"], "VipLevel").value_or(0);
    Json list = Json::array();
    for (const auto& [index, row] : rows) {
        const auto at = [&, key = index](const char* column) { return cell(rows, key, column); };
        if (std::llround(at("shopType")) != type || level < at("comeOutLevel") || level >= at("clearLevel") || vip < at("viplvl"))
            continue;
        const double discount = row.contains("discount") && at("discount") > 0 ? at("discount") : 1;
        const long long money = std::llround(at("moneyType")) == kAwardDiamond ? kAwardDiamond : ownMoney(type);
        list.push_back({{"ShopIndex", static_cast<long long>(list.size()) + 1},
                        {"TemplateId", std::llround(at("itemId"))},
                        {"ItemType", std::llround(at("shopItemType"))},
                        {"MoneyType", money},
                        {"DiscountPrice", std::llround(at("price") * discount)},
                        {"Count", std::max(1LL, std::llround(at("count")))},
                        {"SaleState", EShopItemState::EShopItemState_Sale}});
    }
    if (list.empty()) return nullptr;
    Json made = {{"ShopType", type}, {"ShopItemListLen", list.size()}, {"ShopFlushCount", 0}};
    made["ShopItemList"] = std::move(list);
    return made;
}

// The record's shop of a kind; the legion's, which only a legion's members reach, is made from
// the shop table on its first visit.
Json* shop(Json& game, long long type) {
    if (!game["Shops"].is_object()) game["Shops"] = Json::object();
    const std::string key = std::to_string(type);
    if (type == kLegionShop && intField(game, "LegionId").value_or(0) <= 0) return nullptr;
    if (type == kLegionShop && !game["Shops"].contains(key)) {
        Json made = shopOfTable(game, type);
        if (made.is_null()) return nullptr;
        game["Shops"][key] = std::move(made);
    }
    Json& shops = game["Shops"];
    auto it = shops.find(key);
    return it == shops.end() || !it->is_object() ? nullptr : &*it;
}

// Gold touch as the game's tables have it: each kind's gain and prices by the day's exchange
// (goldTouch of config/game_common.json) and its daily count by VIP level (columns 11 to 14 of
// config/vip.csv, their defaults without a row).
struct GoldTouchKind {
    const char* section;
    const char* gain;
    const char* vipColumn;
    long long defaultLimit;
};
constexpr GoldTouchKind kGoldTouchKinds[] = {{"gold", "gold", "exchangeGoldNum", 5},
                                             {"food", "food", "exchangeFoodNum", 5},
                                             {"skillBook", "book", "exchangeSkillbookNum", 5},
                                             {"junling", "junling", "exchangeJunlingNum", 1}};

const Json& goldTouchTable() {
    static const Json table = [] {
        const std::optional<Json> common = kqParseJson(readSourceFile("config/game_common.json"));
        return common && common->is_object() ? common->value("goldTouch", Json::object()) : Json::object();
    }();
    return table;
}

long long goldTouchPrice(const GoldTouchKind& kind, long long madeToday) {
    const Json& prices = goldTouchTable().value(kind.section, Json::object()).value("diamond", Json::array());
    if (!prices.is_array() || prices.empty()) return 0;
    const size_t at = std::min(static_cast<size_t>(std::max(madeToday, 0LL)), prices.size() - 1);
    return wholeOf(prices[at]).value_or(0);
}

long long goldTouchLimit(const GoldTouchKind& kind, long long vipLevel) {
    static const TableRows vip = readTable("config/vip.csv");
    if (!vip.count(vipLevel)) return kind.defaultLimit;
    return static_cast<long long>(cell(vip, vipLevel, kind.vipColumn));
}

constexpr const char* kGoldTouchLeft[] = {"GoldCount", "FoodCount", "SkillBookCount", "JunlingCount"};
constexpr const char* kGoldTouchToday[] = {"TodayGoldCount", "TodayFoodCount", "TodaySkillBookCount", "TodayJunlingCount"};

// Each kind's exchanges left today: what the VIP level allows less those made today.
void settleGoldTouch(Json& game) {
    const long long vipLevel = intField(game["BaseInfo"], "VipLevel").value_or(0);
    Json& counters = game["BaseInfo"]["GoldTouch"];
    if (!counters.is_object()) counters = Json::object();
    for (size_t k = 0; k < std::size(kGoldTouchKinds); ++k) {
        const long long today = std::max(intField(counters, kGoldTouchToday[k]).value_or(0), 0LL);
        counters[kGoldTouchToday[k]] = today;
        counters[kGoldTouchLeft[k]] = std::max(goldTouchLimit(kGoldTouchKinds[k], vipLevel) - today, 0LL);
    }
}

}  // namespace

void startShopRecords(Json& game) {
    if (!game.is_object()) return;
    if (game.contains("BarInfo") && game["BarInfo"].is_object() && game["BarInfo"].contains("BarHero") &&
        game["BarInfo"]["BarHero"].is_object()) {
        Json& hero = game["BarInfo"]["BarHero"];
        if (const std::optional<long long> in = intField(hero, "EndsIn")) {
            hero.erase("EndsIn");
            hero["EndTime"] = ServerClock::shared().utcNow() + std::max(*in, 0LL);
        }
    }
    if (game.contains("BaseInfo") && game["BaseInfo"].is_object() && game["BaseInfo"].contains("GoldTouch"))
        settleGoldTouch(game);
}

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
            const long long itemType = intField(*goods, "ItemType").value_or(EShopItemType::Item);
            const long long count = intField(*goods, "Count").value_or(1);
            grantAward(game, awardOfGood(itemType), *tid, count, change);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::RefreshShopItems_Req: {
            const std::optional<long long> type = intField(msg, "ShopType");
            if (!type || !shop(game, *type)) return bad;
            // The kind's paid refreshes, as many as refreshMaxCount, each at its entry of
            // refreshMoney (the last past its end).
            const Json settings = shopSettings(*type);
            const long long made = intField(*shop(game, *type), "ShopFlushCount").value_or(0);
            if (made >= intField(settings, "refreshMaxCount").value_or(0)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            const Json prices = settings.value("refreshMoney", Json::array());
            const long long cost =
                prices.is_array() && !prices.empty() ? wholeOf(prices[std::min(static_cast<size_t>(made), prices.size() - 1)]).value_or(0) : 0;
            if (!spend(game, "MoneyDiamond", cost)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            Json* s = shop(game, *type);
            (*s)["ShopFlushCount"] = made + 1;
            // A new draw: the goods on sale again, the first put last.
            Json& list = (*s)["ShopItemList"];
            if (list.is_array() && !list.empty()) {
                Json first = list[0];
                list.erase(list.begin());
                list.push_back(std::move(first));
                long long index = 1;
                for (Json& g : list) {
                    g["SaleState"] = EShopItemState::EShopItemState_Sale;
                    g["ShopIndex"] = index++;
                }
                (*s)["ShopItemListLen"] = list.size();
            }
            a.retData["WealthInfo"] = wealthOf(game);
            a.retData["ShopInfo"] = *s;
            return a;
        }
        case MSG_ID::BarGame_Req: {
            const std::optional<long long> type = intField(msg, "Type"), time = intField(msg, "Time");
            if (!type || *type < kBarCommon || *type > kBarHero) return bad;
            if (time != EBarGameTimeType::OneTime && time != EBarGameTimeType::TenTime) return bad;
            const long long draws = time == EBarGameTimeType::OneTime ? 1 : 10;
            if (*type == kBarHero && draws != 1) return bad;  // the featured hero is drawn once at a time
            // A pool per kind ({"1": [...], ...}), or one pool for every kind.
            const std::string kindKey = std::to_string(*type);
            Json pool = game["BarPool"].is_object() ? game["BarPool"].value(kindKey, Json()) : game["BarPool"];
            if (!pool.is_array() || pool.empty()) return bad;
            // Made before any reference into the record is taken: a member added later would move them.
            for (const char* member : {"BarInfo", "BarFreeEnd", "BarPoolNext"})
                if (!game[member].is_object()) game[member] = Json::object();
            Json& bar = game["BarInfo"];
            for (const char* k : {"Common", "Advance"}) {
                if (!bar[k].is_object()) bar[k] = Json::object();
                settleFreeWait(game, k);
            }
            const char* kind = *type == kBarCommon ? "Common" : "Advance";
            const bool free = draws == 1 && *type != kBarHero && intField(bar[kind], "FreeCount").value_or(0) > 0 &&
                              intField(bar[kind], "FreeCountdown").value_or(0) <= 0;
            if (*type == kBarHero) {
                const Json& hero = bar["BarHero"];
                const long long price = hero.is_object() ? intField(hero, "NeedDiamond").value_or(0) : 0;
                if (price <= 0) return bad;  // no hero offered
                if (intField(game["BaseInfo"], "VipLevel").value_or(0) < intField(hero, "NeedVipLevel").value_or(0))
                    return FeatureAnswer::refuse(EErrorCode_LevelLimit);
                if (!spend(game, "MoneyDiamond", price)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            } else if (free) {
                // The common draw counts its free draws down; the advanced one only waits again.
                if (*type == kBarCommon) bar[kind]["FreeCount"] = intField(bar[kind], "FreeCount").value_or(0) - 1;
                const long long wait = *type == kBarCommon ? kCommonFreeWait : kAdvanceFreeWait;
                game["BarFreeEnd"][kind] = ServerClock::shared().utcNow() + wait;
                bar[kind]["FreeCountdown"] = wait;
            } else {
                const std::optional<DrawPrice> price = drawPrice(*type);
                if (!price) return bad;
                if (!spend(game, price->money, draws == 1 ? price->one : price->ten))
                    return FeatureAnswer::refuse(std::string(price->money) == "MoneyGold" ? EErrorCode_GoldNotEnough
                                                                                          : EErrorCode_DiamondNotEnough);
            }
            bar[kind]["ForOnTimeCount"] = intField(bar[kind], "ForOnTimeCount").value_or(0) + draws;
            // The pool in turn, from where the last draw of the kind stopped.
            long long next = intField(game["BarPoolNext"], kindKey).value_or(0);
            // The player's first advanced draw brings what the record holds for it (a hero, for a
            // new player) in place of the pool's next; every advanced draw ends that first time.
            std::optional<Award> first;
            if (*type == kBarAdvance && intField(bar[kind], "IsFirstGame").value_or(0) == 1) {
                first = awardOf(game.value("BarFirstDraw", Json()));
                bar[kind]["IsFirstGame"] = 0;
            }
            Json awards = Json::array();
            for (long long i = 0; i < draws; ++i) {
                const std::optional<Award> e =
                    i == 0 && first ? first : awardOf(pool[static_cast<size_t>(next++ % static_cast<long long>(pool.size()))]);
                if (!e) return bad;
                if (e->type == kAwardHero && heroOf(game, e->id)) {
                    // An owned hero comes as the fragments the client shows for it.
                    changeFrag(game, heroFragList(game), e->id, dupFrags(e->id, e->count), change, true);
                } else {
                    grantAward(game, e->type, e->id, e->count, change);
                }
                awards.push_back(awardRecord(*e));
            }
            game["BarPoolNext"][kindKey] = next;
            a.retData["BarInfo"] = game["BarInfo"];
            a.retData["Wealth"] = wealthOf(game);
            a.retData["AwardItemListLen"] = awards.size();
            a.retData["AwardItemList"] = std::move(awards);
            break;
        }
        case MSG_ID::GoldTouch_Req: {
            const std::optional<long long> type = intField(msg, "Type");
            if (!type || *type < EGoldTouchType::Gold || *type > EGoldTouchType::Junling) return bad;
            const size_t k = static_cast<size_t>(*type - EGoldTouchType::Gold);
            // The VIP level may have risen since the last answer.
            settleGoldTouch(game);
            const GoldTouchKind& kind = kGoldTouchKinds[k];
            const long long today = intField(game["BaseInfo"]["GoldTouch"], kGoldTouchToday[k]).value_or(0);
            if (intField(game["BaseInfo"]["GoldTouch"], kGoldTouchLeft[k]).value_or(0) <= 0) return bad;  // none left today
            if (!spend(game, "MoneyDiamond", goldTouchPrice(kind, today))) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            Json& c = game["BaseInfo"]["GoldTouch"];
            c[kGoldTouchToday[k]] = today + 1;
            settleGoldTouch(game);
            const long long gain = wholeOf(goldTouchTable().value(kind.section, Json::object()).value(kind.gain, Json(0))).value_or(0);
            switch (*type) {
                case EGoldTouchType::Gold: earn(game, "MoneyGold", gain); break;
                case EGoldTouchType::Food: earn(game, "Food", gain); break;
                case EGoldTouchType::SkillBook: addToBag(game, kSkillBook, gain, change); break;
                default: earn(game, "Junling", gain * kStaminaSeconds); break;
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
