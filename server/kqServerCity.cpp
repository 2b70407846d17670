// The stand-in's answers of the city: building upgrades with their count-downs, finishing
// them at once, re-reading them, the levies of the main city and the farm, and the sciences.
// The upgrade prices and times, the stores the levies pay from, and the sciences with their
// level rule and food prices, come from the game's shipped tables (config/building_upgrade.csv,
// building_income.csv, tech.csv, tech_upgrade.csv).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFeatures.hpp"

namespace kqserver {

namespace {

// The stand-in's own rules.
constexpr long long kFinishMinimum = 10;  // diamonds of finishing at once, whatever is left
// Ids in BuildingList. Upgrades and levies are taken for these two only, while finishing at once
// works for any building in the list.
constexpr long long kMainCity = 1, kFarm = 5;

struct CityTables {
    TableRows upgrade = readTable("config/building_upgrade.csv");
    TableRows income = readTable("config/building_income.csv");
    TableRows techs = readTable("config/tech.csv");
    TableRows techCosts = readTable("config/tech_upgrade.csv");
};

// Reads the four files on the first call and shares the rows from then on, so an edited table
// takes effect only after a restart.
const CityTables& tables() {
    static const CityTables t;
    return t;
}

// The diamonds of finishing an upgrade with `seconds` left: by minutes begun, 1 a minute up to
// 1000, 0.5 up to 5000, 0.2 beyond, rounded half up, and never below kFinishMinimum.
long long finishPrice(long long seconds) {
    const double minutes = std::ceil(std::max(0LL, seconds) / 60.0);
    // For example, 6000 minutes cost 1000 + 4000 * 0.5 + 1000 * 0.2 = 3200 diamonds, while 61
    // seconds count as 2 minutes and are raised to the minimum of 10.
    const double price = std::min(minutes, 1000.0) + std::clamp(minutes - 1000, 0.0, 4000.0) * 0.5 +
                         std::max(minutes - 5000, 0.0) * 0.2;
    return std::max(kFinishMinimum, static_cast<long long>(std::floor(price + 0.5)));
}

// These can be bought with no entry in the player's list; the other sciences must already be in
// it.
bool isSupportScience(long long id) { return id == 4001 || id == 4002 || id == 4003; }

long long now() { return ServerClock::shared().utcNow(); }


// Returns the building list, creating missing or misshapen parts of the record on the way.
// BuildingLen is rewritten on each call, so it follows the list's size.
Json& buildings(Json& game) {
    Json& info = game["BuildingInfo"];
    if (!info.is_object()) info = Json::object();
    // Both members are made before a reference into the record is taken.
    if (!info["BuildingList"].is_array()) info["BuildingList"] = Json::array();
    info["BuildingLen"] = info["BuildingList"].size();
    return info["BuildingList"];
}

// The pointer leads into the game record itself, so the handlers look the building up again after
// spend has worked on that record. An entry without a BuildingId matches no id.
Json* building(Json& game, long long id) {
    for (Json& b : buildings(game))
        if (intField(b, "BuildingId") == id) return &b;
    return nullptr;
}

}  // namespace

namespace {

// Keeps the count-down functions from adding a BuildingInfo to a record that has none, which
// buildings() would do.
bool holdsBuildings(const Json& game) {
    return game.is_object() && game.contains("BuildingInfo") && game["BuildingInfo"].is_object();
}

}  // namespace

// Turns a remaining time into an end time: with now at 1000 and LeftTime 90, UpdateTime becomes
// 1090. An entry that already has an end keeps it, so a repeated call does not prolong the
// upgrade.
void startBuildingCountDowns(Json& game) {
    if (!holdsBuildings(game)) return;
    const long long t = now();
    for (Json& b : buildings(game)) {
        const long long left = intField(b, "LeftTime").value_or(0);
        if (left > 0 && intField(b, "UpdateTime").value_or(0) <= 0) b["UpdateTime"] = t + left;
    }
}

// The count-downs as of now: an upgrade whose time has run out is done.
void settleBuildings(Json& game) {
    if (!holdsBuildings(game)) return;
    const long long t = now();
    for (Json& b : buildings(game)) {
        const long long left = intField(b, "LeftTime").value_or(0);
        const long long end = intField(b, "UpdateTime").value_or(0);
        // Nothing is running, or the count-down has no end time yet.
        if (left <= 0 || end <= 0) continue;
        if (end <= t) {
            // Clearing both times below makes sure that the level is granted once, however often
            // the record is settled.
            b["BuildingLevel"] = intField(b, "BuildingLevel").value_or(1) + 1;
            b["LeftTime"] = 0;
            b["UpdateTime"] = 0;
        } else {
            // With the end at 1090 and now at 1030, 60 seconds are left.
            b["LeftTime"] = end - t;
        }
    }
}

// Adds the seconds since the last call to the gold and food counters, each held at its cap.
void settleLevies(Json& fixture, long long now) {
    if (!fixture.is_object() || !fixture.contains("EnterGame") || !fixture["Session"].is_object()) return;
    Json& session = fixture["Session"];
    const std::optional<long long> since = intField(session, "LevyTime");
    // The stamp moves before the checks below. A first call, or a clock that went back, therefore
    // adds nothing and counting goes on from now.
    session["LevyTime"] = now;
    if (!since || now <= *since) return;
    const Json& game = fixture["EnterGame"];
    if (!game.is_object() || !game.contains("BaseInfo") || !game["BaseInfo"].is_object()) return;
    Json& base = fixture["EnterGame"]["BaseInfo"];
    const auto wealth = base.find("Wealth");
    const auto caps = base.find("BaseResInfo");
    if (wealth == base.end() || caps == base.end() || !wealth->is_object() || !caps->is_object()) return;
    // Only counters and caps the record holds: no member is added to it here.
    for (auto [counter, cap] : {std::pair{"GoldTm", "MaxGold"}, std::pair{"FoodTm", "MaxFood"}}) {
        const std::optional<long long> held = intField(*wealth, counter), most = intField(*caps, cap);
        // With 3500 held, 600 seconds passed and a cap of 3600, the counter becomes 3600, not
        // 4100.
        if (held && most) (*wealth)[counter] = std::min(*held + (now - *since), *most);
    }
}

namespace {

void settle(Json& game) { settleBuildings(game); }

// Copies the current levels of the main city and the farm into BaseResInfo, stores it in the
// record and returns it. Call it after any level change, or the answer carries old levels. A
// building missing from the list leaves its key as it was.
Json resInfo(Json& game) {
    Json& base = game["BaseInfo"];
    Json res = base.value("BaseResInfo", Json::object());
    if (!res.is_object()) res = Json::object();
    for (auto [id, key] : {std::pair{kMainCity, "MainCityLevel"}, std::pair{kFarm, "FarmLevel"}})
        if (Json* b = building(game, id)) res[key] = (*b)["BuildingLevel"];
    base["BaseResInfo"] = res;
    return res;
}

// Makes the list if it is missing, so callers can push to it or answer with it directly.
Json& sciences(Json& game) {
    Json& info = game["ScienceInfo"];
    if (!info.is_object()) info = Json::object();
    Json& list = info["ScienceInfoList"];
    if (!list.is_array()) list = Json::array();
    return list;
}

// The player's entry of a science, or nullptr.
Json* science(Json& game, long long id) {
    for (Json& s : sciences(game))
        if (intField(s, "ScienceId") == id) return &s;
    return nullptr;
}

}  // namespace

// Answers one city request and changes the game record to match; nullopt means that the message id
// is none of its own. The buying cases check everything first, then spend, and only then raise a
// level or start a count-down, so a refused purchase leaves the building or science as it was.
std::optional<FeatureAnswer> answerCityRequest(Json& game, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::UpgradeBuilding_Req: {
            // Run first, so an upgrade whose time is over counts with its new level and no longer
            // blocks the next one.
            settle(game);
            const std::optional<long long> id = intField(msg, "BuildingId");
            Json* b = id ? building(game, *id) : nullptr;
            if (!b || (*id != kMainCity && *id != kFarm) || intField(*b, "LeftTime").value_or(0) > 0) return bad;
            const long long level = intField(*b, "BuildingLevel").value_or(1);
            // A building can reach the player's level but not pass it: at player level 5, a level
            // 4 building may go to 5, and a level 5 one is refused.
            if (level >= playerLevel(game)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            const bool palace = *id == kMainCity;
            // The row is that of the current level, and its "Next" columns hold the step to the
            // following one.
            const long long cost = std::llround(cell(tables().upgrade, level, palace ? "mainCityNextMoney" : "farmNextMoney"));
            // The table gives minutes and the record keeps seconds: 1.5 becomes 90.
            const long long seconds =
                std::llround(60 * cell(tables().upgrade, level, palace ? "mainCityNextCD" : "farmNextCD"));
            if (cost <= 0 || seconds <= 0) return bad;  // the last level, or no row
            if (!spend(game, "MoneyGold", cost)) return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            b = building(game, *id);
            (*b)["LeftTime"] = seconds;
            (*b)["UpdateTime"] = now() + seconds;
            a.retData["BuildingInfo"] = game["BuildingInfo"];
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::UpgradeBuildingComplete_Req: {
            // Brings LeftTime up to date for the price. An upgrade that ran out by itself gets its
            // level here and is then refused below, so it is neither paid for nor raised twice.
            settle(game);
            const std::optional<long long> id = intField(msg, "BuildingId");
            Json* b = id ? building(game, *id) : nullptr;
            if (!b) return bad;
            const long long left = intField(*b, "LeftTime").value_or(0);
            if (left <= 0) return bad;  // nothing to finish
            const long long diamonds = finishPrice(left);
            if (!spend(game, "MoneyDiamond", diamonds)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            b = building(game, *id);
            (*b)["BuildingLevel"] = intField(*b, "BuildingLevel").value_or(1) + 1;
            (*b)["LeftTime"] = 0;
            (*b)["UpdateTime"] = 0;
            // Must follow the level change above, as it copies the levels from the building list.
            a.retData["BaseResInfo"] = resInfo(game);
            a.retData["BuildingInfo"] = game["BuildingInfo"];
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::BuildingInfoSyn_Req:
            settle(game);
            a.retData["BaseResInfo"] = resInfo(game);
            a.retData["BuildingInfo"] = game["BuildingInfo"];
            return a;
        case MSG_ID::WealthIncome_Req: {
            const std::optional<long long> type = intField(msg, "MoneyType");
            // A missing MoneyType equals neither value, so it is refused here too.
            if (type != kAwardGold && type != kAwardFood) return bad;
            if (!building(game, type == kAwardGold ? kMainCity : kFarm)) return bad;
            // The seconds the building gathered since its last levy; its counter starts again.
            // It pays its store: the store's size at the building's level times the share of
            // the cap gathered, rounded, as the building window shows it.
            const bool palace = type == kAwardGold;
            const long long level = intField(*building(game, palace ? kMainCity : kFarm), "BuildingLevel").value_or(1);
            const double size = cell(tables().income, level, palace ? "maxIncome" : "maxFood");
            const double cap = static_cast<double>(
                intField(game["BaseInfo"].value("BaseResInfo", Json::object()), palace ? "MaxGold" : "MaxFood").value_or(0));
            const char* counter = palace ? "GoldTm" : "FoodTm";
            Json& wealth = wealthOf(game);
            // Read before the counter is reset, since the payment below depends on it; a negative
            // or missing counter pays nothing.
            const long long gathered = std::max(0LL, intField(wealth, counter).value_or(0));
            wealth[counter] = 0;
            // With a store of 1200, 1800 seconds gathered and a cap of 3600, the levy pays 600.
            // The divisor is at least 1, so a missing cap does not divide by zero.
            earn(game, palace ? "MoneyGold" : "Food",
                 std::llround(size * static_cast<double>(gathered) / std::max(cap, 1.0)));
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::UpgradeScience_Req: {
            const std::optional<long long> id = intField(msg, "ScienceType");
            if (!id || !tables().techs.contains(*id)) return bad;
            const TableRows& techs = tables().techs;
            Json* s = science(game, *id);
            // Only a support science is bought before the list holds it.
            if (!s && !isSupportScience(*id)) return bad;
            // A science not yet in the list counts as level 0.
            const double level = s ? static_cast<double>(intField(*s, "Level").value_or(0)) : 0;
            const double player = static_cast<double>(playerLevel(game));
            const double comeOut = cell(techs, *id, "comeOutLevel"), maxLevel = cell(techs, *id, "maxLevel");
            const double interval = cell(techs, *id, "upgradeInterval");
            double required = comeOut;
            // With an interval of 5 and a comeOutLevel of 10, going on from level 3 needs player
            // level 3 * 5 + 10 = 25; with an interval of 1 or less it needs 4. If the player is
            // still below comeOutLevel, that stays the requirement and the next line refuses.
            if (s && comeOut <= player && level < maxLevel) required = interval > 1 ? level * interval + comeOut : level + 1;
            if (level >= maxLevel || player < required) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            // The science's own row names the price column: a value of 2 selects moneyValueType2.
            const long long column = std::llround(cell(techs, *id, "upgradeMoneyValue"));
            // A listed science is priced by the row of its current level, a first purchase by row
            // 1.
            const long long price = std::llround(cell(tables().techCosts, s ? std::llround(level) : 1,
                                                      ("moneyValueType" + std::to_string(column)).c_str()));
            if (!spend(game, "Food", price)) return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
            // A first purchase enters the list at level 0 only after it is paid, and is raised to
            // 1 below like any other.
            if (!science(game, *id)) sciences(game).push_back({{"ScienceId", *id}, {"Level", 0}});
            // Looked up after the push, which may move the list's entries in memory.
            s = science(game, *id);
            (*s)["Level"] = std::llround(level) + 1;
            Json& info = game["ScienceInfo"];
            // The total grows by the same table value at each level bought, starting from 0 if the
            // record has none.
            info["FightValue"] =
                intField(info, "FightValue").value_or(0) + std::llround(cell(techs, *id, "fightValue"));
            a.retData["FightValue"] = info["FightValue"];
            // Only the science that changed is sent here, while ScienceInfo_Req answers with the
            // whole record.
            a.retData["ScienceInfo"] = *science(game, *id);
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::ScienceInfo_Req:
            // Called for its effect: it makes sure that ScienceInfo and its list exist before they
            // are copied into the answer.
            sciences(game);
            a.retData = game["ScienceInfo"];
            return a;
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
