// The stand-in's world map and legion answers, from the fixture's "World" and "Legion" parts.
//
// "World": {"Map": <the world data the map request answers>, "Areas": {<id>: {"NeedFood"}},
// "AreaAward": gold an area's box gives, "HarvestFood": food a harvest gives, "Log": [...],
// "Guards": the lineup that defends nodes, rob points and bosses}. World tasks are done at once
// and always succeed; a finished one gives 5000 gold.
// "Legion": {"Mine": <the player's legion record, or null outside one>, "List": [<LegionInfo>],
// "Boss": <the boss list answer>, "FightState": <the legion battle state answer>,
// "Dinner": <the party state>, "Treasure": <the treasure game state>, "BlessDiamond": the
// blessing's price, "DonationGold": gold a gold donation costs,
// "DonationContribution": contribution it gives, "DailyGold": gold the daily award gives}.
//
// The world battles and the boss fight: the ready request is answered with both sides (the
// player's heroes from the request's LayOut, the guards from "World": {"Guards": {Heroes,
// LayOut, FormationId}}), a fresh seed and the start ticket, and the battle is kept in the
// session by kind; its result is taken once, for the kept battle's seed and lineup, with the
// ticket over the kind's level id (the node, the rob point's area, or for a boss the damage
// with the share in the player id's place).
#include <algorithm>
#include <cmath>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerBattle.hpp"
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

// ---- battles ---------------------------------------------------------------------------------

struct FightKind {
    int readyId, resultId;
    const char* name;    // the session's key of the kept battle
    const char* target;  // the request's target member
    const char* layOut;  // the lineup fought (the first team where there are three)
};
constexpr FightKind kFights[] = {
    {MSG_ID::NpcResourceFight_Req, MSG_ID::NpcResourceFightResult_Req, "NpcResource", "NodeId", "LayOut"},
    {MSG_ID::PlayerResourceFight_Req, MSG_ID::PlayerResourceFightResult_Req, "PlayerResource", "NodeId", "LayOut"},
    {MSG_ID::RandResourceFight_Req, MSG_ID::RandResourceFightResult_Req, "RandResource", "AreaId", "LayOut"},
    {MSG_ID::LegionBossFight_Req, MSG_ID::LegionBossFightResult_Req, "LegionBoss", "BossId", "LayOut"},
    {MSG_ID::PlayerCityFight_Req, MSG_ID::PlayerCityFightResult_Req, "PlayerCity", "NodeId", "LayOut1"},
    {MSG_ID::BgzTaskFight_Req, MSG_ID::BgzTaskFightResult_Req, "BgzTask", "TaskId", "LayOut"},
    {MSG_ID::LegionFightMatchingMember_Req, MSG_ID::LegionFightMatchingMemberFightSys_Req, "LegionBattle", "LegionId",
     "LayOut1"},
};
// The member of a matched legion the legion battle is fought against.
constexpr long long kMatchedMemberBase = 200000;

// The ready answer's BattleInfo against the guards, or nothing for a lineup the player cannot
// field.
std::optional<Json> readyInfo(Json& fixture, const Json& msg, const char* layOut) {
    Json& game = fixture["EnterGame"];
    const Json& guards = part(part(fixture, "World"), "Guards");
    const std::optional<Json> own = lineupFighters(heroList(game), msg.value(layOut, Json()));
    const std::optional<Json> enemy =
        lineupFighters(guards.value("Heroes", Json::array()), guards.value("LayOut", Json::array()));
    if (!own || !enemy) return std::nullopt;
    return lineupBattleInfo(*own, *enemy, intField(msg, "FormationId").value_or(0),
                            intField(guards, "FormationId").value_or(0), loginTicket(fixture));
}

// The list entry a battle of the kind is fought over, or nullptr.
Json* fightTarget(Json& fixture, const FightKind& kind, long long id) {
    const std::string name = kind.name;
    Json& map = worldMap(fixture);
    if (name == "NpcResource") return entryWith(listPart(part(map, "NpcResInfo"), "NpcResList"), "NodeId", id);
    if (name == "PlayerResource") return entryWith(listPart(part(map, "PlayerResInfo"), "PlayerResList"), "NodeId", id);
    if (name == "RandResource") return entryWith(listPart(part(map, "AreaRandResInfo"), "AreaRandResList"), "AreaId", id);
    if (name == "PlayerCity") {
        Json* city = entryWith(listPart(part(map, "PlayerCityInfo"), "PlayerCityList"), "NodeId", id);
        return city && city->contains("PlayerInfo") && (*city)["PlayerInfo"].is_object() ? city : nullptr;
    }
    if (name == "BgzTask") {
        Json* task = entryWith(listPart(part(map, "BgzEventInfo"), "TaskList"), "TaskId", id);
        return task && intField(*task, "Complete").value_or(0) == 0 ? task : nullptr;
    }
    Json& legion = part(fixture, "Legion");
    if (name == "LegionBattle") {
        if (!legion.contains("Mine") || !legion["Mine"].is_object()) return nullptr;
        if (intField(part(legion["Mine"], "LegionInfo"), "LegionId") == id) return nullptr;
        return entryWith(listPart(legion, "List"), "LegionId", id);
    }
    Json* boss = entryWith(listPart(part(legion, "Boss"), "LegionBossList"), "BossId", id);
    return boss && intField(*boss, "State") == 0 ? boss : nullptr;
}

void eraseEntry(Json& list, const Json* entry) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (&*it == entry) {
            list.erase(it);
            return;
        }
}

FeatureAnswer ready(Json& fixture, const FightKind& kind, const Json& msg) {
    const std::optional<long long> id = intField(msg, kind.target);
    if (!id || !fightTarget(fixture, kind, *id)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    std::optional<Json> info = readyInfo(fixture, msg, kind.layOut);
    if (!info) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const std::string name = kind.name;
    Json& game = fixture["EnterGame"];
    // The city battle is paid in food before it is fought.
    if (name == "PlayerCity" && !spend(game, "Food", 1000)) return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
    Json kept = Json::object();
    kept["Target"] = *id;
    kept["RandomSeed"] = (*info)["RandomSeed"];
    kept["LayOut"] = msg[kind.layOut];
    kept["PlayerId"] = name == "LegionBattle" ? kMatchedMemberBase + *id : 0;
    FeatureAnswer a;
    a.retData["BattleInfo"] = std::move(*info);
    if (name == "PlayerResource" || name == "PlayerCity" || name == "LegionBattle") a.retData["Wealth"] = wealthOf(game);
    if (name == "PlayerCity") a.retData["FormationType"] = 2;
    if (name == "BgzTask") a.retData["WealthInfo"] = wealthOf(game);
    if (name == "LegionBattle") {
        a.retData["LegionId"] = *id;
        a.retData["PlayerId"] = kept["PlayerId"];
    }
    part(part(fixture, "Session"), "WorldBattles")[kind.name] = std::move(kept);
    return a;
}

FeatureAnswer result(Json& fixture, const FightKind& kind, const Json& msg) {
    Json& battles = part(part(fixture, "Session"), "WorldBattles");
    if (!battles.contains(kind.name) || !battles[kind.name].is_object()) return FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    const Json kept = battles[kind.name];
    const std::string name = kind.name;
    const bool boss = name == "LegionBoss";
    const Json battle = msg.value("BattleResult", Json::object());
    const Json levelId = boss ? msg.value("HpValue", Json(0)) : name == "LegionBattle" ? Json(0) : msg.value(kind.target, Json(0));
    const Json playerId = boss ? msg.value("HpPercent", Json(0)) : kept["PlayerId"];
    const std::string expected = resultTicket(battle.value("Result", Json(0)), battle.value("Energy", Json(0)),
                                              msg.value("RandomSeed", Json(0)), levelId, playerId, loginTicket(fixture));
    const bool same = intField(msg, kind.target) == intField(kept, "Target") &&
                      intField(msg, "RandomSeed") == intField(kept, "RandomSeed") && msg.value(kind.layOut, Json()) == kept["LayOut"];
    const Json ticket = battle.value("Ticket", Json());
    if (!same || !ticket.is_string() || !sameBytes(ticket.get<std::string>(), expected))
        return FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    battles.erase(kind.name);
    const long long id = *intField(kept, "Target");
    const long long outcome = intField(battle, "Result").value_or(0);
    const bool won = outcome > 0;
    Json& game = fixture["EnterGame"];
    FeatureAnswer a;
    a.retData["Result"] = outcome;
    a.retData[kind.target] = id;
    Json* target = fightTarget(fixture, kind, id);
    Json& map = worldMap(fixture);
    if (boss) {
        const double share = std::clamp(msg.value("HpPercent", Json(0)).is_number() ? msg["HpPercent"].get<double>() : 0.0, 0.0, 100.0);
        if (target) {
            const double left = std::max(0.0, (*target).value("LeftHP", Json(100)).get<double>() - share);
            (*target)["LeftHP"] = left;
            if (left <= 0) (*target)["State"] = 1;
        }
        Json& bossInfo = part(part(fixture, "Legion"), "Boss");
        Json& base = part(bossInfo, "LegionBossBaseInfo");
        base["LeftCount"] = std::max<long long>(0, intField(base, "LeftCount").value_or(0) - 1);
        earn(game, "LegionMoney", 10);
        a.retData["LegionBossListData"] = bossInfo;
        a.retData["HpValue"] = msg.value("HpValue", Json(0));
        putGains(a, game, DataChange());
        return a;
    }
    if (name == "LegionBattle") {
        Json& self = part(part(part(fixture, "Legion"), "FightState"), "LegionFightSelf");
        self["SelfGrade"] = std::max<long long>(0, intField(self, "SelfGrade").value_or(0) + (won ? 10 : -5));
        self["SelfCount"] = intField(self, "SelfCount").value_or(0) + 1;
        if (won) earn(game, "LegionMoney", 20);
        a.retData["selfLegionInfo"] = self;
        a.retData["Wealth"] = wealthOf(game);
        return a;
    }
    if (name == "BgzTask") {
        if (won && target) (*target)["Complete"] = 1;
        a.retData["BgzEventInfo"] = part(map, "BgzEventInfo");
        return a;
    }
    if (name == "PlayerCity") {
        if (won && target) {
            Json base = Json::object();
            base["NodeId"] = id;
            base["OccupyTm"] = 0;
            base["BoxLeftTm"] = 3600;
            base["BoxTotalTm"] = 3600;
            base["CityFormationBaseInfo"] = {{"FormationList", Json::array()}};
            eraseEntry(map["PlayerCityInfo"]["PlayerCityList"], target);
            Json& held = part(map, "OccupyCityInfo");
            listPart(held, "OccupyCityList").push_back(base);
            held["OccupyCityListLen"] = held["OccupyCityList"].size();
            a.retData["OccupyCityBaseInfo"] = base;
        }
        a.retData["Wealth"] = wealthOf(game);
        return a;
    }
    if (won && target) {
        Json occupied = Json::object();
        occupied[kind.target] = id;
        if (std::string(kind.name) == "RandResource") {
            earn(game, "MoneyGold", 3000);
            eraseEntry(map["AreaRandResInfo"]["AreaRandResList"], target);
        } else {
            occupied["OccupyTm"] = 0;
            occupied["LastGainTm"] = 0;
            occupied["GainItemList"] = Json::array();
            const char* from = std::string(kind.name) == "NpcResource" ? "NpcResInfo" : "PlayerResInfo";
            const char* list = std::string(kind.name) == "NpcResource" ? "NpcResList" : "PlayerResList";
            eraseEntry(map[from][list], target);
            listPart(part(map, "OccupyResInfo"), "OccupyResList").push_back(occupied);
            a.retData["OccupyRes"] = occupied;
            if (name == "PlayerResource") earn(game, "Food", 2000);
        }
    }
    if (std::string(kind.name) == "NpcResource") a.retData["WorldGuideInfo"] = part(map, "WorldGuideInfo");
    else a.retData["Wealth"] = wealthOf(game);
    return a;
}

std::optional<FeatureAnswer> answerWorld(Json& fixture, int msgId, const Json& msg) {
    for (const FightKind& kind : kFights) {
        if (msgId == kind.readyId) return ready(fixture, kind, msg);
        if (msgId == kind.resultId) return result(fixture, kind, msg);
    }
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
        case MSG_ID::PlayerResource_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            Json* res = node ? entryWith(listPart(part(worldMap(fixture), "PlayerResInfo"), "PlayerResList"), "NodeId", *node)
                             : nullptr;
            if (!res) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json data = Json::object();
            data["PlayerRes"] = *res;
            data["FormationHeroInfo"] = {{"HeroList", part(world, "Guards").value("Heroes", Json::array())}};
            return ok(std::move(data));
        }
        case MSG_ID::RandResourceInfo_Req: {
            const std::optional<long long> area = intField(msg, "AreaId");
            Json* point = area ? entryWith(listPart(part(worldMap(fixture), "AreaRandResInfo"), "AreaRandResList"), "AreaId", *area)
                               : nullptr;
            if (!point) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json data = Json::object();
            data["AreaRandRes"] = *point;
            data["FormationHeroInfo"] = {{"HeroList", part(world, "Guards").value("Heroes", Json::array())}};
            return ok(std::move(data));
        }
        case MSG_ID::OccupyEmptyCity_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            Json& map = worldMap(fixture);
            Json& cities = listPart(part(map, "PlayerCityInfo"), "PlayerCityList");
            Json* city = node ? entryWith(cities, "NodeId", *node) : nullptr;
            // Only a city nobody holds is taken without a battle.
            if (!city || (city->contains("PlayerInfo") && (*city)["PlayerInfo"].is_object()))
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            eraseEntry(cities, city);
            Json base = Json::object();
            base["NodeId"] = *node;
            base["OccupyTm"] = 0;
            base["BoxLeftTm"] = 3600;
            base["BoxTotalTm"] = 3600;
            base["CityFormationBaseInfo"] = {{"FormationList", Json::array()}};
            Json& held = part(map, "OccupyCityInfo");
            listPart(held, "OccupyCityList").push_back(base);
            held["OccupyCityListLen"] = held["OccupyCityList"].size();
            return ok(std::move(base));
        }
        case MSG_ID::GetOccupyCity_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            Json* base = node ? entryWith(listPart(part(worldMap(fixture), "OccupyCityInfo"), "OccupyCityList"), "NodeId", *node)
                              : nullptr;
            if (!base) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json data = Json::object();
            data["OccupyCityBaseInfo"] = *base;
            data["CityFormationInfo"] = {{"FormationList", cityFormationList(fixture, *node)}};
            return ok(std::move(data));
        }
        case MSG_ID::AcceptTask_Req: {
            const std::optional<long long> node = intField(msg, "NodeId"), task = intField(msg, "TaskId");
            Json& map = worldMap(fixture);
            Json* offered = node ? entryWith(listPart(part(map, "FreeTaskInfo"), "FreeTaskList"), "NodeId", *node) : nullptr;
            if (!offered || !task || !msg.contains("HeroTidList") || !msg["HeroTidList"].is_array() || msg["HeroTidList"].empty())
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& ids = listPart(*offered, "TaskIdInfo");
            const auto it = std::find(ids.begin(), ids.end(), Json(*task));
            if (it == ids.end()) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            ids.erase(it);
            Json& states = part(map, "TaskStateInfo");
            Json* nodeState = entryWith(listPart(states, "TaskStateList"), "NodeId", *node);
            if (!nodeState) {
                states["TaskStateList"].push_back({{"NodeId", *node}, {"NodeTaskStateList", Json::array()}});
                states["TaskStateListLen"] = states["TaskStateList"].size();
                nodeState = &states["TaskStateList"].back();
            }
            // The stand-in's tasks are done at once and always succeed.
            listPart(*nodeState, "NodeTaskStateList")
                .push_back({{"TaskId", *task}, {"NodeId", *node}, {"HeroTidList", msg["HeroTidList"]}, {"LeftTm", 0}, {"Result", 1}});
            Json data = Json::object();
            data["NodeId"] = *node;
            data["FreeTaskList"] = *offered;
            data["TaskStateList"] = *nodeState;
            data["Wealth"] = wealthOf(game);
            return ok(std::move(data));
        }
        case MSG_ID::CompleteTask_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            const Json taskIds = msg.is_object() ? msg.value("TaskIdList", Json::array()) : Json::array();
            Json* nodeState = node ? entryWith(listPart(part(worldMap(fixture), "TaskStateInfo"), "TaskStateList"), "NodeId", *node)
                                   : nullptr;
            if (!nodeState || !taskIds.is_array() || taskIds.size() != 1 || !taskIds[0].is_number_integer())
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& tasks = listPart(*nodeState, "NodeTaskStateList");
            Json* done = entryWith(tasks, "TaskId", taskIds[0].get<long long>());
            if (!done || intField(*done, "LeftTm").value_or(1) > 0) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            eraseEntry(tasks, done);
            earn(game, "MoneyGold", 5000);
            FeatureAnswer a;
            a.retData["TaskStateList"] = *nodeState;
            putGains(a, game, DataChange());
            return a;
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
        case MSG_ID::LegionJoinQuick_Req: {
            // The first legion that takes anyone at once.
            for (const Json& info : legion["List"])
                if (intField(info, "NeedConfirm").value_or(1) == 0)
                    return answerLegion(fixture, MSG_ID::LegionJoin_Req, Json{{"LegionId", info["LegionId"]}});
            return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
        }
        case MSG_ID::LegionDismiss_Req:
            if (!inLegion(legion) || intField(part(legion["Mine"], "MyMemberInfo"), "LegionOffice") != 2)
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            legion["Mine"] = nullptr;
            setLegionId(game, 0);
            return ok(Json::object());
        case MSG_ID::LegionMemberList_Req: {
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json data = Json::object();
            data["MemberList"] = listPart(legion["Mine"], "MemberList");
            data["MemberListLen"] = data["MemberList"].size();
            return ok(std::move(data));
        }
        case MSG_ID::LegionKickOut_Req: {
            const std::optional<long long> player = intField(msg, "PlayerId");
            if (!inLegion(legion) || !player || player == intField(part(legion["Mine"], "MyMemberInfo"), "PlayerId"))
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& members = listPart(legion["Mine"], "MemberList");
            Json* member = entryWith(members, "PlayerId", *player);
            if (!member) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            eraseEntry(members, member);
            legion["Mine"]["MemberListLen"] = members.size();
            return ok(Json::object());
        }
        case MSG_ID::LegionJoinLimited_Req: {
            const std::optional<long long> level = intField(msg, "LimitedLevel"), confirm = intField(msg, "NeedConfirm");
            if (!inLegion(legion) || !level || !confirm || *level < 0 || (*confirm != 0 && *confirm != 1))
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& info = part(legion["Mine"], "LegionInfo");
            info["LimitedLevel"] = *level;
            info["NeedConfirm"] = *confirm;
            return ok(info);
        }
        case MSG_ID::LegionDinnerJoin_Req: {
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& dinner = part(legion, "Dinner");
            if (intField(dinner, "DinnerState") != 1 || intField(dinner, "SelfJoinState") != 0)
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            dinner["SelfJoinState"] = 1;
            return ok(Json{{"LegionDinnerState", dinner}});
        }
        case MSG_ID::LegionDinnerGetAward_Req: {
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& dinner = part(legion, "Dinner");
            if (intField(dinner, "DinnerState") != 2 || intField(dinner, "SelfJoinState") != 1)
                return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            dinner["SelfJoinState"] = 2;
            // Two stamina points, in the regeneration units stamina is held in.
            earn(game, "Junling", 720);
            Json data = Json::object();
            data["LegionDinnerState"] = dinner;
            data["Wealth"] = wealthOf(game);
            data["CritRate"] = 1;
            return ok(std::move(data));
        }
        case MSG_ID::LegionBossPassAward_Req: {
            const std::optional<long long> id = intField(msg, "BossId");
            Json& bossInfo = part(legion, "Boss");
            Json* boss = id && inLegion(legion) ? entryWith(listPart(bossInfo, "LegionBossList"), "BossId", *id) : nullptr;
            if (!boss || intField(*boss, "State") != 1) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            (*boss)["State"] = 2;
            earn(game, "LegionMoney", 50);
            FeatureAnswer a;
            a.retData["LegionBossListData"] = bossInfo;
            putGains(a, game, DataChange());
            return a;
        }
        case MSG_ID::LegionModifySignature_Req: {
            if (!inLegion(legion) || !msg.contains("Signature") || !msg["Signature"].is_string())
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            part(legion["Mine"], "LegionInfo")["LegionSignature"] = msg["Signature"];
            return ok(Json::object());
        }
        case MSG_ID::LegionBaseInfo_Req: {
            const std::string name = msg.is_object() && msg.contains("LegionName") && msg["LegionName"].is_string()
                                         ? msg["LegionName"].get<std::string>()
                                         : std::string();
            for (const Json& info : legion["List"])
                if (info.value("LegionName", std::string()) == name) return ok(Json{{"LegionInfo", info}});
            return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
        }
        case MSG_ID::LegionJumpTreasureState_Req:
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            return ok(part(legion, "Treasure"));
        case MSG_ID::LegionBlessBuy_Req: {
            if (!inLegion(legion) || !intField(msg, "AttrType")) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            if (!spend(game, "MoneyDiamond", numberIn(legion, "BlessDiamond", 20)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            Json bless = Json::object();
            bless["AttrType"] = *intField(msg, "AttrType");
            bless["LeftTm"] = 3600;
            game["LegionBlessInfo"] = bless;
            Json data = Json::object();
            data["Wealth"] = wealthOf(game);
            data["LegionBlessInfo"] = bless;
            return ok(std::move(data));
        }
        case MSG_ID::LegionBossHurtRank_Req:
        case MSG_ID::LegionBossPassRank_Req:
            if (!inLegion(legion) || !intField(msg, "BossId")) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            return ok(Json{{"BossId", *intField(msg, "BossId")}, {"RankList", Json::array()}});
        case MSG_ID::LegionFightApply_Req: {
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& self = part(part(legion, "FightState"), "LegionFightSelf");
            self["SelfApplyState"] = 1;
            Json teams = Json::array();
            for (int t = 1; t <= 3; ++t)
                teams.push_back({{"FormationType", t}, {"LayOut", msg.value("LayOut" + std::to_string(t), Json::array())}});
            part(legion, "Teams")["FormationList"] = std::move(teams);
            return ok(Json::object());
        }
        case MSG_ID::LegionFightMatchingLegion_Req: {
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            const Json mine = part(legion["Mine"], "LegionInfo").value("LegionId", Json(0));
            Json list = Json::array();
            for (const Json& info : legion["List"])
                if (info.value("LegionId", Json(0)) != mine)
                    list.push_back({{"LegionId", info["LegionId"]}, {"LegionIconId", info.value("LegionIconId", Json(0))},
                                    {"LegionName", info.value("LegionName", Json(""))}, {"LegionLvl", info.value("LegionLvl", Json(1))},
                                    {"LegionRank", 0}, {"WinGetGrade", 10}, {"LegionGrade", 0}});
            return ok(Json{{"LegionList", std::move(list)}});
        }
        case MSG_ID::LegionFightMemberState_Req:
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            return ok(Json{{"LegionFormation", part(legion, "Teams")}});
        case MSG_ID::LegionFightLogInfo_Req:
        case MSG_ID::LegionFightMemberRank_Req:
        case MSG_ID::LegionFightLegionList_Req:
            if (!inLegion(legion)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            return ok(Json{{"List", Json::array()}});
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
