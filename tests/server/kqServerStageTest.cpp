// The stages of a role the stand-in serves, its clock, and the roles it keeps per account.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFormat.hpp"
#include "server/kqServerHoldings.hpp"
#include "server/kqServerRoleStore.hpp"
#include "server/kqServerStage.hpp"
#include "tests/server/ServerTestSupport.hpp"

namespace {

namespace fs = std::filesystem;
using kqserver::Json;
using kqserver::ServerClock;
using kqserver::StageRefusal;
using kqserver::test::TextClient;

// Returned by value, so a test may patch its copy (merge_patch, new fields) without touching what
// another call gets.
Json base() { return kqserver::loadFixture(kqserver::defaultFixturePath()); }

// The value at a path of keys, or null where a key is missing.
Json at(const Json& j, std::initializer_list<const char*> path) {
    // The walk moves a pointer and copies nothing until the return. Assigning through a reference
    // instead would overwrite the document.
    const Json* v = &j;
    for (const char* k : path) {
        // The check has to come before the [] below: on a const nlohmann value, [] with a missing
        // key is undefined. A missing key, an explicit null and a step into a scalar or an array
        // give the caller the same null.
        if (!v->is_object() || !v->contains(k)) return Json();
        v = &(*v)[k];
    }
    // A copy leaves the function, so callers that write const Json& x = at(...) hold a temporary
    // whose life the reference extends, not a view into j.
    return *v;
}

// nlohmann's size() gives 1 for a number or a string, so scalars are sorted out first. A missing
// path counts 0 like an empty container, which is why a stage without a campaign matches a 0 in
// the table below.
size_t sizeAt(const Json& j, std::initializer_list<const char*> path) {
    const Json v = at(j, path);
    return v.is_array() || v.is_object() ? v.size() : 0;
}

TEST(ServerStageTest, EachStageHoldsTheRoleOfItsPointInTheGame) {
    // One row per stage. legionId 0 stands for no legion, and named false expects an empty
    // RoleName. The two level counts are the sizes of Campaign.Progress under "1" (normal) and "2"
    // (elite).
    struct Case {
        const char* stage;
        long long level, vip, legionId;
        bool named;
        size_t normalLevels, eliteLevels;
    };
    // The normal count runs over the chapters together: chapter3's 30 are the 15 levels of force 1
    // and the 15 of force 2 that the chapter 3 test counts, and chapter2 stands one short of that
    // with 29.
    const Case cases[] = {
        {"new", 1, 0, 0, false, 0, 0},
        {"early", 12, 0, 0, true, 2, 1},
        {"mid", 30, 4, 7, true, 44, 15},
        {"late", 60, 8, 9, true, 150, 15},
        {"leader", 30, 2, 9, true, 2, 1},
        {"nolegion", 25, 0, 0, true, 2, 1},
        {"chapter2", 12, 0, 0, true, 29, 1},
        {"chapter3", 12, 0, 0, true, 30, 1},
        {"force2", 12, 0, 0, true, 15, 1},
    };
    // The comparison is by order too, and the names come sorted. A stage added to the server fails
    // here until it is listed, which is the reminder to give it a row above as well.
    EXPECT_EQ(kqserver::stageNames(),
              (std::vector<std::string>{"chapter2", "chapter3", "early", "force2", "late", "leader", "mid", "new", "nolegion"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // The staged fixture is kept in a local because role below refers into it.
        const Json f = kqserver::stagedFixture(base(), c.stage);
        const Json& role = f["EnterGame"]["BaseInfo"];
        EXPECT_EQ(role["Level"], c.level);
        EXPECT_EQ(role["VipLevel"], c.vip);
        EXPECT_EQ(role["RoleName"].get<std::string>().empty(), !c.named);
        // A stage changes what the player has, not who he is: the PlayerId stays the fixture's
        // own.
        EXPECT_EQ(role["PlayerId"], base()["EnterGame"]["BaseInfo"]["PlayerId"]);
        // LegionId has to be present even without a legion: a missing key would come back as null,
        // which does not equal 0.
        EXPECT_EQ(at(f, {"EnterGame", "LegionId"}), c.legionId);
        // The id and the legion record must agree: with an id, Legion.Mine is an object; with 0 it
        // is null or absent.
        EXPECT_EQ(at(f, {"Legion", "Mine"}).is_object(), c.legionId != 0);
        EXPECT_EQ(sizeAt(f, {"Campaign", "Progress", "1"}), c.normalLevels);
        EXPECT_EQ(sizeAt(f, {"Campaign", "Progress", "2"}), c.eliteLevels);
    }
    // The late and leader roles lead their legions; the mid one is a plain member.
    EXPECT_EQ(kqserver::stagedFixture(base(), "late")["Legion"]["Mine"]["MyMemberInfo"]["LegionOffice"], 2);
    EXPECT_EQ(kqserver::stagedFixture(base(), "leader")["Legion"]["Mine"]["MyMemberInfo"]["LegionOffice"], 2);
    EXPECT_EQ(kqserver::stagedFixture(base(), "mid")["Legion"]["Mine"]["MyMemberInfo"]["LegionOffice"], 0);
    // Early is the fixture as it is, with its heroes' values those of the hero table.
    Json early = base();
    // The loop takes the heroes by reference, so settleHeroValues writes its results into early
    // itself.
    for (Json& hero : early["EnterGame"]["HeroList"]["HeroDataList"]) kqserver::settleHeroValues(hero);
    // Whole documents are compared, so a field added, dropped or changed anywhere on the way
    // through this stage shows up here.
    EXPECT_EQ(kqserver::stagedFixture(base(), "early"), early) << "early is the fixture as it is";
    // The new player's own heroes, all at its level: the one the city presents first, three more
    // and hero 1021, whom the equipment lesson arms.
    std::vector<long long> heroes;
    // Kept in a local for the rest of the test: the loops and the first task below read from it by
    // reference.
    const Json newPlayer = kqserver::stagedFixture(base(), "new");
    for (const Json& hero : newPlayer["EnterGame"]["HeroList"]["HeroDataList"]) {
        heroes.push_back(hero["TemplateId"].get<long long>());
        EXPECT_EQ(hero["Level"], 1);
    }
    // A vector keeps the order of the list, so hero 2015 has to come first and not merely be among
    // the five.
    EXPECT_EQ(heroes, (std::vector<long long>{2015, 1015, 2001, 2007, 1021}));
    // What its first lessons use: the iron sword, the experience items and the first main task,
    // done with its award waiting (the table's award); and what the decomposition lessons leave
    // it to break down, a green cloak, three level-1 red gems and twenty fragments of hero 2001, whom it owns.
    std::map<long long, long long> held;
    // Keyed by template, so the order of the bag does not matter to the comparison, while an item
    // too many or too few still fails it.
    for (const Json& e : newPlayer["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"]) held[e["TemplateId"]] = e["Count"];
    EXPECT_EQ(held, (std::map<long long, long long>{{1001001, 1}, {4004000, 5}, {4004001, 2}, {1004002, 1}, {3004001, 3}}));
    // Hero fragments lie in a list of their own beside the bag's items, so the map above does not
    // count them.
    EXPECT_EQ(newPlayer["EnterGame"]["BagInfo"]["HeroFragInfo"]["HeroFragList"],
              Json::parse(R"([{"TemplateId": 2001, "Count": 20}])"));
    const Json& first = newPlayer["Tasks"]["MainTask"]["MainTaskList"][0];
    EXPECT_EQ(first["TaskId"], 1100001);
    EXPECT_EQ(first["TaskState"], 1);
    EXPECT_EQ(first["AwardList"], Json::parse(R"([{"AwardType": 1, "AwardId": -1, "AwardCount": 2000},
                                                  {"AwardType": 6, "AwardId": 4004000, "AwardCount": 2}])"));
}

TEST(ServerStageTest, TheChapter3RoleStandsAtChapter3sFirstStageWithChapter1sStarBoxesWaitingAndItsSweepTickets) {
    // What the campaign's lessons meet: chapter 1's three boxes ready, stage 10003 and every
    // stage of chapters 1 and 2 (20015 too) won with three stars, so 30001 is the current one.
    const Json player = kqserver::stagedFixture(base(), "chapter3", 15);
    // The level given as third argument wins over the stage's own, which is 12 for chapter3.
    EXPECT_EQ(player["EnterGame"]["BaseInfo"]["Level"], 15);
    // The campaign is read through gameLevelInfo and not from Campaign.Progress, so the test also
    // covers the grouping of the levels by force.
    const Json info = kqserver::gameLevelInfo(player);
    std::map<long long, Json> forces;
    // Indexed by ForceId, so the checks below do not hang on the order of the records.
    for (const Json& force : info["ForceRecordList"]) forces[force["ForceId"].get<long long>()] = force;
    // Exactly two records: force 3 has none, as no level of it is won yet. The assertion also
    // guards the lookups below, since [] on a map would quietly add an empty record for a force
    // that is missing.
    ASSERT_EQ(forces.size(), 2u);
    for (long long f : {1, 2}) {
        SCOPED_TRACE(f);
        const Json& normal = forces[f]["ForceRecord"];
        ASSERT_EQ(normal["ForceLevelList"].size(), 15u);
        for (const Json& level : normal["ForceLevelList"]) EXPECT_EQ(level["ObtainStar"], 3) << level["LevelId"];
        // ObtainFlag is 0 while a box is not taken and 1 once its star count stands in
        // Campaign.StarAwardsTaken, as the test of the campaign records shows.
        for (const Json& box : normal["StarAwardList"]) EXPECT_EQ(box["ObtainFlag"], 0) << box["StarCount"];
    }
    // The loop over the boxes would pass on an empty list, so their number is checked as well.
    EXPECT_EQ(forces[1]["ForceRecord"]["StarAwardList"].size(), 3u);
    // Counts are added up over the bag's entries, so the tickets may lie in one stack or in
    // several.
    long long tickets = 0;
    for (const Json& e : player["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"])
        if (e["TemplateId"] == 9000001) tickets += e["Count"].get<long long>();
    EXPECT_EQ(tickets, 10);
}

TEST(ServerStageTest, TheNewPlayerAtALevelMeetsTheWorldAndTheArenaAsTheirGuidesLeadThere) {
    const Json player = kqserver::stagedFixture(base(), "new", 15);
    const Json& map = player["World"]["Map"];
    // OpenAreaInfo is a plain list of area numbers, and an area under fog is simply not in it. The
    // number is wrapped in Json so that find compares like with like.
    auto open = [&](int area) {
        const Json& list = map["OpenAreaInfo"];
        return std::find(list.begin(), list.end(), Json(area)) != list.end();
    };
    EXPECT_FALSE(open(16)) << "the resource node's area under fog, free to open";
    EXPECT_TRUE(open(32)) << "the city node's";
    EXPECT_TRUE(open(39)) << "the task node's";
    // The role starts without a city and without a running task, so both are still there for the
    // guides to lead to.
    EXPECT_EQ(map["OccupyCityInfo"]["OccupyCityListLen"], 0);
    EXPECT_EQ(map["TaskStateInfo"]["TaskStateListLen"], 0);
    // Points into player, which stays unchanged to the end of the test. It stays null if node 5001
    // offers no task.
    const Json* offered = nullptr;
    for (const Json& entry : map["FreeTaskInfo"]["FreeTaskList"])
        if (entry["NodeId"] == 5001) offered = &entry;
    // An assertion and not an expectation, because the next line follows the pointer.
    ASSERT_TRUE(offered);
    EXPECT_FALSE((*offered)["TaskIdInfo"].empty());
    // Shown says how many challengers the arena puts up, and the list of opponents must hold at
    // least that many to draw from.
    EXPECT_EQ(player["Arena"]["Shown"], 4) << "four challengers";
    EXPECT_GE(player["Arena"]["Opponents"].size(), 4u);
    // Set once an entry has both the id and the level, wherever in the list it stands; science
    // 1001 at another level does not count.
    bool academy = false;
    for (const Json& science : player["EnterGame"]["ScienceInfo"]["ScienceInfoList"])
        academy = academy || (science["ScienceId"] == 1001 && science["Level"] == 1);
    EXPECT_TRUE(academy) << "science 1001 at level 1";
}

// The new role at a level: through its opening and the first functions' lessons (to the training
// rooms' at 16) its heroes stay as they came; past it they stand at its level, no skill raised by
// it, and Trieu Van holds the points of the hour's training the skill lesson waits for.
TEST(ServerStageTest, TheNewRolesHeroesComeAlongWithItPastTheTrainingRoomsLesson) {
    // heroLevel is expected of all the role's heroes, zhaoYunPoints of hero 1021 alone.
    struct Case {
        int level;
        long long heroLevel;
        long long zhaoYunPoints;
    };
    // 16 and 17 are the two sides of the border: at 16 the heroes still stand at level 1, at 17
    // they stand at 17. The 23 shows that they follow the role's level and do not stop at the
    // border's.
    for (const Case c : {Case{4, 1, 0}, Case{16, 1, 0}, Case{17, 17, 20}, Case{23, 23, 20}}) {
        const Json player = kqserver::stagedFixture(base(), "new", c.level);
        const Json& heroes = player["EnterGame"]["HeroList"]["HeroDataList"];
        // Without a hero the loop below would check nothing and pass.
        ASSERT_FALSE(heroes.empty());
        for (const Json& hero : heroes) {
            const long long id = hero["TemplateId"];
            EXPECT_EQ(hero["Level"], c.heroLevel) << "level " << c.level << ", hero " << id;
            // The 20 points belong to hero 1021 once the border is passed; the other heroes must
            // stay at 0 on both sides of it.
            EXPECT_EQ(hero["SkillPoint"], id == 1021 ? c.zhaoYunPoints : 0) << "level " << c.level << ", hero " << id;
            // Two truths are compared, so this checks both ways: a hero raised above level 1 has a
            // fight value over 160, and one left at level 1 has 160 or less. A level raised
            // without its values settled anew would fail.
            EXPECT_EQ(hero["FightValue"] > 160, c.heroLevel > 1) << "level " << c.level << ", hero " << id;
            if (id == 1021) {
                // Raising the hero must not raise this skill, or the lesson would have nothing
                // left to teach.
                EXPECT_EQ(hero["Skill2Level"], 0) << "the skill lesson's own skill not learnt yet, level " << c.level;
                EXPECT_GT(hero["HP"].get<long long>(), 0);
            }
        }
    }
    // The early role played at another level keeps its heroes' own levels, none above the role.
    const Json early = kqserver::stagedFixture(base(), "early", 18);
    // Strictly below 18: a hero lifted to the role's level, as happens to the new role's past 16,
    // would fail here.
    for (const Json& hero : early["EnterGame"]["HeroList"]["HeroDataList"]) EXPECT_LT(hero["Level"], 18) << hero["TemplateId"];
}

// A list of [type, id, count] triples somewhere in the record: its path, or "".
std::string tripleList(const Json& v, const std::string& path) {
    // Empty arrays are left out, since "all entries are triples" holds for them without a single
    // entry and would report each empty list.
    if (v.is_array() && !v.empty()) {
        // All the entries must be triples of integers: [[1, -1, 2000]] is reported, while a list
        // of objects with AwardType, AwardId and AwardCount is not and is searched further.
        bool triples = true;
        for (const Json& e : v)
            triples = triples && e.is_array() && e.size() == 3 && e[0].is_number_integer() && e[1].is_number_integer() &&
                      e[2].is_number_integer();
        if (triples) return path;
    }
    // The search goes depth first and stops at the first find. A list inside a mail would be
    // reported as /Mails/MailList/0/ExtraAwardList, with array positions as path steps.
    if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i)
            if (std::string p = tripleList(v[i], path + "/" + std::to_string(i)); !p.empty()) return p;
    if (v.is_object())
        for (const auto& [k, e] : v.items())
            if (std::string p = tripleList(e, path + "/" + k); !p.empty()) return p;
    // "" means nothing was found. A triple list at the very root would give "" too, so the search
    // is meant to start from an object, as the test below does.
    return "";
}

TEST(ServerStageTest, EveryAwardListOfEveryStageIsInTheWireForm) {
    for (const std::string& stage : kqserver::stageNames()) {
        const Json f = kqserver::stagedFixture(base(), stage);
        // Compared with "" and not just tested for emptiness, so that a failure prints the path of
        // the list that is still in triples.
        EXPECT_EQ(tripleList(f, ""), "") << stage;
    }
    // The search above shows that no triples are left; this one award shows the form that takes
    // their place, an object with three named fields.
    const Json mail = kqserver::stagedFixture(base(), "mid")["Mails"]["MailList"][0]["ExtraAwardList"][0];
    EXPECT_EQ(mail, (Json{{"AwardType", 2}, {"AwardId", -1}, {"AwardCount", 200}}));
}

// Every record that names a player (a profile, a ranking's row, a legion's member, an
// expedition rival, a world holder) at the stage and across the stages.
void playerNames(const Json& node, const std::string& where, std::map<long long, std::map<std::string, std::string>>& names) {
    // names goes from player id to the names found for him, and from each name to the place where
    // it was first seen. It is filled by reference, so calls over several stages gather in one
    // map.
    if (node.is_object()) {
        const auto id = node.find("PlayerId");
        const auto name = node.find("RoleName");
        // An empty name is passed over: the new role has none yet, and it would otherwise count as
        // a second name of the same player.
        if (id != node.end() && name != node.end() && id->is_number_integer() && name->is_string() && !name->get<std::string>().empty())
            names[id->get<long long>()].emplace(name->get<std::string>(), where);
        // where is set at the first level only and handed down unchanged, so a name deep in the
        // legion's data is reported under "Legion". A record that names a player is searched
        // further too, for others nested in it.
        for (const auto& [key, value] : node.items()) playerNames(value, where.empty() ? key : where, names);
    } else if (node.is_array()) {
        // The entries of an array keep the place they were called with, as a position would not
        // help to find the name.
        for (const Json& value : node) playerNames(value, where, names);
    }
}

TEST(ServerStageTest, APlayerIsOnePersonWhereverTheStagesNameHimAndTwoPlayersNeverShareAName) {
    // The player himself is left out: his name is the one he chose at entering.
    const long long self = base()["EnterGame"]["BaseInfo"]["PlayerId"].get<long long>();
    std::map<long long, std::map<std::string, std::string>> names;
    // The stages share one map, and that is what lets the checks see a player who is named one way
    // at one stage and another way at the next.
    for (const std::string& stage : kqserver::stageNames()) playerNames(kqserver::stagedFixture(base(), stage), "", names);
    // From a name to the first player found with it, the opposite direction of names.
    std::map<std::string, long long> owner;
    for (const auto& [id, held] : names) {
        if (id == self) continue;
        std::string all;
        for (const auto& [name, where] : held) all += " " + name + " (" + where + ")";
        // More than one entry means one id under several names; the message lists them with their
        // places.
        EXPECT_EQ(held.size(), 1u) << "player " << id << " is named" << all;
        for (const auto& [name, where] : held) {
            // emplace leaves an entry that exists alone and returns it with fresh false. So if
            // players 5 and 6 both bore one name, 5 would own it and the check for 6 would find 5
            // in at->second and fail.
            const auto [at, fresh] = owner.emplace(name, id);
            EXPECT_TRUE(fresh || at->second == id) << name << " names players " << at->second << " and " << id;
        }
    }
}

TEST(ServerStageTest, EveryStagesWorldNamesOnlyNodesOfTheWorldTable) {
    // A node the table lacks has no marker on the map: the late role's own city once stood
    // under such an id, and its icon and name plate answered no tap.
    const kqserver::TableRows& nodes = kqserver::readTable("config/world_node.csv");
    // Each pair is a holder under World.Map and the list inside it; the entries of these lists
    // name their node by NodeId.
    const std::pair<const char*, const char*> lists[] = {{"OccupyResInfo", "OccupyResList"}, {"NpcResInfo", "NpcResList"},
                                                         {"PlayerResInfo", "PlayerResList"}, {"OccupyCityInfo", "OccupyCityList"},
                                                         {"PlayerCityInfo", "PlayerCityList"}, {"FreeTaskInfo", "FreeTaskList"}};
    for (const std::string& stage : kqserver::stageNames()) {
        SCOPED_TRACE(stage);
        const Json f = kqserver::stagedFixture(base(), stage);
        // at() returns a copy, and binding it to a const reference keeps it alive for the rest of
        // the loop's body.
        const Json& map = at(f, {"World", "Map"});
        // A stage without one of the lists gets null from at(), and a loop over a JSON null runs
        // zero times, so absence is no failure here.
        for (const auto& [holder, list] : lists)
            for (const Json& entry : at(map, {holder, list}))
                EXPECT_TRUE(nodes.count(entry.value("NodeId", 0LL))) << holder << "." << list << " names node " << entry["NodeId"];
        // The event stands at one node and not in a list. Where the stage has no event, at() gives
        // null and the check is skipped.
        if (const Json& event = at(map, {"BgzEventInfo", "NodeId"}); !event.is_null())
            EXPECT_TRUE(nodes.count(event.get<long long>())) << "the expedition event names node " << event;
    }
    // The late role holds Hứa Xương (3002) as its own city.
    const Json late = kqserver::stagedFixture(base(), "late");
    // at(0) throws if the list is empty, which fails the test, where [0] on a const array would
    // read past its end.
    EXPECT_EQ(at(late, {"World", "Map", "OccupyCityInfo", "OccupyCityList"}).at(0)["NodeId"], 3002);
}

TEST(ServerStageTest, EveryLegionAStageHoldsHasALogOfItsMembersActs) {
    // The legion hall's log tab showed nothing at the mid and late stages.
    for (const std::string& stage : kqserver::stageNames()) {
        SCOPED_TRACE(stage);
        const Json mine = at(kqserver::stagedFixture(base(), stage), {"Legion", "Mine"});
        // Stages without a legion hold no object here and have no log to check.
        if (!mine.is_object()) continue;
        const Json log = at(mine, {"LogList"});
        ASSERT_TRUE(log.is_array());
        EXPECT_FALSE(log.empty()) << "a legion without a history";
        // The length is sent beside the list, so the two have to be kept in step whenever an entry
        // is added.
        EXPECT_EQ(at(mine, {"LogListLen"}), log.size());
        // Each entry an act of a kind the hall tells, by someone.
        for (const Json& entry : log) {
            // The default 0 lies outside 1 to 7, so an entry without an OpType fails as one of an
            // unknown kind does.
            EXPECT_TRUE(entry.value("OpType", 0) >= 1 && entry.value("OpType", 0) <= 7) << entry.dump();
            EXPECT_FALSE(entry.value("RoleName", std::string()).empty()) << entry.dump();
        }
    }
}

TEST(ServerStageTest, ARoleLevelSetsTheRoleAndKeepsItsHeroesAtOrBelowIt) {
    // The mid role stands at 30 by itself, so 18 lowers it, and heroes above 18 have to come down
    // with it.
    const Json f = kqserver::stagedFixture(base(), "mid", 18);
    EXPECT_EQ(f["EnterGame"]["BaseInfo"]["Level"], 18);
    EXPECT_EQ(f["EnterGame"]["BaseInfo"]["Exp"], 0);
    for (const Json& hero : f["EnterGame"]["HeroList"]["HeroDataList"]) EXPECT_LE(hero["Level"].get<int>(), 18);
    // The member's record in the legion carries the role's level a second time and must follow it.
    EXPECT_EQ(f["Legion"]["Mine"]["MyMemberInfo"]["Level"], 18);
    // A JSON null compares equal to nullptr; setting a level does not give the early role a
    // legion.
    EXPECT_EQ(kqserver::stagedFixture(base(), "early", 18)["Legion"]["Mine"], nullptr) << "no legion is made";
}

TEST(ServerStageTest, WhatTheTablesLackIsRefusedWithItsNameAndTable) {
    // patch is laid over the fixture before staging, and said is a part of the refusal's text that
    // names the thing refused and, where one is at fault, its table.
    struct Case {
        const char* what;
        Json patch;
        const char* said;
    };
    // A merge patch joins objects key by key but replaces arrays whole. The hero case therefore
    // leaves the unknown hero alone in the list, while the level case adds 190001 beside the
    // campaign's other levels.
    const Case cases[] = {
        {"hero", Json::parse(R"({"EnterGame":{"HeroList":{"HeroDataList":[{"TemplateId":9999,"Level":1}]}}})"),
         "the hero template 9999, which config/hero.csv"},
        {"worn item",
         Json::parse(R"({"EnterGame":{"HeroList":{"HeroDataList":[{"TemplateId":1001,"Level":1,
                        "EquipData":{"EquipDatas":[{"ItemId":1,"TemplateId":1001999}]}}]}}})"),
         "the item 1001999, which config/item.csv"},
        {"bag item",
         Json::parse(R"({"EnterGame":{"BagInfo":{"BagItemInfo":{"BagEquipList":[{"ItemId":1,"TemplateId":42}]}}}})"),
         "the item 42, which config/item.csv"},
        {"level", Json::parse(R"({"Campaign":{"Progress":{"1":{"190001":{"LevelId":190001,"ObtainStar":3}}}}})"),
         "the campaign level 190001, which config/force/force_set.csv"},
        {"role level", Json::parse(R"({"EnterGame":{"BaseInfo":{"Level":500}}})"), "the role level 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, or the patch of one case would still be refused in the next.
        Json fixture = base();
        fixture.merge_patch(c.patch);
        try {
            kqserver::stagedFixture(fixture, "early");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test through gtest.
            ADD_FAILURE() << "served";
        } catch (const StageRefusal& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
    // A stage name the server does not know is refused in the same way as an entry missing from a
    // table.
    EXPECT_THROW(kqserver::stagedFixture(base(), "endgame"), StageRefusal);
    // 0 is not a way to say "the stage's own level"; for that the argument is left out, as in the
    // calls above.
    EXPECT_THROW(kqserver::stagedFixture(base(), "early", 0), StageRefusal);
    // The border is tested from both sides: one past the highest level is refused, the highest
    // itself is served.
    EXPECT_THROW(kqserver::stagedFixture(base(), "early", kqserver::maxRoleLevel() + 1), StageRefusal);
    EXPECT_NO_THROW(kqserver::stagedFixture(base(), "early", kqserver::maxRoleLevel()));
}

TEST(ServerStageTest, TheCampaignRecordsCarryEveryLevelPlayedPerForceAndMode) {
    Json f = kqserver::stagedFixture(base(), "mid");
    // The key is mode and force, so "1:2" is the normal mode of force 2, and the values are the
    // star counts of the boxes taken. It is set before gameLevelInfo is called, which derives the
    // flags from it.
    f["Campaign"]["StarAwardsTaken"]["1:2"] = Json::array({5, 10});
    const Json info = kqserver::gameLevelInfo(f);
    ASSERT_EQ(info["ForceRecordList"].size(), 3u);
    const Json& second = info["ForceRecordList"][1];
    EXPECT_EQ(second["ForceId"], 2);
    EXPECT_EQ(second["ForceRecord"]["ForceLevelList"].size(), 15u);  // force 2 won whole
    EXPECT_EQ(second["EliteForceRecord"]["ForceLevelList"].size(), 5u);
    // A mode without a level played has no record at all, not an empty one.
    EXPECT_FALSE(second.contains("NightmareForceRecord"));
    const Json& boxes = second["ForceRecord"]["StarAwardList"];
    ASSERT_EQ(boxes.size(), 3u);
    // 5 is among the counts taken above, so its flag is 1; 15 is not, so the last box keeps 0.
    EXPECT_EQ(boxes[0], (Json{{"StarCount", 5}, {"ObtainFlag", 1}}));
    EXPECT_EQ(boxes[2], (Json{{"StarCount", 15}, {"ObtainFlag", 0}}));
    // With nothing played the list is an empty array and not null.
    EXPECT_EQ(kqserver::gameLevelInfo(kqserver::stagedFixture(base(), "new"))["ForceRecordList"], Json::array());
}

// ---- the clock ------------------------------------------------------------------------------

// The clock as a run without a named start has it: the machine's.
class ServerClockTest : public ::testing::Test {
protected:
    // The order matters: reset reads the start variable, so the variable has to be gone before the
    // shared clock is reset. Its value is kept first for TearDown.
    void SetUp() override {
        if (const char* start = std::getenv(ServerClock::kStartVariable)) m_start = start;
        unsetenv(ServerClock::kStartVariable);
        ServerClock::shared().reset();
    }
    // The clock is one object shared by the whole process. It is released because a test may have
    // held it, and it is reset last, after the variable has its value back, since reset reads it.
    void TearDown() override {
        if (m_start) setenv(ServerClock::kStartVariable, m_start->c_str(), 1);
        ServerClock::shared().release();
        ServerClock::shared().reset();
    }
    // The start named for the run, or nullopt if there was none; an optional keeps that apart from
    // a variable set to an empty text.
    std::optional<std::string> m_start;
};

// A run that names its start reads it at every reset and runs on from there; a start of another
// form leaves the machine's clock.
TEST_F(ServerClockTest, ANamedStartIsWhereEveryResetPutsTheClock) {
    ServerClock& clock = ServerClock::shared();
    setenv(ServerClock::kStartVariable, "2027-01-05 12:00:00", 1);
    // Moved a week away first, so that the checks below can tell a reset that works from one that
    // does nothing.
    clock.moveBy(7 * 86400);
    clock.reset();
    // The clock runs on while the test does, hence two seconds of leeway instead of equality.
    EXPECT_NEAR(clock.gameNow(), *ServerClock::parseGameTime("2027-01-05 12:00:00"), 2);
    // The reset takes the day of the server back to 1 as well, after the seven days' move.
    EXPECT_EQ(clock.openServDay(), 1);
    // The T between date and time is not the game's form, so this start is passed over and the
    // reset falls back to the machine's clock.
    setenv(ServerClock::kStartVariable, "2027-01-05T12:00:00", 1);
    clock.reset();
    const long long machine =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(clock.utcNow(), machine, 2);
}

TEST_F(ServerClockTest, TheGameTimeIsReadInItsOwnFormOnly) {
    struct Case {
        const char* text;
        // nullopt marks a text that must be refused.
        std::optional<long long> seconds;
    };
    // The seconds count the wall time as written, without a zone: 11:30 on 2027-01-05 is
    // 1799107200 for the day plus 41400 for the hours. 2028 is a leap year and has a 29 February,
    // 2027 has none. A one-digit month, hour 24 and an empty text are refused.
    const Case cases[] = {
        {"1970-01-01 00:00:00", 0},
        {"2027-01-05 11:30:00", 1799148600},
        {"2028-02-29 23:59:59", 1835481599},
        {"2027-02-29 00:00:00", std::nullopt},
        {"2027-01-05 24:00:00", std::nullopt},
        {"2027-1-05 11:30:00", std::nullopt},
        {"2027-01-05T11:30:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Two optionals are compared, so a refusal matches nullopt and no value has to be unpacked
        // first.
        EXPECT_EQ(ServerClock::parseGameTime(c.text), c.seconds);
        if (c.seconds) {
            // Back through the formatter the same text must appear, so the two functions stay each
            // other's inverse.
            EXPECT_EQ(ServerClock::formatGameTime(*c.seconds), c.text);
        }
    }
}

TEST_F(ServerClockTest, SetOrMovedTheClockRunsOnInTheGamesZoneWithItsDayOfTheServer) {
    ServerClock& clock = ServerClock::shared();
    clock.setGame(*ServerClock::parseGameTime("2027-01-05 11:30:00"));
    // Day 3 belongs to the date just set; the count goes on from it at each midnight of the game.
    clock.setOpenDay(3);
    EXPECT_NEAR(clock.gameNow(), 1799148600, 2);
    EXPECT_EQ(clock.utcNow(), clock.gameNow() - kqserver::kTimeDelt);
    // secondsNow gives the game's time, not UTC; the two differ by kTimeDelt.
    EXPECT_EQ(kqserver::secondsNow(), clock.gameNow());
    EXPECT_EQ(clock.hourOfDay(), 11);
    EXPECT_EQ(clock.openServDay(), 3);
    // 11:30 and 13 hours make 00:30 of the next day, so the hour reads 0 and day 3 becomes day 4.
    clock.moveBy(13 * 3600);  // past the game's midnight
    EXPECT_EQ(clock.hourOfDay(), 0);
    EXPECT_EQ(clock.openServDay(), 4);
}

// A test holds the clock to compare the times an answer carries: the machine's seconds turning
// over between the setting and the reading change nothing, and only setting, moving or
// resetting it steps it; released, it runs on from there.
TEST_F(ServerClockTest, HeldTheClockStandsStillWhileOnlyTheTestStepsItAndReleasedRunsOn) {
    ServerClock& clock = ServerClock::shared();
    // Reads the machine's clock directly, past ServerClock, as the measure that time really went
    // by.
    const auto machineSecond = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    // Held before it is set, so that the time set can be compared exactly and without leeway.
    clock.hold();
    clock.setGame(*ServerClock::parseGameTime("2027-01-05 11:30:00"));
    EXPECT_EQ(clock.gameNow(), 1799148600);
    // Waits until the machine's second has changed, at most about a second. A clock still running
    // would then show a later time in the check below.
    for (const long long before = machineSecond(); machineSecond() == before;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ServerClock::formatGameTime(clock.gameNow()), "2027-01-05 11:30:00") << "the machine's next second";
    // A held clock still takes a move: 11:30:00 and 90 seconds are 11:31:30.
    clock.moveBy(90);
    EXPECT_EQ(ServerClock::formatGameTime(kqserver::secondsNow()), "2027-01-05 11:31:30");
    clock.setGame(*ServerClock::parseGameTime("2027-01-06 05:00:05"));
    EXPECT_EQ(clock.hourOfDay(), 5);
    EXPECT_EQ(clock.utcNow(), 1799211605 - kqserver::kTimeDelt);
    // A reset while held puts the clock at the machine's time but does not let it run; that takes
    // the release below.
    clock.reset();
    const long long reset = clock.utcNow();
    EXPECT_NEAR(reset, machineSecond(), 2) << "the machine's clock";
    clock.release();
    // Waits for one more turn of the machine's second after the release, so the clock must have
    // gone at least one past the value read at the reset.
    for (const long long before = machineSecond(); machineSecond() == before;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GT(clock.utcNow(), reset) << "running on";
}

TEST_F(ServerClockTest, TheEnterGameAnswerCarriesTheServerTimeAndDay) {
    kqserver::GameServer::Options options;
    // parseGameTime's optional is handed on as it is; the start of the server puts the shared
    // clock there.
    options.clockAt = ServerClock::parseGameTime("2027-01-05 11:30:00");
    options.openDay = 9;
    // Held before the server starts, so the time in the answer equals the one set however long the
    // start takes.
    ServerClock::shared().hold();
    kqserver::GameServer server(options);
    server.start();
    // The state is asked directly and not over a connection: answerHttp gives the whole envelope,
    // with the payload under Msg.RetData.
    kqserver::PlayerState state(server.player());
    const Json answer = state.answerHttp(MSG_ID::Enter_Game_Req, Json::object(), {});
    const Json& env = answer["Msg"]["RetData"]["GameEnvInfo"];
    EXPECT_EQ(env["ServTime"], 1799148600);
    EXPECT_EQ(env["OpenServDay"], 9);
    server.stop();
}

TEST_F(ServerClockTest, TheMealHoursAreTheGamesWhateverTheHostsZone) {
    // A host whose own hour is far from the game's.
    const char* before = std::getenv("TZ");
    // Copied, because the setenv that follows may change or free the text getenv points to.
    const std::string kept = before ? before : "";
    ::setenv("TZ", "America/New_York", 1);
    ::tzset();
    Json fixture = base();
    // One meal, from 18 to 20 o'clock and not yet taken, in place of whatever the fixture lists.
    fixture["Welfare"]["MeiShiInfo"]["MeiShiList"] = Json::parse(R"([{"ObtainState": 0, "StartTime": 18, "EndTime": 20}])");
    struct Case {
        const char* at;
        bool served;
    };
    // Half a minute before the meal opens, and half an hour into it.
    for (const Case& c : {Case{"2027-01-05 17:59:30", false}, Case{"2027-01-05 18:30:00", true}}) {
        SCOPED_TRACE(c.at);
        ServerClock::shared().setGame(*ServerClock::parseGameTime(c.at));
        // A new state for each case, so that the first request leaves nothing behind for the
        // second.
        kqserver::PlayerState state(fixture);
        const Json answer = state.answerHttp(MSG_ID::MeiShi_Req, Json::object(), {});
        // A refusal is told by an answer under another message id, so the id alone decides whether
        // the meal was served.
        EXPECT_EQ(answer["Header"]["MsgID"] == MSG_ID::MeiShi_Ack, c.served) << answer.dump();
    }
    // The zone belongs to the whole process and would reach later tests. The checks above are
    // expectations and not assertions, so a failed one still gets here; tzset makes the C library
    // read the variable again.
    if (before) ::setenv("TZ", kept.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

// ---- roles kept per account ------------------------------------------------------------------

class RoleStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random name keeps runs side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("kq-roles-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so trouble in clearing up does not fail
        // the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The root of one test's files; the tests that start a server put its accounts file here and
    // find the roles under roles/<stage>.
    fs::path dir;
};

TEST_F(RoleStoreTest, ARoleIsKeptPerAccountAndStageAndAFreshStartForgetsIt) {
    Json role = base();
    // The name makes the role differ from the plain fixture, so a load that gave the fixture back
    // would be noticed.
    role["EnterGame"]["BaseInfo"]["RoleName"] = "Khổng Minh";
    {
        // The arguments are the data folder, the stage and whether the start is fresh. The block
        // ends this store's life, so what is loaded after it must come from the disk.
        kqserver::RoleStore store(dir.string(), "mid", false);
        store.save("10001", role);
        EXPECT_EQ(store.load("10001"), role);
        EXPECT_EQ(store.load("10002"), std::nullopt);
        struct stat st{};
        ASSERT_EQ(::stat((dir / "roles" / "mid" / "10001.json").c_str(), &st), 0);
        // The mask takes off the file type bits that st_mode carries beside the permissions.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat((dir / "roles" / "mid").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    EXPECT_EQ(kqserver::RoleStore(dir.string(), "mid", false).load("10001"), role) << "kept across runs";
    EXPECT_EQ(kqserver::RoleStore(dir.string(), "late", false).load("10001"), std::nullopt) << "per stage";
    // The fresh store comes last, since what it forgets could otherwise no longer be found by the
    // checks above.
    EXPECT_EQ(kqserver::RoleStore(dir.string(), "mid", true).load("10001"), std::nullopt) << "fresh";
}

// The data folder holds the accounts and every role: whether the server makes it or finds it
// open to others (as earlier starts left it), it is its owner's alone once the server started.
TEST_F(RoleStoreTest, TheDataFolderIsItsOwnersAloneWhetherMadeOrFoundOpen) {
    // A folder below the test's own, because SetUp has already made dir and the first case needs
    // one that does not exist.
    const fs::path data = dir / "kq-server";
    struct Case {
        const char* what;
        int modeBefore;  // -1: not there
    };
    const Case cases[] = {{"made by the server", -1}, {"found 0755", 0755}, {"found 0775", 0775}, {"found 0700", 0700}};
    for (const Case& c : cases) {
        // Cleared for each case, so that neither the folders nor the modes of the case before
        // remain.
        fs::remove_all(data);
        if (c.modeBefore >= 0) {
            // The modes are set by chmod afterwards, since those of newly made folders are cut by
            // the umask and a 0775 might never come about.
            fs::create_directories(data / "roles");
            ::chmod((data / "roles").c_str(), static_cast<mode_t>(c.modeBefore));
            ::chmod(data.c_str(), static_cast<mode_t>(c.modeBefore));
        }
        // Making the store is enough: the folders are checked without a save or a load in between.
        // The stage's folder is new in all four cases.
        kqserver::RoleStore store(data.string(), "mid", false);
        for (const fs::path& folder : {data, data / "roles", data / "roles" / "mid"}) {
            struct stat st{};
            ASSERT_EQ(::stat(folder.c_str(), &st), 0) << c.what << ": " << folder;
            EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what << ": " << folder;
        }
    }
}

TEST_F(RoleStoreTest, OnlyAWholeNumberNamesAnAccountsFile) {
    struct Case {
        Json id;
        const char* key;
    };
    // A number and its text give the same key, and leading zeros fall away. A sign, a space, a
    // fraction, null or a path gives the empty key, and so does 99999999999999999999, which is
    // beyond 64 bits.
    const Case cases[] = {{10001, "10001"}, {"10001", "10001"}, {"010001", "10001"}, {"../../etc/x", ""}, {-5, ""},
                          {1.5, ""},        {nullptr, ""},     {"+10001", ""},       {" 10001", ""},     {"-0", ""},
                          {"99999999999999999999", ""}};
    for (const Case& c : cases) EXPECT_EQ(kqserver::RoleStore::accountKey(Json{{"AccountId", c.id}}), c.key) << c.id;
    kqserver::RoleStore store(dir.string(), "early", false);
    // The save passes without an exception and writes nothing. Taken as a file name, this id would
    // have led from roles/early up to roles/escape.json, which is the place checked next.
    store.save("../escape", base());
    EXPECT_FALSE(fs::exists(dir / "roles" / "escape.json"));
    EXPECT_EQ(store.load("../escape"), std::nullopt);
}

// An account's id has one form, its number: entered with its id as text with a leading zero,
// the account plays its one role, in its one session and its one file.
TEST_F(RoleStoreTest, AnAccountPlaysOneRoleWhateverTheTextOfItsId) {
    kqserver::GameServer::Options options;
    // The roles are kept in a folder named roles beside the accounts file, which is where the end
    // of this test looks.
    options.accountsPath = (dir / "accounts.json").string();
    kqserver::GameServer server(options);
    server.start();
    const Json guest = server.quickPlayAccount();
    const long long id = guest["AccountId"].get<long long>();
    TextClient first{server};
    const Json entered = first.enterAs(guest["Account"], guest["Pass"]);
    // The new name marks this role, so the second entering can be told from one that was given a
    // new role.
    ASSERT_EQ(first.ask(MSG_ID::PlayerNameChange_Req, Json{{"NewPlayerName", "Khổng Minh"}})["Ret"], 0);
    TextClient second{server};
    // Login and entering are sent one by one here instead of through enterAs, so that the account
    // id can be given as text. The token is the account and its password with a semicolon between
    // them.
    const Json login = second.ask(MSG_ID::LS_Login_Req, Json{{"TokenType", 100322},
                                                            {"Token", guest["Account"].get<std::string>() + ";" +
                                                                          guest["Pass"].get<std::string>()}});
    // The same id with a zero before it; the account and ticket are those the login just gave.
    const Json again = second.ask(MSG_ID::Enter_Game_Req, Json{{"AccountId", "0" + std::to_string(id)},
                                                               {"Account", login["Account"]},
                                                               {"Ticket", login["Ticket"]},
                                                               {"ServerId", 1}});
    ASSERT_EQ(again["Ret"], 0) << again.dump();
    EXPECT_EQ(again["RetData"]["BaseInfo"]["RoleName"], "Khổng Minh") << "the role the account plays";
    EXPECT_EQ(again["RetData"]["BaseInfo"]["PlayerId"], entered["RetData"]["BaseInfo"]["PlayerId"]);
    // The second entering took over the account's one session, so the first client is no longer
    // logged in.
    EXPECT_EQ(first.answer(MSG_ID::DailyRefresh_Req, Json::object())["Msg"]["RetCode"], EErrorCode_NoLogin)
        << "the account's earlier session ended";
    std::vector<std::string> files;
    for (const auto& f : fs::directory_iterator(dir / "roles" / "early")) files.push_back(f.path().filename().string());
    // One file, named by the plain number: an id kept as its text would have left a second one
    // with the leading zero.
    EXPECT_EQ(files, std::vector<std::string>{std::to_string(id) + ".json"});
    server.stop();
}

// A kept role that cannot be read still holds the player's progress: it is set aside, named in
// the log with the file it was, and the role the account starts again with writes over nothing.
TEST_F(RoleStoreTest, ADamagedRoleIsSetAsideAndNeverWrittenOver) {
    kqserver::GameServer::Options options;
    options.stage = "mid";
    options.accountsPath = (dir / "accounts.json").string();
    kqserver::GameServer server(options);
    server.start();
    const Json guest = server.quickPlayAccount();
    // The id is a number in the JSON, so dump gives its bare digits without quotes.
    const fs::path kept = dir / "roles" / "mid" / (guest["AccountId"].dump() + ".json");
    // Two damages in the same second: each is set aside under a name of its own.
    const std::string damages[] = {R"({"EnterGame": {"BaseInfo": {"RoleName": "Khổng)", "[1, 2"};
    // The files set aside in earlier rounds, needed to find out which one is new.
    std::vector<fs::path> asides;
    for (const std::string& damaged : damages) {
        SCOPED_TRACE(damaged);
        // Stopped before the file is damaged and started after it, so that the role is read from
        // the disk and not taken from a running session.
        server.stop();
        // The stream is a temporary and closes at the end of the statement, so the text is on the
        // disk before the server starts.
        std::ofstream(kept, std::ios::trunc) << damaged;
        server.start();
        // The capture spans the entering, because that is when the account's role is read and the
        // damage is found and logged.
        testing::internal::CaptureStderr();
        const Json entered = TextClient{server}.enterAs(guest["Account"], guest["Pass"]);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(entered["Ret"], 0) << entered.dump();
        // Collects the names of the form <id>.json.<something>.damaged, so the role file itself
        // and other accounts' files stay out.
        std::vector<fs::path> now;
        for (const auto& f : fs::directory_iterator(kept.parent_path()))
            if (f.path().filename().string().starts_with(kept.filename().string() + ".") &&
                f.path().extension() == ".damaged")
                now.push_back(f.path());
        // One more than before: had the second damage been set aside under the first one's name,
        // the number would have stayed the same. With one more file there is also sure to be a new
        // one for the search below to find.
        ASSERT_EQ(now.size(), asides.size() + 1) << log;
        const fs::path aside = *std::find_if(now.begin(), now.end(), [&](const fs::path& p) {
            return std::find(asides.begin(), asides.end(), p) == asides.end();
        });
        std::ifstream in(aside, std::ios::binary);
        // Compared byte for byte, as the player's progress may still be rescued from the text as
        // it was.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "set aside as it was";
        EXPECT_NE(log.find(kept.string()), std::string::npos) << log;
        EXPECT_NE(log.find(aside.string()), std::string::npos) << log;
        // With exceptions turned off, a text that does not parse gives a discarded value, which is
        // not an object, so the check below fails instead of the parse throwing.
        const Json role = Json::parse(std::ifstream(kept), nullptr, false);
        EXPECT_TRUE(role.is_object() && role.contains("EnterGame")) << "the role played now is kept anew";
        asides = now;
    }
    server.stop();
}

TEST_F(RoleStoreTest, WhatAnAccountChangesIsKeptForItAcrossRunsAndAFreshStartForgetsIt) {
    kqserver::GameServer::Options options;
    options.stage = "mid";
    options.accountsPath = (dir / "accounts.json").string();
    const std::string stageName = kqserver::stagedFixture(base(), "mid")["EnterGame"]["BaseInfo"]["RoleName"];
    // Declared outside the blocks, because the accounts made with the first server enter again at
    // the second and the third.
    Json first, second;
    {
        kqserver::GameServer server(options);
        server.start();
        first = server.quickPlayAccount();
        second = server.quickPlayAccount();
        // Two clients connected at once, each with its own account, so a role shared by the server
        // would show in the names.
        TextClient a{server}, b{server};
        ASSERT_EQ(a.enterAs(first["Account"], first["Pass"])["RetData"]["BaseInfo"]["RoleName"], stageName);
        EXPECT_EQ(b.enterAs(second["Account"], second["Pass"])["RetData"]["BaseInfo"]["RoleName"], stageName)
            << "another account plays a role of its own";
        const Json renamed = a.ask(MSG_ID::PlayerNameChange_Req, Json{{"NewPlayerName", "Khổng Minh"}});
        ASSERT_EQ(renamed["Ret"], 0) << renamed.dump();
        // A new client enters with the same account: the name has to come with the account and not
        // with the connection that changed it.
        EXPECT_EQ(TextClient{server}.enterAs(first["Account"], first["Pass"])["RetData"]["BaseInfo"]["RoleName"],
                  "Khổng Minh");
        EXPECT_EQ(TextClient{server}.enterAs(second["Account"], second["Pass"])["RetData"]["BaseInfo"]["RoleName"],
                  stageName);
        server.stop();
    }
    // What is kept holds no ticket of the run.
    for (const auto& kept : fs::recursive_directory_iterator(dir / "roles")) {
        // The walk also yields the stage folders, which cannot be parsed.
        if (!kept.is_regular_file()) continue;
        const Json role = Json::parse(std::ifstream(kept.path()), nullptr, false);
        // Session and ticket belong to one run of the server; the kept role must come without
        // them, since a later run gives out its own.
        EXPECT_FALSE(role.contains("Session")) << kept.path();
        EXPECT_FALSE(role["EnterGame"].contains("Ticket")) << kept.path();
    }
    {
        // A new server with the same options has just the files to go by.
        kqserver::GameServer server(options);
        server.start();
        EXPECT_EQ(TextClient{server}.enterAs(first["Account"], first["Pass"])["RetData"]["BaseInfo"]["RoleName"],
                  "Khổng Minh")
            << "kept across runs";
        server.stop();
    }
    // Set last, because a fresh start forgets the roles the run before had to find.
    options.fresh = true;
    kqserver::GameServer server(options);
    server.start();
    EXPECT_EQ(TextClient{server}.enterAs(first["Account"], first["Pass"])["RetData"]["BaseInfo"]["RoleName"], stageName)
        << "fresh";
    server.stop();
}

}  // namespace
