// The stand-in's world map and legion answers, from the fixture's "World" and "Legion" parts.
//
// "World": {"Map": <the world data the map request answers>, "Areas": {<id>: {"NeedFood"}},
// "AreaAward": gold an area's box gives, "HarvestFood": food a harvest gives, "Log": [...]}.
// "Legion": {"Mine": <the player's legion record, or null outside one>, "List": [<LegionInfo>],
// "Boss": <the boss list answer>, "FightState": <the legion battle state answer>,
// "Dinner": <the party state>, "DonationGold": gold a gold donation costs,
// "DonationContribution": contribution it gives, "DailyGold": gold the daily award gives}.
#include <algorithm>
#include <cmath>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

FeatureAnswer ok(Json retData) {
    FeatureAnswer a;
    a.retData = std::move(retData);
    return a;
}

Json& worldMap(Json& fixture) {
    Json& map = part(part(fixture, "World"), "Map");
    for (const char* key : {"OccupyResInfo", "AreaAwardInfo", "AreaRandResInfo", "TaskStateInfo", "WorldBaseInfo"})
        part(map, key);
    listPart(map, "OpenAreaInfo");
    return map;
}

long long numberIn(const Json& record, const char* key, long long fallback = 0) {
    return intField(record, key).value_or(fallback);
}

std::optional<FeatureAnswer> answerWorld(Json& fixture, int msgId, const Json& msg) {
    Json& game = fixture["EnterGame"];
    Json& world = part(fixture, "World");
    switch (msgId) {
        case MSG_ID::WorldMap_Req:
            return ok(worldMap(fixture));
        case MSG_ID::OpenArea_Req: {
            const std::optional<long long> area = intField(msg, "AreaId");
            if (!area) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& areas = part(world, "Areas");
            const auto it = areas.find(std::to_string(*area));
            if (it == areas.end() || !it->is_object()) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& map = worldMap(fixture);
            Json& open = map["OpenAreaInfo"];
            if (std::find(open.begin(), open.end(), Json(*area)) != open.end())
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            if (!spend(game, "Food", numberIn(*it, "NeedFood"))) return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
            open.push_back(*area);
            Json data = Json::object();
            data["WorldMapData"] = map;
            data["Wealth"] = wealthOf(game);
            return ok(std::move(data));
        }
        case MSG_ID::GetAreaAward_Req: {
            const std::optional<long long> area = intField(msg, "AreaId");
            Json& list = listPart(part(worldMap(fixture), "AreaAwardInfo"), "AreaAwardList");
            Json* entry = area ? entryWith(list, "AreaId", *area) : nullptr;
            if (!entry) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            list.erase(list.begin() + (entry - &list[0]));
            earn(game, "MoneyGold", numberIn(world, "AreaAward", 1000));
            Json data = Json::object();
            data["AreaId"] = *area;
            data["Wealth"] = wealthOf(game);
            return ok(std::move(data));
        }
        case MSG_ID::GainResource_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            Json* held = node ? entryWith(listPart(part(worldMap(fixture), "OccupyResInfo"), "OccupyResList"), "NodeId", *node)
                              : nullptr;
            if (!held) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            earn(game, "Food", numberIn(world, "HarvestFood", 500));
            Json data = Json::object();
            data["OccupyRes"] = *held;
            data["Wealth"] = wealthOf(game);
            return ok(std::move(data));
        }
        case MSG_ID::GiveupRandResource_Req: {
            const std::optional<long long> area = intField(msg, "AreaId");
            Json& list = listPart(part(worldMap(fixture), "AreaRandResInfo"), "AreaRandResList");
            Json* entry = area ? entryWith(list, "AreaId", *area) : nullptr;
            if (!entry) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            list.erase(list.begin() + (entry - &list[0]));
            Json data = Json::object();
            data["AreaId"] = *area;
            return ok(std::move(data));
        }
        case MSG_ID::GetWorldLog_Req: {
            Json data = Json::object();
            data["WorldLogList"] = listPart(world, "Log");
            return ok(std::move(data));
        }
        default:
            return std::nullopt;
    }
}

// ---- the legion -------------------------------------------------------------------------------

Json& legionPart(Json& fixture) {
    Json& legion = part(fixture, "Legion");
    listPart(legion, "List");
    return legion;
}

bool inLegion(const Json& legion) { return legion.contains("Mine") && legion["Mine"].is_object(); }

void setLegionId(Json& game, long long id) { game["LegionId"] = id; }

std::optional<FeatureAnswer> answerLegion(Json& fixture, int msgId, const Json& msg) {
    Json& game = fixture["EnterGame"];
    Json& legion = legionPart(fixture);
    switch (msgId) {
        case MSG_ID::LegionInfo_Req:
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            return ok(legion["Mine"]);
        case MSG_ID::LegionList_Req: {
            const long long page = std::max<long long>(1, intField(msg, "PageIndex").value_or(1));
            const long long size = std::clamp<long long>(intField(msg, "PageSize").value_or(20), 1, 100);
            const Json& all = legion["List"];
            Json list = Json::array();
            for (long long i = (page - 1) * size; i < static_cast<long long>(all.size()) && i < page * size; ++i)
                list.push_back(all[static_cast<size_t>(i)]);
            Json data = Json::object();
            data["PageIndex"] = page - 1;
            data["QuitTime"] = numberIn(legion, "QuitTime");
            data["MaxLegionCount"] = all.size();
            data["LegionList"] = std::move(list);
            return ok(std::move(data));
        }
        case MSG_ID::LegionJoin_Req: {
            if (inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            const std::optional<long long> id = intField(msg, "LegionId");
            Json* info = id ? entryWith(legion["List"], "LegionId", *id) : nullptr;
            if (!info) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json mine = Json::object();
            mine["LegionInfo"] = *info;
            Json me = Json::object();
            me["PlayerId"] = game["BaseInfo"].value("PlayerId", Json(0));
            me["RoleName"] = game["BaseInfo"].value("RoleName", Json(""));
            me["LegionOffice"] = 0;
            me["Contribution"] = 0;
            me["DonationTimes"] = 0;
            me["DailyAwardState"] = 0;
            mine["MyMemberInfo"] = me;
            mine["MemberList"] = Json::array({me});
            mine["MemberListLen"] = 1;
            legion["Mine"] = mine;
            setLegionId(game, *id);
            return ok(legion["Mine"]);
        }
        case MSG_ID::LegionQuit_Req:
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            legion["Mine"] = nullptr;
            setLegionId(game, 0);
            return ok(Json::object());
        case MSG_ID::LegionDonation_Req: {
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            if (intField(msg, "DonationType") != 1) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            if (!spend(game, "MoneyGold", numberIn(legion, "DonationGold", 10000)))
                return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            Json& me = part(legion["Mine"], "MyMemberInfo");
            me["Contribution"] = numberIn(me, "Contribution") + numberIn(legion, "DonationContribution", 10);
            me["DonationTimes"] = numberIn(me, "DonationTimes") + 1;
            Json data = Json::object();
            data["LegionInfo"] = part(legion["Mine"], "LegionInfo");
            data["MyMemberInfo"] = me;
            data["Wealth"] = wealthOf(game);
            return ok(std::move(data));
        }
        case MSG_ID::LegionDailyAward_Req: {
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& me = part(legion["Mine"], "MyMemberInfo");
            if (numberIn(me, "DailyAwardState") != 0) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            me["DailyAwardState"] = 1;
            earn(game, "MoneyGold", numberIn(legion, "DailyGold", 20000));
            FeatureAnswer a;
            a.retData["MyMemberInfo"] = me;
            putGains(a, game, DataChange());
            return a;
        }
        case MSG_ID::LegionDinnerState_Req: {
            Json data = Json::object();
            data["LegionDinnerState"] = part(legion, "Dinner");
            return ok(std::move(data));
        }
        case MSG_ID::LegionFightStateInfo_Req:
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            return ok(part(legion, "FightState"));
        case MSG_ID::LegionBossList_Req:
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            return ok(part(legion, "Boss"));
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<FeatureAnswer> answerWorldLegionRequest(Json& fixture, int msgId, const Json& msg) {
    part(fixture, "World");
    legionPart(fixture);
    if (std::optional<FeatureAnswer> a = answerWorld(fixture, msgId, msg)) return a;
    return answerLegion(fixture, msgId, msg);
}

}  // namespace kqserver
