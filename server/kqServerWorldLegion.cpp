// The stand-in's world map answers, from the fixture's "World" part, and the world and legion
// battles (the legion's other answers are kqServerLegion.cpp's).
//
// "World": {"Map": <the world data the map request answers>, "AreaAward": gold an area's box
// gives, "Log": [{LogType, NodeId, EventTm, ExtraInfo}],
// "Guards": the lineup that defends nodes, rob points, other players' cities and bosses,
// "Rivals": [<PlayerInfo>] (who takes over a node or city when its holder is changed, the next
// after the present one), "ChangeCd": seconds between two changes of one holder,
// "CityBoxAwards": [<award>] a city's award box gives, "CityBoxEnds": {<node>: when its
// box is due, in real seconds}}. An area opens by its row of config/world_area.csv (its
// scouting level, lord level and food); a harvest pays what the node stored by
// config/world_node.csv and the world level's growth (config/world_upgrade.csv); an NPC-held
// node is defended by its NpcIndex lineup of config/world_node_npc.json. A world task of
// config/world_task.csv runs its time ("TaskEnds": {"node/task": when it ends}) with an outcome
// drawn from its success rate, and pays its award once over and won. A city's defence is kept in its base record's CityFormationBaseInfo
// (the helping friend's lineup is the friend's own, from "Friends": {"Lineups"}).
//
// The world battles and the boss fight: the ready request is answered with both sides (the
// player's heroes from the request's LayOut, the guards from "World": {"Guards": {Heroes,
// LayOut, FormationId}}; a boss is its row of config/legion/legion_boss.csv, templateId1 at
// level1 in its cell, its health weighted by its difficulty and "Legion": {"BossHpTimes"} (the
// battle doubles its attack), and is fought only while the member has fights left), a fresh seed and the
// start ticket, and the battle is kept in the
// session by kind; its result is taken once, for the kept battle's seed and lineup, with the
// ticket over the kind's level id (the node, the rob point's area, the expedition task, 0 with
// the matched member for the legion battle, or for a boss the damage with the share in the
// player id's place).
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerHoldings.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

// The world's parts made once, so that no later lookup adds a member while an answer holds a
// reference into them.
Json& worldMap(Json& fixture) {
    Json& world = part(fixture, "World");
    for (const char* key : {"Map", "Guards", "CityBoxEnds"}) part(world, key);
    for (const char* key : {"Rivals", "Log"}) listPart(world, key);
    Json& map = world["Map"];
    for (const char* key : {"OccupyResInfo", "AreaAwardInfo", "AreaRandResInfo", "TaskStateInfo", "WorldBaseInfo",
                            "OccupyCityInfo", "PlayerCityInfo", "PlayerResInfo", "NpcResInfo", "FreeTaskInfo",
                            "BgzEventInfo", "WorldGuideInfo"})
        part(map, key);
    listPart(map, "OpenAreaInfo");
    listPart(map["OccupyCityInfo"], "OccupyCityList");
    listPart(map["WorldBaseInfo"], "RobLeftItemList");
    // A stage gives a held node's last harvest as the seconds before its first answer.
    for (Json& held : listPart(map["OccupyResInfo"], "OccupyResList"))
        if (held.is_object() && held.contains("GainedAgo")) {
            const long long ago = numberIn(held, "GainedAgo");
            held.erase("GainedAgo");
            held["LastGainTm"] = secondsNow() - kTimeDelt - ago;
        }
    return map;
}

// ---- the world's shipped tables ------------------------------------------------------------

const TableRows& worldAreas() {
    static const TableRows rows = readTable("config/world_area.csv");
    return rows;
}
const TableRows& worldNodes() {
    static const TableRows rows = readTable("config/world_node.csv");
    return rows;
}
const TableRows& worldLevels() {
    static const TableRows rows = readTable("config/world_upgrade.csv");
    return rows;
}
// The guards of the NPC-held resources (npcList of config/world_node_npc.json), each a list of
// {formationIndex, templateId}; a node's NpcIndex counts them from 1.
const Json& npcLineups() {
    static const Json lineups = [] {
        const std::optional<Json> table = kqParseJson(readSourceFile("config/world_node_npc.json"));
        return table && table->is_object() && table->contains("npcList") && (*table)["npcList"].is_array()
                   ? (*table)["npcList"]
                   : Json::array();
    }();
    return lineups;
}

// The world tasks of config/world_task.csv by id: their node, minutes, hero level and fight value,
// team size, the five hero-tag lists, award triple and food.
const std::map<long long, Json>& worldTasks() {
    static const std::map<long long, Json> rows = [] {
        std::map<long long, Json> out;
        forEachCsvRow(readSourceFile("config/world_task.csv"), [&](const std::vector<std::string>& names,
                                                                   const std::vector<std::string>& cells) {
            Json row = Json::object();
            for (size_t i = 0; i < cells.size() && i < names.size(); ++i) {
                const std::optional<Json> v = kqParseJson(cells[i]);
                row[names[i]] = v ? *v : Json(cells[i]);
            }
            if (!row.contains("taskId") || !row["taskId"].is_number_integer()) return;
            const long long id = row["taskId"].get<long long>();
            out[id] = std::move(row);
        });
        return out;
    }();
    return rows;
}
// A number of a task row; 0 for a cell that holds none.
double taskNumber(const Json& row, const char* column) {
    const auto it = row.find(column);
    return it != row.end() && it->is_number() ? it->get<double>() : 0;
}
const TableRows& heroTemplates() {
    static const TableRows rows = readTable("config/hero.csv");
    return rows;
}

// The part of a task state's record that the client never sees: when each running task ends,
// in real seconds, by "node/task".
std::string taskKey(long long node, long long task) { return std::to_string(node) + "/" + std::to_string(task); }

// Every task state's time left as of now; a state the stand-in did not start (a fixture's)
// ends its LeftTm after the first look.
void tickWorldTasks(Json& fixture) {
    Json& ends = part(part(fixture, "World"), "TaskEnds");
    for (Json& node : listPart(part(worldMap(fixture), "TaskStateInfo"), "TaskStateList"))
        for (Json& task : listPart(node, "NodeTaskStateList")) {
            const std::string key = taskKey(numberIn(task, "NodeId"), numberIn(task, "TaskId"));
            if (!ends.contains(key)) ends[key] = secondsNow() + std::max<long long>(0, numberIn(task, "LeftTm"));
            const Json& end = ends[key];
            if (end.is_number_integer()) task["LeftTm"] = std::max<long long>(0, end.get<long long>() - secondsNow());
        }
}

// The success rate of heroes on a task: a share of 20 by the team size for each hero at the
// task's level and each at its fight value, and 60 by the share of the required tags the heroes
// meet (each hero meeting one value of a kind, each value met once), or the whole 60 when none
// is asked; at most 100. (The heroes' special abilities are the client's to show.)
long long taskSuccessRate(const Json& row, const std::vector<const Json*>& heroes) {
    const double team = std::max<double>(1, taskNumber(row, "needHeroNum"));
    static const std::pair<const char*, const char*> kinds[] = {{"labelHeroType", "heroType"}, {"labelSex", "gender"},
                                                                {"labelCountry", "country"}, {"labelFH", "floorHeight"},
                                                                {"labelArms", "armsType"}};
    std::vector<std::vector<double>> wanted;
    double total = 0;
    for (const auto& kind : kinds) {
        std::vector<double> values;
        const Json& list = row.contains(kind.first) ? row[kind.first] : Json();
        if (list.is_array())
            for (const Json& v : list)
                if (v.is_number()) values.push_back(v.get<double>());
        total += static_cast<double>(values.size());
        wanted.push_back(std::move(values));
    }
    double score = 0, met = 0;
    for (const Json* hero : heroes) {
        if (static_cast<double>(numberIn(*hero, "Level")) >= taskNumber(row, "needLevel")) score += 20 / team;
        if (static_cast<double>(numberIn(*hero, "FightValue")) >= taskNumber(row, "needFightValue")) score += 20 / team;
        const long long id = numberIn(*hero, "TemplateId");
        for (size_t k = 0; k < wanted.size(); ++k) {
            const double mine = cell(heroTemplates(), id, kinds[k].second);
            auto it = std::find(wanted[k].begin(), wanted[k].end(), mine);
            if (it == wanted[k].end()) continue;
            wanted[k].erase(it);
            met += 1;
        }
    }
    score += total > 0 ? 60 * met / total : 60;
    return std::min<long long>(100, std::llround(score));
}

// The clue event of config/world_node_event.json (its first event): its tasks {taskId,
// needFood, winRoundNum} and its lineups of {formationIndex, quality, star, templateId}.
const Json& clueEvent() {
    static const Json event = [] {
        const std::optional<Json> table = kqParseJson(readSourceFile("config/world_node_event.json"));
        return table && table->is_array() && !table->empty() && (*table)[0].is_object() ? (*table)[0] : Json::object();
    }();
    return event;
}

constexpr long long kScoutingScience = 3006;
// The level of the player's scouting science; none while it is not learnt.
std::optional<long long> scoutingLevel(Json& game) {
    Json& list = part(game, "ScienceInfo")["ScienceInfoList"];
    if (!list.is_array()) return std::nullopt;
    for (const Json& s : list)
        if (intField(s, "ScienceId") == kScoutingScience) return intField(s, "Level").value_or(0);
    return std::nullopt;
}

// Whether the player may open the area: the scouting science at its level (an area that asks
// for none opens without it) and the lord's level.
bool mayOpenArea(Json& game, long long area) {
    const long long tech = static_cast<long long>(cell(worldAreas(), area, "needTechLevel"));
    const long long role = static_cast<long long>(cell(worldAreas(), area, "needRoleLevel"));
    const std::optional<long long> scouting = scoutingLevel(game);
    const bool science = scouting ? *scouting >= tech : tech == 0;
    return science && intField(part(game, "BaseInfo"), "Level").value_or(0) >= role;
}

// The wealth member a node's yield (its nodeSubType) is paid in.
const char* yieldMember(long long node) {
    switch (static_cast<int>(cell(worldNodes(), node, "nodeSubType"))) {
        case 1: return "MoneyGold";
        case 2: return "MoneyDiamond";
        default: return "Food";
    }
}

// What a held resource node has stored since its last harvest: its hourly output and the world
// level's growth for its yield over the hours passed, rounded up, at most the node's cap.
long long storedYield(Json& fixture, long long node, long long lastGain) {
    const long long level = intField(part(worldMap(fixture), "WorldBaseInfo"), "Level").value_or(1);
    const int sub = static_cast<int>(cell(worldNodes(), node, "nodeSubType"));
    const char* growth = sub == 1 ? "goldGrowth" : sub == 2 ? "diamondGrowth" : "foodGrowth";
    const double passed = std::max<double>(0, static_cast<double>(secondsNow() - kTimeDelt - lastGain));
    const double out = cell(worldNodes(), node, "resOut") + cell(worldLevels(), level, growth);
    const double stored = std::ceil(passed * out / 3600);
    return static_cast<long long>(std::min(stored, cell(worldNodes(), node, "maxOut")));
}

// An entry of another player's (a node or city a player holds; an empty city has no PlayerInfo).
bool heldByAnother(const Json& entry) { return entry.contains("PlayerInfo") && entry["PlayerInfo"].is_object(); }

Json& ownCities(Json& fixture) { return worldMap(fixture)["OccupyCityInfo"]["OccupyCityList"]; }

// A city the player now holds: its base record, appended to the held cities, its award box
// running from now.
Json takeCity(Json& fixture, long long node) {
    constexpr long long kBoxSeconds = 3600;
    Json base = Json::object();
    base["NodeId"] = node;
    base["OccupyTm"] = secondsNow() - kTimeDelt;
    base["BoxLeftTm"] = kBoxSeconds;
    base["BoxTotalTm"] = kBoxSeconds;
    base["CityFormationBaseInfo"] = {{"FormationList", Json::array()}};
    Json& held = worldMap(fixture)["OccupyCityInfo"];
    held["OccupyCityList"].push_back(base);
    held["OccupyCityListLen"] = held["OccupyCityList"].size();
    fixture["World"]["CityBoxEnds"][std::to_string(node)] = secondsNow() + kBoxSeconds;
    return base;
}

// The heroes of a lineup (LayOut: twelve template ids) from hero records, each with its place.
Json placedHeroes(const Json& heroes, const Json& layOut) {
    Json placed = Json::array();
    if (!layOut.is_array() || !heroes.is_array()) return placed;
    for (size_t i = 0; i < layOut.size(); ++i) {
        if (!layOut[i].is_number_integer() || layOut[i].get<long long>() == 0) continue;
        for (const Json& h : heroes)
            if (h.is_object() && intField(h, "TemplateId") == layOut[i].get<long long>()) {
                Json hero = h;
                hero["FormationIndex"] = static_cast<long long>(i) + 1;
                placed.push_back(std::move(hero));
                break;
            }
    }
    return placed;
}

// The guards' lineup as a node another player holds shows it, each hero in its place.
Json guardLineup(Json& world) {
    const Json& guards = part(world, "Guards");
    return {{"HeroList", placedHeroes(guards.value("Heroes", Json::array()), guards.value("LayOut", Json::array()))}};
}

// The guards' three lineups, as the defence of a city another player holds, with the fight
// values of their battle cells.
Json guardDefence(Json& fixture) {
    const Json& guards = fixture["World"]["Guards"];
    const Json heroes = placedHeroes(guards.value("Heroes", Json::array()), guards.value("LayOut", Json::array()));
    long long fightValue = 0;
    for (const Json& h : heroes)
        if (intField(h, "FormationIndex").value_or(0) <= 9) fightValue += intField(h, "FightValue").value_or(0);
    Json list = Json::array(), values = Json::array();
    for (int type = 1; type <= 3; ++type) {
        list.push_back({{"FormationType", type}, {"FormationHeroInfo", {{"HeroList", heroes}}}});
        values.push_back({{"FormationType", type}, {"FightValue", fightValue}});
    }
    return {{"CityFormationInfo", {{"FormationList", std::move(list)}}}, {"CityFormationBaseInfo", {{"FormationList", std::move(values)}}}};
}

// The occupied-city record of one of the player's cities: its base record with the box's time
// as of now, and its three defence lineups' heroes (the helping friend's from the friend's
// lineup).
Json cityRecord(Json& fixture, Json& base) {
    Json& end = fixture["World"]["CityBoxEnds"][std::to_string(numberIn(base, "NodeId"))];
    // A stage's box still running (its BoxLeftTm) runs from the first answer that shows it.
    if (!end.is_number_integer() && numberIn(base, "BoxLeftTm") > 0) end = secondsNow() + numberIn(base, "BoxLeftTm");
    if (end.is_number_integer()) base["BoxLeftTm"] = std::max<long long>(0, end.get<long long>() - secondsNow());
    Json& game = fixture["EnterGame"];
    const Json& lineups = fixture["Friends"]["Lineups"];
    Json list = Json::array();
    for (const Json& entry : base["CityFormationBaseInfo"].value("FormationList", Json::array())) {
        const long long type = numberIn(entry, "FormationType");
        Json heroes = Json::array();
        if (type == 1) {
            const Json lineup = lineups.is_object() ? lineups.value(std::to_string(numberIn(entry, "PlayerId")), Json()) : Json();
            if (lineup.is_object())
                heroes = placedHeroes(lineup.value("Heroes", Json::array()), lineup.value("LayOut", Json::array()));
        } else {
            heroes = placedHeroes(heroList(game), entry.value("LayOut", Json::array()));
        }
        list.push_back({{"FormationType", type}, {"FormationHeroInfo", {{"HeroList", std::move(heroes)}}}});
    }
    Json record = Json::object();
    record["OccupyCityBaseInfo"] = base;
    record["CityFormationInfo"] = {{"FormationList", std::move(list)}};
    return record;
}

Json* ownCity(Json& fixture, const Json& msg) {
    const std::optional<long long> node = intField(msg, "NodeId");
    return node ? entryWith(ownCities(fixture), "NodeId", *node) : nullptr;
}

// The city's defence entry of a lineup type, made when it has none.
Json& defenceEntry(Json& base, long long type) {
    Json& list = listPart(part(base, "CityFormationBaseInfo"), "FormationList");
    if (Json* entry = entryWith(list, "FormationType", type)) return *entry;
    list.push_back({{"FormationType", type}, {"PlayerId", 0}, {"LayOut", Json::array()}, {"FightValue", 0}});
    return list.back();
}

// The player's lineup of a city's defence: owned heroes (or none, to empty it), none of them
// defending elsewhere, the lineups of this city's other type included.
FeatureAnswer setDefence(Json& fixture, const Json& msg) {
    Json* base = ownCity(fixture, msg);
    const std::optional<long long> type = intField(msg, "FormationType");
    const Json layOut = msg.is_object() ? msg.value("LayOut", Json()) : Json();
    Json& game = fixture["EnterGame"];
    if (!base || !type || (*type != 2 && *type != 3) || !savedLayoutHeroes(game, msg))
        return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    bool empty = true;
    for (const Json& slot : layOut) empty = empty && slot.is_number_integer() && slot.get<long long>() == 0;
    if (!empty && !lineupFighters(heroList(game), layOut)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    for (const Json& city : ownCities(fixture))
        for (const Json& entry : city["CityFormationBaseInfo"].value("FormationList", Json::array())) {
            if (numberIn(entry, "FormationType") == 1) continue;
            if (&city == base && numberIn(entry, "FormationType") == *type) continue;
            for (const Json& slot : entry.value("LayOut", Json::array()))
                if (slot.is_number_integer() && slot.get<long long>() != 0 &&
                    std::find(layOut.begin(), layOut.end(), slot) != layOut.end())
                    return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
        }
    long long fightValue = 0;
    for (const Json& hero : placedHeroes(heroList(game), layOut)) fightValue += numberIn(hero, "FightValue");
    Json& entry = defenceEntry(*base, *type);
    entry["PlayerId"] = 0;
    entry["FormationId"] = intField(msg, "FormationId").value_or(0);
    entry["LayOut"] = layOut;
    entry["FightValue"] = fightValue;
    return answerWith(cityRecord(fixture, *base));
}

// The friend who helps defend a city (PlayerId 0: none): a friend with a lineup, helping no
// other city.
FeatureAnswer setFriendDefence(Json& fixture, const Json& msg) {
    Json* base = ownCity(fixture, msg);
    const std::optional<long long> player = intField(msg, "PlayerId");
    if (!base || intField(msg, "FormationType") != 1 || !player) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& friends = fixture["Friends"];
    Json lineup = Json::object();
    long long fightValue = 0;
    if (*player != 0) {
        const Json* known = nullptr;
        for (const Json& f : listPart(part(friends, "FriendsListInfo"), "FriendsList"))
            if (intField(f.value("PlayerInfo", Json::object()), "PlayerId") == *player) known = &f;
        const std::optional<Json> kept = duelLineup(fixture, *player);
        if (!known || !kept) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
        lineup = *kept;
        for (const Json& city : ownCities(fixture)) {
            if (&city == base) continue;
            for (const Json& entry : city["CityFormationBaseInfo"].value("FormationList", Json::array()))
                if (numberIn(entry, "FormationType") == 1 && numberIn(entry, "PlayerId") == *player)
                    return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
        }
        fightValue = numberIn((*known)["PlayerInfo"], "FightValue");
    }
    Json& entry = defenceEntry(*base, 1);
    entry["PlayerId"] = *player;
    entry["LayOut"] = lineup.value("LayOut", Json::array());
    entry["FightValue"] = fightValue;
    return answerWith(cityRecord(fixture, *base));
}

// The city's award box, due when its time has run out; it runs again at once.
FeatureAnswer cityBox(Json& fixture, const Json& msg) {
    Json* base = ownCity(fixture, msg);
    if (!base) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    cityRecord(fixture, *base);  // the box's time as of now
    if (numberIn(*base, "BoxLeftTm") > 0) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    Json& game = fixture["EnterGame"];
    Json& world = fixture["World"];
    DataChange change;
    grantAwards(game, world.value("CityBoxAwards", Json::array()), change);
    world["CityBoxEnds"][std::to_string(numberIn(*base, "NodeId"))] = secondsNow() + numberIn(*base, "BoxTotalTm", 3600);
    FeatureAnswer a;
    putGains(a, game, change);
    a.retData["OccupyCityData"] = cityRecord(fixture, *base);
    return a;
}

// Another player takes over a node or city (its change button), once an hour at most: the
// next of the world's rivals after the present holder.
FeatureAnswer changeHolder(Json& fixture, Json* entry) {
    Json& world = fixture["World"];
    if (!entry || !heldByAnother(*entry)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    if (numberIn(*entry, "LastChangeTm") + kTimeDelt + numberIn(world, "ChangeCd", 3600) > secondsNow())
        return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const Json& rivals = world["Rivals"];
    const long long holder = numberIn((*entry)["PlayerInfo"], "PlayerId");
    size_t next = 0;
    for (size_t i = 0; i < rivals.size(); ++i)
        if (numberIn(rivals[i], "PlayerId") == holder) next = i + 1;
    for (size_t step = 0; step < rivals.size(); ++step) {
        const Json& rival = rivals[(next + step) % rivals.size()];
        if (!rival.is_object() || numberIn(rival, "PlayerId") == holder) continue;
        (*entry)["PlayerInfo"] = rival;
        (*entry)["OccupyTm"] = secondsNow() - kTimeDelt;
        (*entry)["LastChangeTm"] = secondsNow() - kTimeDelt;
        if (entry->contains("RobItemList")) (*entry)["RobItemList"] = Json::array();
        return answerWith(*entry);
    }
    return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
}

// ---- battles ---------------------------------------------------------------------------------

struct FightKind {
    int readyId, resultId;
    const char* name;    // the session's key of the kept battle
    const char* target;  // the request's target member
    const char* layOut;  // the lineup fought (the first team where there are three)
    int combatType;      // the client's COMBAT_TYPE_ of the battle, as the battle program plays it
};
constexpr FightKind kFights[] = {
    {MSG_ID::NpcResourceFight_Req, MSG_ID::NpcResourceFightResult_Req, "NpcResource", "NodeId", "LayOut", 4},
    {MSG_ID::PlayerResourceFight_Req, MSG_ID::PlayerResourceFightResult_Req, "PlayerResource", "NodeId", "LayOut", 9},
    {MSG_ID::RandResourceFight_Req, MSG_ID::RandResourceFightResult_Req, "RandResource", "AreaId", "LayOut", 15},
    {MSG_ID::LegionBossFight_Req, MSG_ID::LegionBossFightResult_Req, "LegionBoss", "BossId", "LayOut", 17},
    {MSG_ID::PlayerCityFight_Req, MSG_ID::PlayerCityFightResult_Req, "PlayerCity", "NodeId", "LayOut1", 13},
    {MSG_ID::BgzTaskFight_Req, MSG_ID::BgzTaskFightResult_Req, "BgzTask", "TaskId", "LayOut", 10},
};

// The ready answer's BattleInfo against the guards, or nothing for a lineup the player cannot
// field.
// The guards of an NPC-held node as the lineup the node window shows: lineup NpcIndex of the
// shipped list, each fighter at the guards' level in its cell; none for an index outside it.
std::optional<Json> npcGuards(const Json& guards, const Json& entry) {
    const long long index = intField(entry, "NpcIndex").value_or(0);
    const Json& lineups = npcLineups();
    if (index < 1 || index > static_cast<long long>(lineups.size())) return std::nullopt;
    const long long level = intField(guards, "Level").value_or(10);
    Json heroes = Json::array(), layOut = Json::array();
    for (int i = 0; i < 12; ++i) layOut.push_back(0);
    for (const Json& f : lineups[index - 1]) {
        const long long cellIndex = intField(f, "formationIndex").value_or(0), id = intField(f, "templateId").value_or(0);
        if (cellIndex < 1 || cellIndex > 9 || id <= 0) continue;
        layOut[cellIndex - 1] = id;
        heroes.push_back({{"TemplateId", id}, {"Level", level}, {"Star", 1}, {"Quality", 1}});
    }
    return lineupFighters(heroes, layOut);
}

// A legion boss as its row of the shipped table gives it, or nothing for a boss the table lacks.
std::optional<Json> bossFighters(const Json& legion, long long bossId) {
    static const TableRows bosses = readTable("config/legion/legion_boss.csv");
    const long long templateId = static_cast<long long>(cell(bosses, bossId, "templateId1"));
    if (templateId <= 0) return std::nullopt;
    const double difficulty = cell(bosses, bossId, "difficult1") > 0 ? cell(bosses, bossId, "difficult1") : 1;
    const long long cellIndex = static_cast<long long>(cell(bosses, bossId, "formationIndex1"));
    Json boss = standInEnemy(templateId, static_cast<long long>(cell(bosses, bossId, "level1")), cellIndex > 0 ? cellIndex : 5,
                             1, cell(bosses, bossId, "boss1") > 0);
    // Its health only is weighted: the battle doubles its attack.
    boss["HP"] = std::llround(boss["HP"].get<double>() * difficulty * static_cast<double>(numberIn(legion, "BossHpTimes", 2)));
    const Json wave = Json::array({boss});
    const std::optional<Json> waves = waveFighters(Json::array({wave}));
    if (!waves) return std::nullopt;
    return (*waves)[0];
}

// A city battle: every attack team that holds a hero fights, one wave a team, against the
// holder's three defence teams (the guards' lineup in each).
std::optional<Json> cityReadyInfo(Json& fixture, const Json& msg, long long seed) {
    const Json& guards = part(part(fixture, "World"), "Guards");
    const Json defence = {{"LayOut1", guards.value("LayOut", Json())}, {"LayOut2", guards.value("LayOut", Json())},
                          {"LayOut3", guards.value("LayOut", Json())}};
    const std::optional<Json> own = teamWaves(heroList(fixture["EnterGame"]), msg);
    const std::optional<Json> enemy = teamWaves(guards.value("Heroes", Json::array()), defence);
    if (!own || !enemy) return std::nullopt;
    Json info = lineupBattleInfo((*own)[0], (*enemy)[0], intField(msg, "FormationId1").value_or(0),
                                 intField(guards, "FormationId").value_or(0), loginTicket(fixture), seed);
    info["SelfHeroList"] = battleSide(*own);
    info["EnemyHeroList"] = battleSide(*enemy);
    info["Ticket"] = startTicket(info, loginTicket(fixture));
    return info;
}

std::optional<Json> readyInfo(Json& fixture, const Json& msg, const char* layOut, const Json* npcEntry,
                              std::optional<long long> bossId, long long seed) {
    Json& game = fixture["EnterGame"];
    const Json& guards = part(part(fixture, "World"), "Guards");
    const std::optional<Json> own = lineupFighters(heroList(game), msg.value(layOut, Json()));
    const std::optional<Json> enemy =
        bossId   ? bossFighters(part(fixture, "Legion"), *bossId)
        : npcEntry ? npcGuards(guards, *npcEntry)
                   : lineupFighters(guards.value("Heroes", Json::array()), guards.value("LayOut", Json::array()));
    if (!own || !enemy) return std::nullopt;
    return lineupBattleInfo(*own, *enemy, intField(msg, "FormationId").value_or(0),
                            intField(guards, "FormationId").value_or(0), loginTicket(fixture), seed);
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
        return city && heldByAnother(*city) ? city : nullptr;
    }
    if (name == "BgzTask") {
        Json* task = entryWith(listPart(part(map, "BgzEventInfo"), "TaskList"), "TaskId", id);
        return task && intField(*task, "Complete").value_or(0) == 0 ? task : nullptr;
    }
    Json& legion = part(fixture, "Legion");
    Json* boss = entryWith(listPart(part(legion, "Boss"), "LegionBossList"), "BossId", id);
    return boss && intField(*boss, "State") == 0 ? boss : nullptr;
}

FeatureAnswer ready(Json& fixture, const FightKind& kind, const Json& msg, long long seed) {
    const std::optional<long long> id = intField(msg, kind.target);
    const Json* target = id ? fightTarget(fixture, kind, *id) : nullptr;
    if (!target) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const std::string name = kind.name;
    const bool boss = name == "LegionBoss";
    if (boss && intField(part(part(part(fixture, "Legion"), "Boss"), "LegionBossBaseInfo"), "LeftCount").value_or(0) <= 0)
        return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    // A clue task is fought once the one before it is won, against the event's lineup
    // EnemyIndex (from 0) at the guards' level, within the task's rounds and for its food.
    std::optional<Json> clueInfo;
    if (name == "BgzTask") {
        const Json* clue = nullptr;
        const Json& tasks = part(worldMap(fixture), "BgzEventInfo")["TaskList"];
        for (size_t k = 0; k < tasks.size(); ++k)
            if (&tasks[k] == target && k > 0 && intField(tasks[k - 1], "Complete").value_or(0) != 1)
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
        static const Json none = Json::array();
        const auto list = clueEvent().find("taskList");
        for (const Json& t : list != clueEvent().end() && list->is_array() ? *list : none)
            if (intField(t, "taskId") == id) clue = &t;
        const Json lineups = clueEvent().value("npcList", Json::array());
        const std::optional<long long> enemy = intField(msg, "EnemyIndex");
        if (!clue || !enemy || *enemy < 0 || *enemy >= static_cast<long long>(lineups.size()))
            return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
        const long long level = intField(part(part(fixture, "World"), "Guards"), "Level").value_or(10);
        Json heroes = Json::array(), layOut = Json(std::vector<int>(12, 0));
        for (const Json& f : lineups[static_cast<size_t>(*enemy)]) {
            const long long cellIndex = intField(f, "formationIndex").value_or(0), tid = intField(f, "templateId").value_or(0);
            if (cellIndex < 1 || cellIndex > 9 || tid <= 0) continue;
            layOut[static_cast<size_t>(cellIndex - 1)] = tid;
            heroes.push_back({{"TemplateId", tid}, {"Level", level}, {"Star", intField(f, "star").value_or(1)},
                              {"Quality", intField(f, "quality").value_or(1)}});
        }
        const std::optional<Json> own = lineupFighters(heroList(fixture["EnterGame"]), msg.value(kind.layOut, Json()));
        const std::optional<Json> them = lineupFighters(heroes, layOut);
        if (!own || !them) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
        if (!spend(fixture["EnterGame"], "Food", intField(*clue, "needFood").value_or(0)))
            return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
        clueInfo = lineupBattleInfo(*own, *them, intField(msg, "FormationId").value_or(0), 0, loginTicket(fixture), seed);
        (*clueInfo)["MaxRoundNum"] = intField(*clue, "winRoundNum").value_or(30);
    }
    std::optional<Json> info = clueInfo ? clueInfo : name == "PlayerCity" ? cityReadyInfo(fixture, msg, seed)
                                                    : readyInfo(fixture, msg, kind.layOut, name == "NpcResource" ? target : nullptr,
                                                                boss ? id : std::nullopt, seed);
    if (!info) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& game = fixture["EnterGame"];
    // The city battle and the fights over resource nodes are paid in food before they are
    // fought (a node's price is its needFood).
    if ((name == "NpcResource" || name == "PlayerResource" || name == "PlayerCity") &&
        !spend(game, "Food", static_cast<long long>(cell(worldNodes(), *id, "needFood"))))
        return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
    Json kept = Json::object();
    kept["Target"] = *id;
    kept["RandomSeed"] = (*info)["RandomSeed"];
    kept["BattleInfo"] = *info;
    kept["LayOut"] = msg[kind.layOut];
    if (name == "PlayerCity")
        for (const char* key : {"LayOut2", "LayOut3"}) kept[key] = msg.value(key, Json());
    kept["PlayerId"] = 0;
    // The boss comes back with the health the legion left it when the fight began.
    if (boss) kept["LeftHP"] = target->value("LeftHP", Json(100));
    FeatureAnswer a;
    a.retData["BattleInfo"] = std::move(*info);
    if (name == "PlayerResource" || name == "PlayerCity" || name == "RandResource") a.retData["Wealth"] = wealthOf(game);
    if (name == "PlayerCity") a.retData["FormationType"] = 2;
    if (name == "BgzTask") a.retData["WealthInfo"] = wealthOf(game);
    part(part(fixture, "Session"), "WorldBattles")[kind.name] = std::move(kept);
    return a;
}

// Whether both records' member `key` are numbers at most `within` apart.
bool sameNumber(const Json& a, const Json& b, const char* key, double within) {
    const auto number = [&](const Json& r) -> std::optional<double> {
        if (!r.is_object() || !r.contains(key) || !r[key].is_number()) return std::nullopt;
        return r[key].get<double>();
    };
    const std::optional<double> x = number(a), y = number(b);
    return x && y && std::abs(*x - *y) <= within;
}

FeatureAnswer result(Json& fixture, const FightKind& kind, const Json& msg, BattleDesk& desk) {
    Json& battles = part(part(fixture, "Session"), "WorldBattles");
    if (!battles.contains(kind.name) || !battles[kind.name].is_object()) return FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    const Json kept = battles[kind.name];
    const std::string name = kind.name;
    const bool boss = name == "LegionBoss";
    const Json battle = msg.value("BattleResult", Json::object());
    const Json levelId = boss ? msg.value("HpValue", Json(0)) : msg.value(kind.target, Json(0));
    const Json playerId = boss ? msg.value("HpPercent", Json(0)) : kept["PlayerId"];
    const std::string expected = resultTicket(battle.value("Result", Json(0)), battle.value("Energy", Json(0)),
                                              msg.value("RandomSeed", Json(0)), levelId, playerId, loginTicket(fixture));
    bool same = intField(msg, kind.target) == intField(kept, "Target") &&
                      intField(msg, "RandomSeed") == intField(kept, "RandomSeed") && msg.value(kind.layOut, Json()) == kept["LayOut"];
    // A city battle is fought by all three teams: the result names the same three.
    for (const char* key : {"LayOut2", "LayOut3"})
        if (kept.contains(key)) same = same && msg.value(key, Json()) == kept[key];
    const Json ticket = battle.value("Ticket", Json());
    if (!same || !ticket.is_string() || !sameBytes(ticket.get<std::string>(), expected))
        return FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    // The same seed and lineups give the same fight: the reported outcome must be the run's, and
    // for a boss, which fights automatically, the damage and the share of its health it lost too.
    Json run;
    const Json extra = boss ? Json{{"LegionBossLeftHP", kept.value("LeftHP", Json(100))}} : Json::object();
    if (std::optional<FeatureAnswer> refused = desk.confirmRun(kept["BattleInfo"], kind.combatType, battle, extra, &run))
        return *refused;
    const Json runBoss = run.is_object() ? run.value("legionBoss", Json::object()) : Json::object();
    if (boss && !(sameNumber(runBoss, msg, "HpPercent", 0.0005) && sameNumber(runBoss, msg, "HpValue", 0.5)))
        return FeatureAnswer::refuse(EErrorCode_BattleResultRefused);
    const Json share = runBoss.value("HpPercent", Json(0));
    const double runShare = share.is_number() ? share.get<double>() : 0.0;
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
        const double share = std::clamp(runShare, 0.0, 100.0);
        if (target) {
            // Two decimals are what the legion's list keeps of the share left.
            const double left = std::max(0.0, std::round(((*target).value("LeftHP", Json(100)).get<double>() - share) * 100) / 100);
            (*target)["LeftHP"] = left;
            if (left <= 0) (*target)["State"] = 1;
        }
        Json& bossInfo = part(part(fixture, "Legion"), "Boss");
        Json& base = part(bossInfo, "LegionBossBaseInfo");
        base["LeftCount"] = std::max<long long>(0, intField(base, "LeftCount").value_or(0) - 1);
        // The member's damage counts in the boss's damage ranking.
        Json& damage = part(part(fixture, "Legion"), "BossDamage");
        damage[std::to_string(id)] = numberIn(damage, std::to_string(id).c_str()) + numberIn(runBoss, "HpValue");
        // Every fight pays the boss's combatAward.
        DataChange change;
        grantAwards(game, legionBossAwards(id, "combatAward"), change);
        a.retData["LegionBossListData"] = bossInfo;
        a.retData["HpValue"] = runBoss.value("HpValue", Json(0));
        putGains(a, game, change);
        return a;
    }
    if (name == "BgzTask") {
        if (won && target) (*target)["Complete"] = 1;
        a.retData["BgzEventInfo"] = part(map, "BgzEventInfo");
        return a;
    }
    if (name == "PlayerCity") {
        if (won && target) {
            eraseEntry(map["PlayerCityInfo"]["PlayerCityList"], target);
            a.retData["OccupyCityBaseInfo"] = takeCity(fixture, id);
        }
        a.retData["Wealth"] = wealthOf(game);
        return a;
    }
    if (won && target) {
        Json occupied = Json::object();
        occupied[kind.target] = id;
        // A won rob or player resource pays the loot its entry lists, and says so: the win
        // window lists what was paid.
        const Json loot = (*target).value(name == "RandResource" ? "ItemList" : "RobItemList", Json::array());
        Json paid = Json::array();
        if (loot.is_array())
            for (const Json& item : loot) {
                const long long type = intField(item, "AwardType").value_or(0), count = intField(item, "AwardCount").value_or(0);
                earn(game, type == 1 ? "MoneyGold" : type == 2 ? "MoneyDiamond" : "Food", count);
                paid.push_back({{"AwardType", type == 1 || type == 2 ? type : 3}, {"AwardId", -1}, {"AwardCount", count}});
            }
        if (!paid.empty()) a.retData["RewardData"] = std::move(paid);
        if (std::string(kind.name) == "RandResource") {
            eraseEntry(map["AreaRandResInfo"]["AreaRandResList"], target);
        } else {
            occupied["OccupyTm"] = secondsNow() - kTimeDelt;
            occupied["LastGainTm"] = secondsNow() - kTimeDelt;
            const int sub = static_cast<int>(cell(worldNodes(), id, "nodeSubType"));
            occupied["GainItemList"] = Json::array({{{"AwardType", sub == 1 || sub == 2 ? sub : 3}, {"AwardCount", 0}}});
            const char* from = std::string(kind.name) == "NpcResource" ? "NpcResInfo" : "PlayerResInfo";
            const char* list = std::string(kind.name) == "NpcResource" ? "NpcResList" : "PlayerResList";
            eraseEntry(map[from][list], target);
            listPart(part(map, "OccupyResInfo"), "OccupyResList").push_back(occupied);
            a.retData["OccupyRes"] = occupied;
        }
    }
    if (std::string(kind.name) == "NpcResource") a.retData["WorldGuideInfo"] = part(map, "WorldGuideInfo");
    else a.retData["Wealth"] = wealthOf(game);
    return a;
}

std::optional<FeatureAnswer> answerWorld(Json& fixture, int msgId, const Json& msg) {
    Json& game = fixture["EnterGame"];
    worldMap(fixture);
    Json& world = fixture["World"];
    switch (msgId) {
        case MSG_ID::WorldMap_Req:
            tickWorldTasks(fixture);
            return answerWith(worldMap(fixture));
        case MSG_ID::OpenArea_Req: {
            const std::optional<long long> area = intField(msg, "AreaId");
            if (!area) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            // Priced and gated by the area's row of the shipped table.
            if (!worldAreas().count(*area)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& map = worldMap(fixture);
            Json& open = map["OpenAreaInfo"];
            if (std::find(open.begin(), open.end(), Json(*area)) != open.end())
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            if (!mayOpenArea(game, *area)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            const long long price = static_cast<long long>(cell(worldAreas(), *area, "needFood"));
            if (!spend(game, "Food", price)) return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
            open.push_back(*area);
            Json data = Json::object();
            data["WorldMapData"] = map;
            data["Wealth"] = wealthOf(game);
            return answerWith(std::move(data));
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
            return answerWith(std::move(data));
        }
        case MSG_ID::GainResource_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            Json* held = node ? entryWith(listPart(part(worldMap(fixture), "OccupyResInfo"), "OccupyResList"), "NodeId", *node)
                              : nullptr;
            if (!held) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            earn(game, yieldMember(*node), storedYield(fixture, *node, intField(*held, "LastGainTm").value_or(0)));
            (*held)["LastGainTm"] = secondsNow() - kTimeDelt;
            Json data = Json::object();
            data["OccupyRes"] = *held;
            data["Wealth"] = wealthOf(game);
            return answerWith(std::move(data));
        }
        case MSG_ID::GiveupRandResource_Req: {
            const std::optional<long long> area = intField(msg, "AreaId");
            Json& list = listPart(part(worldMap(fixture), "AreaRandResInfo"), "AreaRandResList");
            Json* entry = area ? entryWith(list, "AreaId", *area) : nullptr;
            if (!entry) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            list.erase(list.begin() + (entry - &list[0]));
            Json data = Json::object();
            data["AreaId"] = *area;
            return answerWith(std::move(data));
        }
        case MSG_ID::PlayerResource_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            Json* res = node ? entryWith(listPart(part(worldMap(fixture), "PlayerResInfo"), "PlayerResList"), "NodeId", *node)
                             : nullptr;
            if (!res) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json data = Json::object();
            data["PlayerRes"] = *res;
            data["FormationHeroInfo"] = guardLineup(world);
            return answerWith(std::move(data));
        }
        case MSG_ID::RandResourceInfo_Req: {
            const std::optional<long long> area = intField(msg, "AreaId");
            Json* point = area ? entryWith(listPart(part(worldMap(fixture), "AreaRandResInfo"), "AreaRandResList"), "AreaId", *area)
                               : nullptr;
            if (!point) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json data = Json::object();
            data["AreaRandRes"] = *point;
            data["FormationHeroInfo"] = {{"HeroList", placedHeroes(part(world, "Guards").value("Heroes", Json::array()), part(world, "Guards").value("LayOut", Json::array()))}};
            return answerWith(std::move(data));
        }
        case MSG_ID::OccupyEmptyCity_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            Json& map = worldMap(fixture);
            Json& cities = listPart(part(map, "PlayerCityInfo"), "PlayerCityList");
            Json* city = node ? entryWith(cities, "NodeId", *node) : nullptr;
            // Only a city nobody holds is taken without a battle.
            if (!city || heldByAnother(*city))
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            eraseEntry(cities, city);
            return answerWith(takeCity(fixture, *node));
        }
        case MSG_ID::GetOccupyCity_Req: {
            Json* base = ownCity(fixture, msg);
            if (!base) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            return answerWith(cityRecord(fixture, *base));
        }
        case MSG_ID::SetCityFormation_Req:
            return setDefence(fixture, msg);
        case MSG_ID::SetCityFriendsFormation_Req:
            return setFriendDefence(fixture, msg);
        case MSG_ID::CityBoxAward_Req:
            return cityBox(fixture, msg);
        case MSG_ID::FriendsHelpList_Req:
            return answerWith(Json{{"FriendsList", listPart(part(fixture["Friends"], "FriendsListInfo"), "FriendsList")}});
        case MSG_ID::PlayerCityFormation_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            Json* city = node ? entryWith(worldMap(fixture)["PlayerCityInfo"]["PlayerCityList"], "NodeId", *node) : nullptr;
            if (!city || !heldByAnother(*city)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json data = guardDefence(fixture);
            data["NodeId"] = *node;
            return answerWith(std::move(data));
        }
        case MSG_ID::ChangeCityPlayer_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            return changeHolder(fixture, node ? entryWith(worldMap(fixture)["PlayerCityInfo"]["PlayerCityList"], "NodeId", *node)
                                              : nullptr);
        }
        case MSG_ID::ChangeResPlayer_Req: {
            const std::optional<long long> node = intField(msg, "NodeId");
            FeatureAnswer a = changeHolder(
                fixture, node ? entryWith(listPart(worldMap(fixture)["PlayerResInfo"], "PlayerResList"), "NodeId", *node) : nullptr);
            if (a.error) return a;
            Json data = Json::object();
            data["PlayerRes"] = std::move(a.retData);
            data["FormationHeroInfo"] = guardLineup(world);
            return answerWith(std::move(data));
        }
        case MSG_ID::GainRobLeftResource_Req: {
            Json& base = worldMap(fixture)["WorldBaseInfo"];
            Json& left = base["RobLeftItemList"];
            if (left.empty()) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            DataChange change;
            for (const Json& item : left)
                grantAward(game, numberIn(item, "AwardType"), -1, numberIn(item, "AwardCount"), change);
            left = Json::array();
            FeatureAnswer a;
            putGains(a, game, change);
            a.retData["WorldBaseInfo"] = base;
            return a;
        }
        case MSG_ID::AcceptTask_Req: {
            // Offered on the node, one to the team size of the player's own heroes on no other
            // task, paid with the task's food; it runs the task's time with its outcome drawn
            // from its success rate at once.
            const std::optional<long long> node = intField(msg, "NodeId"), task = intField(msg, "TaskId");
            Json& map = worldMap(fixture);
            Json* offered = node ? entryWith(listPart(part(map, "FreeTaskInfo"), "FreeTaskList"), "NodeId", *node) : nullptr;
            const auto row = task ? worldTasks().find(*task) : worldTasks().end();
            if (!offered || row == worldTasks().end() || !msg.contains("HeroTidList") || !msg["HeroTidList"].is_array() ||
                msg["HeroTidList"].empty() || static_cast<double>(msg["HeroTidList"].size()) > taskNumber(row->second, "needHeroNum"))
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& ids = listPart(*offered, "TaskIdInfo");
            const auto it = std::find(ids.begin(), ids.end(), Json(*task));
            if (it == ids.end()) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& states = part(map, "TaskStateInfo");
            std::vector<const Json*> heroes;
            Json& owned = heroList(game);
            for (const Json& id : msg["HeroTidList"]) {
                Json* hero = id.is_number_integer() ? entryWith(owned, "TemplateId", id.get<long long>()) : nullptr;
                if (!hero || std::find(heroes.begin(), heroes.end(), hero) != heroes.end())
                    return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
                for (const Json& n : listPart(states, "TaskStateList"))
                    for (const Json& running : n.value("NodeTaskStateList", Json::array()))
                        for (const Json& busy : running.value("HeroTidList", Json::array()))
                            if (busy == id) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
                heroes.push_back(hero);
            }
            if (!spend(game, "Food", static_cast<long long>(taskNumber(row->second, "needFood")))) return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
            ids.erase(it);
            Json* nodeState = entryWith(listPart(states, "TaskStateList"), "NodeId", *node);
            if (!nodeState) {
                states["TaskStateList"].push_back({{"NodeId", *node}, {"NodeTaskStateList", Json::array()}});
                states["TaskStateListLen"] = states["TaskStateList"].size();
                nodeState = &states["TaskStateList"].back();
            }
            const long long rate = taskSuccessRate(row->second, heroes);
            const long long seconds = static_cast<long long>(taskNumber(row->second, "needTm")) * 60;
            const long long draw = (secondsNow() * 7919 + *node * 31 + *task) % 100;
            listPart(*nodeState, "NodeTaskStateList")
                .push_back({{"TaskId", *task}, {"NodeId", *node}, {"HeroTidList", msg["HeroTidList"]}, {"LeftTm", seconds},
                            {"Result", draw < rate ? 1 : 0}, {"SuccessRate", rate}});
            part(world, "TaskEnds")[taskKey(*node, *task)] = secondsNow() + seconds;
            Json data = Json::object();
            data["NodeId"] = *node;
            data["FreeTaskList"] = *offered;
            data["TaskStateList"] = *nodeState;
            data["Wealth"] = wealthOf(game);
            return answerWith(std::move(data));
        }
        case MSG_ID::CompleteTask_Req: {
            // Only a task whose time is over; its award only when it succeeded.
            tickWorldTasks(fixture);
            const std::optional<long long> node = intField(msg, "NodeId");
            const Json taskIds = msg.is_object() ? msg.value("TaskIdList", Json::array()) : Json::array();
            Json* nodeState = node ? entryWith(listPart(part(worldMap(fixture), "TaskStateInfo"), "TaskStateList"), "NodeId", *node)
                                   : nullptr;
            if (!nodeState || !taskIds.is_array() || taskIds.size() != 1 || !taskIds[0].is_number_integer())
                return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
            Json& tasks = listPart(*nodeState, "NodeTaskStateList");
            Json* done = entryWith(tasks, "TaskId", taskIds[0].get<long long>());
            if (!done || intField(*done, "LeftTm").value_or(1) > 0) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            DataChange change;
            const auto row = worldTasks().find(taskIds[0].get<long long>());
            if (numberIn(*done, "Result") == 1 && row != worldTasks().end()) {
                const Json award = row->second.value("award", Json::array());
                if (award.is_array() && award.size() >= 3 && award[0].is_number() && award[1].is_number() && award[2].is_number())
                    grantAward(game, award[0].get<long long>(), award[1].get<long long>(), award[2].get<long long>(), change);
            }
            part(world, "TaskEnds").erase(taskKey(*node, taskIds[0].get<long long>()));
            eraseEntry(tasks, done);
            FeatureAnswer a;
            a.retData["TaskStateList"] = *nodeState;
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::GetWorldLog_Req: {
            Json data = Json::object();
            data["WorldLogList"] = listPart(world, "Log");
            return answerWith(std::move(data));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<FeatureAnswer> answerWorldBattle(Json& fixture, int msgId, const Json& msg, BattleDesk& desk) {
    if (!fixture.is_object() || !fixture["EnterGame"].is_object()) return std::nullopt;
    for (const FightKind& kind : kFights) {
        if (msgId != kind.readyId && msgId != kind.resultId) continue;
        // The parts the battles read, made before any reference into the fixture is taken.
        for (const char* key : {"Session", "World", "Legion", "Friends"}) part(fixture, key);
        part(fixture["Session"], "WorldBattles");
        worldMap(fixture);
        return msgId == kind.readyId ? ready(fixture, kind, msg, desk.nextSeed()) : result(fixture, kind, msg, desk);
    }
    return std::nullopt;
}

std::optional<FeatureAnswer> answerWorldLegionRequest(Json& fixture, int msgId, const Json& msg) {
    if (std::optional<FeatureAnswer> a = answerWorld(fixture, msgId, msg)) return a;
    return answerLegionRequest(fixture, msgId, msg);
}

}  // namespace kqserver
