// The stand-in's welfare awards (daily and VIP sign-in, login and weekly awards, the meal,
// level prizes, gift codes, the first-recharge gift) and games of chance (wish wheel, slot
// machine, lucky cat), from the fixture's "Welfare". Each award is taken once.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {


std::mt19937& draws() {
    static std::mt19937 g(std::random_device{}());
    return g;
}

// A random award of a list, or null for an empty list.
Json drawFrom(const Json& list) {
    if (!list.is_array() || list.empty()) return nullptr;
    return list[draws()() % list.size()];
}

// The meal hours are the game's, never the host's; a meal opens after its first second and
// closes at its last, as the client shows it.
constexpr size_t kLuckyWinnersKept = 10;

bool mealOpenNow(const Json& meal) {
    const long long now = ServerClock::shared().secondOfDay();
    return intField(meal, "StartTime").value_or(0) * 3600 < now && now < intField(meal, "EndTime").value_or(0) * 3600;
}

// The wish wheel's windows about the stand-in's clock at entering: shown and turned from a day
// before, turned until five days on, shown a day longer.
constexpr long long kWheelFrom = -kDaySeconds, kWheelRunTo = 5 * kDaySeconds, kWheelShowTo = 6 * kDaySeconds;

std::string wheelTimeAbout(long long offset) { return ServerClock::formatGameTime(ServerClock::shared().gameNow() + offset); }

// The windows about now; the run answer keeps them, and a run before any entering takes them
// from its own moment.
void stampWheel(Json& wheel) {
    wheel["ShowStartTime"] = wheelTimeAbout(kWheelFrom);
    wheel["StartTime"] = wheelTimeAbout(kWheelFrom);
    wheel["EndTime"] = wheelTimeAbout(kWheelRunTo);
    wheel["ShowEndTime"] = wheelTimeAbout(kWheelShowTo);
}

// The wheel is turned within its run window as the client shows it, both ends included.
bool wheelRunsNow(const Json& wheel) {
    const std::string now = ServerClock::formatGameTime(ServerClock::shared().gameNow());
    const Json& from = wheel.contains("StartTime") ? wheel["StartTime"] : Json();
    const Json& to = wheel.contains("EndTime") ? wheel["EndTime"] : Json();
    return from.is_string() && to.is_string() && from.get<std::string>() <= now && now <= to.get<std::string>();
}

// The player's ranking value grows by the turns taken; the list stays in order of it.
void rankTurns(Json& list, const Json& name, long long turns) {
    Json* own = nullptr;
    for (Json& e : list)
        if (e.is_object() && e.value("RoleName", Json()) == name) own = &e;
    if (!own) {
        list.push_back({{"RoleName", name}, {"Total", 0}});
        own = &list.back();
    }
    (*own)["Total"] = intField(*own, "Total").value_or(0) + turns;
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
        return intField(a, "Total").value_or(0) > intField(b, "Total").value_or(0);
    });
}

// The first-recharge gift as the VIP goods table lists it.
const Json& firstBuyAward() {
    static const Json awards = [] {
        const std::optional<Json> shop = kqParseJson(readSourceFile("config/vipShop.json"));
        return shop && shop->is_object() && shop->contains("firstBuyAward") ? awardsOfText((*shop)["firstBuyAward"].dump())
                                                                             : Json::array();
    }();
    return awards;
}

constexpr long long kHeroAward = 4;  // EAwardType_Hero: its count is the hero's stars

// The cumulative login awards as config/loginAward.csv lists them, one entry a day count in
// order: the day's awards, and on the day whose row names a hero, that hero at its starting
// stars (config/hero.csv), whom the page shows beside the list (AwardHeroInfo). A fixture gives
// the login day count (LoginCount) and the days claimed ("Claimed"); an entry is due once the
// count reaches its day. Made once; the claims change the entries from then on.
Json& loginAwardInfo(Json& welfare) {
    static const Json table = [] {
        static const TableRows heroes = readTable("config/hero.csv");
        Json rows = Json::array();
        forEachCsvRow(readSourceFile("config/loginAward.csv"),
                      [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
                          Json row = Json::object();
                          for (size_t i = 0; i < names.size() && i < cells.size(); ++i) row[names[i]] = cells[i];
                          const long long day = std::atoll(row.value("index", "").c_str());
                          if (day <= 0) return;
                          Json awards = awardsOfText(row.value("awardList", ""));
                          const long long hero = std::atoll(row.value("loginAwardHero", "").c_str());
                          if (hero > 0) {
                              const long long stars = std::max(1LL, std::llround(cell(heroes, hero, "starNum")));
                              awards.push_back(awardRecord(Award{kHeroAward, hero, stars}));
                          }
                          rows.push_back({{"AwardDays", day}, {"AwardItemList", std::move(awards)}, {"Hero", hero}});
                      });
        return rows;
    }();
    Json& info = part(welfare, "LoginAwardInfo");
    if (info.contains("LoginAwardList")) return info;
    const long long count = intField(info, "LoginCount").value_or(0);
    const Json claimed = info.value("Claimed", Json::array());
    Json list = Json::array();
    Json shown = Json::object();
    for (const Json& row : table) {
        const long long day = row["AwardDays"].get<long long>();
        const bool taken = claimed.is_array() && std::find(claimed.begin(), claimed.end(), Json(day)) != claimed.end();
        list.push_back({{"AwardDays", day},
                        {"IsObtain", !taken && count >= day ? 1 : 0},
                        {"ObtainState", taken ? 1 : 0},
                        {"AwardItemList", row["AwardItemList"]}});
        if (row["Hero"].get<long long>() > 0 && shown.empty())
            shown = {{"DayIndex", static_cast<long long>(list.size())}, {"HeroInfo", list.back()["AwardItemList"].back()}};
    }
    info.erase("Claimed");
    info["LoginCount"] = count;
    info["LoginAwardList"] = std::move(list);
    info["AwardHeroInfo"] = std::move(shown);
    return info;
}

}  // namespace

void putSlotMachineInfo(Json& fixture, Json& answer) {
    auto held = fixture["Welfare"].find("SlotMachine");
    if (held == fixture["Welfare"].end() || !held->is_object() || !held->contains("SlotAwardList")) return;
    Json& wheel = *held;
    stampWheel(wheel);
    Json info = Json::object();
    for (const char* key : {"SlotAwardList", "OneTimesDiamond", "TenTimesDiamond", "StartTime", "EndTime", "ShowStartTime", "ShowEndTime"})
        info[key] = wheel[key];
    answer["SlotMachineInfo"] = std::move(info);
    // Its ranking as the rank request answers it, the turns of every player this run included.
    const Json rank = wheel.contains("SlotMachineRankList") && wheel["SlotMachineRankList"].is_array()
                          ? wheel["SlotMachineRankList"]
                          : Json::array();
    answer["WishTurnRankListInfo"] = {{"SlotMachineRankList", rank}};
}

// The weekly login's cycle, and the diamonds a day of it pays for each day into the cycle.
constexpr long long kWeekDays = 7, kWeekDayDiamonds = 10;

void putWelfareRecords(Json& fixture, Json& answer) {
    Json& welfare = fixture["Welfare"];
    loginAwardInfo(welfare);
    for (const char* key : {"LoginWeekInfo", "LoginAwardInfo", "MeiShiInfo", "LevelPrizeInfo"})
        if (welfare.contains(key) && welfare[key].is_object()) answer[key] = welfare[key];
}

std::optional<FeatureAnswer> answerWelfareRequest(Json& fixture, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const auto taken = FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    part(part(fixture, "Activities"), "Common");
    Json& game = fixture["EnterGame"];
    Json& welfare = fixture["Welfare"];
    Json& session = fixture["Session"];
    Json& vip = fixture["Vip"];
    // The members of the part made before any reference into it is held.
    listPart(part(game, "SignDaysInfo"), "SignDaysAwardList");
    listPart(session, "UsedGiftCodes");
    for (const char* key : {"LoginAwardInfo", "LoginWeekInfo", "MeiShiInfo", "LevelPrizeInfo", "LevelPrizeAwards",
                            "GiftCodes", "FirstRecharge", "WishTurnTable", "SlotMachine"})
        part(welfare, key);
    listPart(part(welfare, "SlotMachine"), "SlotMachineRankList");
    DataChange change;
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::DaySignInfo_Req:
            a.retData = part(game, "SignDaysInfo");
            return a;
        case MSG_ID::EveryDaySign_Req: {
            Json& sign = part(game, "SignDaysInfo");
            if (intField(sign, "SignedToday").value_or(0) == 1) return taken;
            const long long day = intField(sign, "SignDayCount").value_or(0) + 1;
            Json* line = entryWith(listPart(sign, "SignDaysAwardList"), "Days", day);
            if (!line) return taken;
            // A day gives one award.
            grantAwards(game, Json::array({(*line)["AwardData"]}), change);
            sign["SignDayCount"] = day;
            sign["SignedToday"] = 1;
            putGains(a, game, change);
            a.retData["SignDayCount"] = day;
            return a;
        }
        case MSG_ID::VipSign_Req: {
            Json& sign = part(part(vip, "VipInfo"), "VipSignDaysInfo");
            if (intField(sign, "SignedToday").value_or(0) != 0) return taken;
            grantAwards(game, welfare["VipSignAward"], change);
            sign["SignedToday"] = 1;
            a.retData["VipSignDaysInfo"] = sign;
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::LoginAward_Req: {
            const std::optional<long long> days = intField(msg, "AwardDays");
            Json& info = loginAwardInfo(welfare);
            Json* line = days ? entryWith(listPart(info, "LoginAwardList"), "AwardDays", *days) : nullptr;
            if (!line) return bad;
            if (intField(*line, "IsObtain").value_or(0) != 1 || intField(*line, "ObtainState").value_or(0) == 1) return taken;
            (*line)["ObtainState"] = 1;
            grantAwards(game, (*line)["AwardItemList"], change);
            putGains(a, game, change);
            a.retData["LoginAwardInfo"] = info;
            return a;
        }
        case MSG_ID::LoginWeekAward_Req: {
            Json& week = part(welfare, "LoginWeekInfo");
            if (intField(week, "AwardState").value_or(0) != 0) return taken;
            week["AwardState"] = 1;
            // Day i of the week pays the i times ten diamonds its page shows.
            const long long day = std::clamp(intField(week, "LoginCount").value_or(1), 1LL, kWeekDays);
            grantAwards(game, Json::array({awardRecord({kAwardDiamond, -1, day * kWeekDayDiamonds})}), change);
            a.retData["LoginWeekInfo"] = week;
            putGains(a, game, change);
            a.retData["BaseInfo"] = game["BaseInfo"];
            // The VIP record as the VIP answers show it, its growth to the next level with it.
            Json shown = vipInfoOf(fixture);
            a.retData["VipBaseInfo"] = shown["VipBaseInfo"];
            a.retData["VipGiftListInfo"] = shown["VipGiftListInfo"];
            return a;
        }
        case MSG_ID::MeiShi_Req: {
            Json& info = part(welfare, "MeiShiInfo");
            Json* meal = nullptr;
            for (Json& m : listPart(info, "MeiShiList"))
                if (m.is_object() && intField(m, "ObtainState").value_or(0) == 0 && mealOpenNow(m)) {
                    meal = &m;
                    break;
                }
            if (!meal) return taken;
            (*meal)["ObtainState"] = 1;
            earn(game, "Junling", intField(welfare, "MeiShiStamina").value_or(0) * kStaminaSeconds);
            a.retData["Wealth"] = wealthOf(game);
            a.retData["CritRate"] = intField(welfare, "MeiShiCritRate").value_or(1);
            a.retData["MeiShiInfo"] = info;
            return a;
        }
        case MSG_ID::LevelPrize_Req: {
            const std::optional<long long> level = intField(msg, "Level");
            Json& info = part(welfare, "LevelPrizeInfo");
            Json* line = level ? entryWith(listPart(info, "LevelPrizeList"), "Level", *level) : nullptr;
            if (!line) return bad;
            if (intField(game["BaseInfo"], "Level").value_or(0) < *level) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            if (intField(*line, "ObtainState").value_or(0) == 1) return taken;
            (*line)["ObtainState"] = 1;
            grantAwards(game, part(welfare, "LevelPrizeAwards")[std::to_string(*level)], change);
            // A gift the first hundred get twice tells the claimer's place among them; the stand-in
            // has one player, always the first.
            const bool firstHundred = intField(*line, "rank100").value_or(0) == 1;
            putGains(a, game, change);
            a.retData["LevelPrizeInfo"] = info;
            a.retData["LevelRank"] = firstHundred ? 1 : -1;
            return a;
        }
        case MSG_ID::ActivationCode_Req: {
            const auto it = msg.is_object() ? msg.find("Code") : msg.end();
            if (!msg.is_object() || it == msg.end() || !it->is_string()) return bad;
            const std::string code = it->get<std::string>();
            Json& codes = part(welfare, "GiftCodes");
            if (!codes.contains(code)) return bad;
            Json& used = listPart(session, "UsedGiftCodes");
            for (const Json& u : used)
                if (u == code) return FeatureAnswer::refuse(EErrorCode_GiftCodeUsed);
            used.push_back(code);
            grantAwards(game, codes[code], change);
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::FirstConsumeGift_Req: {
            Json& first = part(welfare, "FirstRecharge");
            if (!first.value("Paid", false) || first.value("Taken", false)) return taken;
            first["Taken"] = true;
            grantAwards(game, firstBuyAward(), change);
            a.retData["VipInfo"] = vipInfoOf(fixture);
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::WishTurnTableRun_Req:
        case MSG_ID::WishTurnTableRefresh_Req: {
            Json& wheel = part(welfare, "WishTurnTable");
            if (msgId == MSG_ID::WishTurnTableRun_Req) {
                if (!spend(game, "MoneyDiamond", intField(wheel, "Cost").value_or(0)))
                    return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
                const Json award = drawFrom(wheel["TurnList"]);
                if (!award.is_null()) grantAwards(game, Json::array({award}), change);
                a.retData["DataChange"] = change.json();
            }
            a.retData["Wealth"] = wealthOf(game);
            a.retData["WishTurnTable"] = wheel;
            return a;
        }
        case MSG_ID::SlotMachineRun_Req: {
            // Charged the prices the enter-game answer showed; each turn wins one of its slots.
            const std::optional<long long> times = intField(msg, "Times");
            Json& wheel = part(welfare, "SlotMachine");
            if (times != 1 && times != 2) return bad;
            // Stamped first: a new key moves the record's members, so what is read is copied after.
            if (!wheel.contains("StartTime")) stampWheel(wheel);
            const Json slots = wheel.contains("SlotAwardList") ? wheel["SlotAwardList"] : Json();
            if (!slots.is_array() || slots.empty()) return bad;
            if (!wheelRunsNow(wheel)) return taken;
            const long long turns = *times == 1 ? 1 : 10;
            const long long cost = intField(wheel, *times == 1 ? "OneTimesDiamond" : "TenTimesDiamond").value_or(0);
            if (!spend(game, "MoneyDiamond", cost)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            Json spins = Json::array();
            for (long long i = 0; i < turns; ++i) {
                const size_t hit = draws()() % slots.size();
                const Json award = slots[hit]["SlotItem"];
                grantAwards(game, Json::array({award}), change);
                spins.push_back({{"SoltType", hit + 1}, {"SlotItem", award}});
            }
            Json& rank = listPart(wheel, "SlotMachineRankList");
            rankTurns(rank, game["BaseInfo"].value("RoleName", Json("")), turns);
            putGains(a, game, change);
            a.retData["SlotAwardList"] = std::move(spins);
            a.retData["SlotMachineRankListInfo"] = {{"SlotMachineRankList", rank}};
            return a;
        }
        case MSG_ID::SlotMachineRank_Req:
            a.retData["SlotMachineRankList"] = listPart(part(welfare, "SlotMachine"), "SlotMachineRankList");
            return a;
        case MSG_ID::LuckyCatRun_Req: {
            // The cat of the timed activities: its stake, its wins in turn, its spins left; the
            // last spin leaves no stake.
            auto held = fixture["Activities"]["Common"].find("LuckyCatInfo");
            if (held == fixture["Activities"]["Common"].end() || !held->is_object()) return bad;
            Json& cat = *held;
            const Json& wins = cat["Wins"];
            if (!wins.is_array() || wins.empty()) return bad;
            const long long spins = intField(cat, "Spins").value_or(0);
            if (spins <= 0 || intField(cat, "NeedDiamond").value_or(0) <= 0) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            if (!spend(game, "MoneyDiamond", intField(cat, "NeedDiamond").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            const long long round = intField(session, "LuckyCatRuns").value_or(0);
            session["LuckyCatRuns"] = round + 1;
            const Json& won = wins[static_cast<size_t>(round) % wins.size()];
            const long long diamonds = won.is_number_integer() ? won.get<long long>() : 0;
            earn(game, "MoneyDiamond", diamonds);
            cat["Spins"] = spins - 1;
            if (spins - 1 <= 0) cat["NeedDiamond"] = 0;
            // The player's win heads the list of winners, the newest first, ten at most.
            Json winners = Json::array({{{"RoleName", game["BaseInfo"].value("RoleName", Json(""))}, {"Diamond", diamonds}}});
            for (const Json& w : listPart(cat, "LuckyPlayerList"))
                if (winners.size() < kLuckyWinnersKept) winners.push_back(w);
            cat["LuckyPlayerListLen"] = winners.size();
            cat["LuckyPlayerList"] = std::move(winners);
            Json info = cat;
            info.erase("Wins");
            info.erase("Spins");
            stampActivityPeriod(info);
            a.retData["LuckyCatInfo"] = std::move(info);
            a.retData["Diamond"] = diamonds;
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
