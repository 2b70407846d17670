// The stand-in's answers of the city: building upgrades with their count-downs, finishing
// them at once, re-reading them, the levies of the main city and the farm, and the sciences.
#include <algorithm>
#include <chrono>
#include <utility>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerFeatures.hpp"

namespace kqserver {

namespace {

// The stand-in's own rules.
constexpr long long kUpgradeGoldPerLevel = 1000;  // a building's upgrade, per level held
constexpr long long kUpgradeSecondsPerLevel = 60;
constexpr long long kFinishSecondsPerDiamond = 60;  // finishing at once, at least kFinishMinimum
constexpr long long kFinishMinimum = 10;
constexpr long long kLevyPerSecond = 10;  // gold of the main city, food of the farm, per second gathered
constexpr long long kScienceGoldPerLevel = 500;
constexpr long long kScienceFightValue = 10;
// The money types of a levy (the client's EAwardType numbers).
constexpr long long kAwardGold = 1, kAwardFood = 3;
constexpr long long kMainCity = 1, kFarm = 5;

long long now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

long long playerLevel(Json& game) { return intField(game["BaseInfo"], "Level").value_or(1); }

Json& buildings(Json& game) {
    Json& info = game["BuildingInfo"];
    if (!info.is_object()) info = Json::object();
    // Both members are made before a reference into the record is taken.
    if (!info["BuildingList"].is_array()) info["BuildingList"] = Json::array();
    info["BuildingLen"] = info["BuildingList"].size();
    return info["BuildingList"];
}

Json* building(Json& game, long long id) {
    for (Json& b : buildings(game))
        if (intField(b, "BuildingId") == id) return &b;
    return nullptr;
}

}  // namespace

namespace {

bool holdsBuildings(const Json& game) {
    return game.is_object() && game.contains("BuildingInfo") && game["BuildingInfo"].is_object();
}

}  // namespace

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
        if (left <= 0 || end <= 0) continue;
        if (end <= t) {
            b["BuildingLevel"] = intField(b, "BuildingLevel").value_or(1) + 1;
            b["LeftTime"] = 0;
            b["UpdateTime"] = 0;
        } else {
            b["LeftTime"] = end - t;
        }
    }
}

namespace {

void settle(Json& game) { settleBuildings(game); }

Json resInfo(Json& game) {
    Json& base = game["BaseInfo"];
    Json res = base.value("BaseResInfo", Json::object());
    if (!res.is_object()) res = Json::object();
    for (auto [id, key] : {std::pair{kMainCity, "MainCityLevel"}, std::pair{kFarm, "FarmLevel"}})
        if (Json* b = building(game, id)) res[key] = (*b)["BuildingLevel"];
    base["BaseResInfo"] = res;
    return res;
}

Json& sciences(Json& game) {
    Json& info = game["ScienceInfo"];
    if (!info.is_object()) info = Json::object();
    Json& list = info["ScienceInfoList"];
    if (!list.is_array()) list = Json::array();
    return list;
}

// The sciences the stand-in knows: those of its record, listed with level 0 when not studied.
Json* science(Json& game, long long id) {
    for (Json& s : sciences(game))
        if (intField(s, "ScienceId") == id) return &s;
    return nullptr;
}

}  // namespace

std::optional<FeatureAnswer> answerCityRequest(Json& game, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::UpgradeBuilding_Req: {
            settle(game);
            const std::optional<long long> id = intField(msg, "BuildingId");
            Json* b = id ? building(game, *id) : nullptr;
            if (!b || intField(*b, "LeftTime").value_or(0) > 0) return bad;
            const long long level = intField(*b, "BuildingLevel").value_or(1);
            if (level >= playerLevel(game)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            if (!spend(game, "MoneyGold", kUpgradeGoldPerLevel * level))
                return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            b = building(game, *id);
            (*b)["LeftTime"] = kUpgradeSecondsPerLevel * level;
            (*b)["UpdateTime"] = now() + kUpgradeSecondsPerLevel * level;
            a.retData["BuildingInfo"] = game["BuildingInfo"];
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::UpgradeBuildingComplete_Req: {
            settle(game);
            const std::optional<long long> id = intField(msg, "BuildingId");
            Json* b = id ? building(game, *id) : nullptr;
            if (!b) return bad;
            const long long left = intField(*b, "LeftTime").value_or(0);
            if (left <= 0) return bad;  // nothing to finish
            const long long diamonds = std::max(kFinishMinimum, (left + kFinishSecondsPerDiamond - 1) / kFinishSecondsPerDiamond);
            if (!spend(game, "MoneyDiamond", diamonds)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            b = building(game, *id);
            (*b)["BuildingLevel"] = intField(*b, "BuildingLevel").value_or(1) + 1;
            (*b)["LeftTime"] = 0;
            (*b)["UpdateTime"] = 0;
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
            if (type != kAwardGold && type != kAwardFood) return bad;
            if (!building(game, type == kAwardGold ? kMainCity : kFarm)) return bad;
            // The seconds the building gathered since its last levy; its counter starts again.
            const char* counter = type == kAwardGold ? "GoldTm" : "FoodTm";
            Json& wealth = wealthOf(game);
            const long long gathered = std::max(0LL, intField(wealth, counter).value_or(0));
            wealth[counter] = 0;
            earn(game, type == kAwardGold ? "MoneyGold" : "Food", kLevyPerSecond * gathered);
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::UpgradeScience_Req: {
            const std::optional<long long> id = intField(msg, "ScienceType");
            Json* s = id ? science(game, *id) : nullptr;
            if (!s) return bad;
            const long long level = intField(*s, "Level").value_or(0);
            if (level >= playerLevel(game)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            if (!spend(game, "MoneyGold", kScienceGoldPerLevel * (level + 1)))
                return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            s = science(game, *id);
            (*s)["Level"] = level + 1;
            Json& info = game["ScienceInfo"];
            info["FightValue"] = intField(info, "FightValue").value_or(0) + kScienceFightValue;
            a.retData["FightValue"] = info["FightValue"];
            a.retData["ScienceInfo"] = *science(game, *id);
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::ScienceInfo_Req:
            sciences(game);
            a.retData = game["ScienceInfo"];
            return a;
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
