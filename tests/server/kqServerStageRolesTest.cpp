// Every stage's role as a whole game state: what its records say agrees with its level, its
// legion, its buildings, the shipped tables and the stand-in's clock, in the answers the client
// reads.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerStage.hpp"
#include "tests/support/HeldServerClock.hpp"

namespace {

// The records read here are not const: a member a record lacks then reads as null and fails its
// check, where a fixed record's missing member would stop the program.
using kqserver::Json;
using kqserver::ServerClock;

const char* const kRoleStages[] = {"new", "early", "mid", "late", "leader", "nolegion", "chapter2", "chapter3", "force2"};

Json stagedRole(const std::string& stage) {
    return kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), stage);
}

// A stage's role served from a chosen moment of the stand-in's clock.
class StageRoleTest : public ::testing::Test, kqtest::HeldServerClock {
protected:
    StageRoleTest() { clock.setGame(*ServerClock::parseGameTime("2027-01-05 11:30:00")); }
    ~StageRoleTest() override { clock.reset(); }
    static Json ask(kqserver::PlayerState& state, int msgId, const Json& msg = Json::object()) {
        return state.answerHttp(msgId, msg, {})["Msg"];
    }
    ServerClock& clock = ServerClock::shared();
};

Json heroIn(const Json& game, long long templateId) {
    for (const Json& hero : game["HeroList"]["HeroDataList"])
        if (hero["TemplateId"] == templateId) return hero;
    return Json();
}

TEST_F(StageRoleTest, EveryStagesHeroesShowTheValuesOfTheirLevelQualityAndStarsFromTheHeroTable) {
    // Mid's Quan Vu: level 30, golden (force growth 3.4), four stars (factor 1), refined +30
    // force, +20 intelligence, +12 stamina; he wears a sword of level 20 (attack 80 + 13 a
    // level), an armour of 18 (defence 60 + 10 a level), a mount of 18 (2% + 0.24% a level of
    // his own attack) and a cloak of 16 (magic defence 60 + 10 a level), each with +20 hit and
    // +30 violence.
    Json guan = heroIn(stagedRole("mid")["EnterGame"], 1001);
    const double ownAttack = 60 + 5 * 182;
    const std::map<std::string, double> expected = {
        {"HeroForce", 50 + 3.4 * 30}, {"Force", 152 + 30}, {"ForceGrowth", 3.4}, {"Intelligence", 91 + 20},
        {"Tili", 91 + 12}, {"PhysicAttack", std::round(ownAttack + 340 + (0.02 + 0.0024 * 18) * ownAttack)},
        {"PhysicDefend", 40 + 5 * 182 + 240}, {"MagicAttack", 60 + 5 * 111}, {"MagicDefend", 40 + 5 * 111 + 220},
        {"HP", 800 + 12 * 103}, {"Tough", 76}, {"Hit", 1000 + 4 * 20}};
    for (const auto& [key, value] : expected) EXPECT_NEAR(guan.value(key, -1.0), value, 1e-9) << key;
    // The star-up tab's 1300 of level 30 and gold at four stars, and what he wears: 1000 points
    // of attack, defence, hit and violence, and the mount's 6.32% of the 1300.
    EXPECT_EQ(guan["FightValue"], 1300 + std::llround(1000 + (0.02 + 0.0024 * 18) * 1300)) << "the stage's 4200 is not kept";

    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        Json role = stagedRole(stage);  // held while its heroes are read
        for (const Json& hero : role["EnterGame"]["HeroList"]["HeroDataList"]) {
            SCOPED_TRACE(hero["TemplateId"].dump());
            for (const char* key : {"ForceGrowth", "IntelligenceGrowth", "TiliGrowth", "HP", "PhysicAttack", "PhysicDefend",
                                    "MagicAttack", "MagicDefend", "Hit", "HeroForce", "HeroIntelligence", "HeroTili"})
                EXPECT_GT(hero.value(key, 0.0), 0) << key;
            EXPECT_EQ(hero["Force"].get<long long>(),
                      std::llround(hero["HeroForce"].get<double>()) + hero.value("ForceEx", 0LL));
        }
    }
}

TEST_F(StageRoleTest, AHerosValuesFollowItsLevelAsItRises) {
    Json fixture = stagedRole("mid");
    // Hua Tuo (1003) stands at level 27 of the lord's 30; an upgrade pill lifts him one level.
    fixture["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"].push_back({{"ItemId", 9901}, {"TemplateId", 4001001}, {"Count", 1}});
    kqserver::PlayerState state(std::move(fixture));
    Json before = heroIn(state.fixture()["EnterGame"], 1003);
    Json answer = ask(state, MSG_ID::HeroUpgrade_Req, {{"TemplateId", 1003}});
    ASSERT_EQ(answer["Ret"], 0) << answer.dump();
    Json after = heroIn(state.fixture()["EnterGame"], 1003);
    ASSERT_EQ(after["Level"], before["Level"].get<long long>() + 1);
    EXPECT_NEAR(after["HeroIntelligence"].get<double>() - before["HeroIntelligence"].get<double>(),
                after["IntelligenceGrowth"].get<double>(), 0.011);
    EXPECT_GT(after["MagicAttack"], before["MagicAttack"]);
    const Json& changed = answer["RetData"]["DataChange"]["Hero"]["Change"]["HeroDataList"][0];
    EXPECT_EQ(changed["MagicAttack"], after["MagicAttack"]) << "the answer carries the new values";
}

TEST_F(StageRoleTest, EveryStagesMailsHaveASenderAndWereSentWithinTheMonthBeforeTheClock) {
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(stagedRole(stage));
        Json list = ask(state, MSG_ID::MailList_Req)["RetData"]["MailList"];
        ASSERT_FALSE(list.empty());
        const long long now = clock.utcNow();
        for (const Json& mail : list) {
            SCOPED_TRACE(mail.value("MailID", Json()).dump());
            EXPECT_FALSE(mail.value("SenderName", "").empty());
            EXPECT_FALSE(mail.value("MsgInfo", "").empty());
            ASSERT_TRUE(mail["SendTime"].is_number_integer()) << mail.dump();
            EXPECT_LE(mail["SendTime"].get<long long>(), now);
            EXPECT_GT(mail["SendTime"].get<long long>(), now - 30 * kqserver::kDaySeconds);
        }
        // A mail keeps its time as the clock runs on.
        clock.moveBy(3600);
        EXPECT_EQ(ask(state, MSG_ID::MailList_Req)["RetData"]["MailList"], list);
    }
}

TEST_F(StageRoleTest, EveryStagesLegionsHoldLessExperienceThanTheirLevelNeedsAndTheMembersItTakes) {
    Json base = kqParseJson(kqserver::readSourceFile("config/legion/legion_base.json")).value_or(Json());
    std::map<long long, long long> need, members;
    for (const Json& row : base["legionupgrade"]) {
        need[row["level"].get<long long>()] = row["maxexp"].get<long long>();
        members[row["level"].get<long long>()] = row["membercount"].get<long long>();
    }
    ASSERT_EQ(need[3], 600);
    ASSERT_EQ(members[3], 23);
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        Json role = stagedRole(stage);  // not const: a stage without a legion of its own reads as null
        Json legions = role["Legion"].value("List", Json::array());
        if (role["Legion"]["Mine"].is_object()) legions.push_back(role["Legion"]["Mine"]["LegionInfo"]);
        for (const Json& legion : legions) {
            SCOPED_TRACE(legion["LegionName"].get<std::string>());
            ASSERT_TRUE(need.contains(legion["LegionLvl"].get<long long>()));
            EXPECT_GE(legion["LegionExp"].get<long long>(), 0);
            EXPECT_LT(legion["LegionExp"].get<long long>(), need[legion["LegionLvl"].get<long long>()]);
            EXPECT_EQ(legion["MaxMemberCount"].get<long long>(), members[legion["LegionLvl"].get<long long>()]);
            EXPECT_LE(legion["MemberCount"].get<long long>(), legion["MaxMemberCount"].get<long long>());
        }
    }
}

TEST_F(StageRoleTest, ThePalaceTasksShowThePalacesLevelAndAreDoneOnceItIsReached) {
    struct Case {
        const char* stage;
        long long palace, task, cur, aim, state;
    };
    const Case cases[] = {
        {"early", 10, 100002, 10, 10, 1}, {"early", 10, 100003, 10, 15, 0}, {"mid", 25, 100005, 25, 25, 1},
        {"mid", 25, 100006, 25, 30, 0},   {"mid", 25, 100012, 25, 41, 0},   {"late", 55, 100012, 41, 41, 1},
        {"early", 15, 100003, 15, 15, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + std::to_string(c.task));
        Json fixture = stagedRole(c.stage);
        for (Json& b : fixture["EnterGame"]["BuildingInfo"]["BuildingList"])
            if (b["BuildingId"] == 1) {
                b["BuildingLevel"] = c.palace;
                b["LeftTime"] = 0;
            }
        kqserver::PlayerState state(std::move(fixture));
        for (int msgId : {MSG_ID::Enter_Game_Req, MSG_ID::MainTaskData_Req}) {
            Json data = ask(state, msgId)["RetData"];
            const Json& main = msgId == MSG_ID::Enter_Game_Req ? data["TaskInfo"]["MainTask"] : data["MainTask"];
            Json task;
            for (const Json& t : main["MainTaskList"])
                if (t["TaskId"] == c.task) task = t;
            ASSERT_TRUE(task.is_object()) << main.dump();
            EXPECT_EQ(task["CurFinishCount"], c.cur);
            EXPECT_EQ(task["AimFinishCount"], c.aim);
            EXPECT_EQ(task["TaskState"], c.state);
        }
    }
}

TEST_F(StageRoleTest, EveryStagesDailyCountersLieWithinTheirMaximum) {
    const kqserver::TableRows vip = kqserver::readTable("config/vip.csv");
    const std::pair<const char*, const char*> goldTouch[] = {{"GoldCount", "TodayGoldCount"},
                                                             {"FoodCount", "TodayFoodCount"},
                                                             {"SkillBookCount", "TodaySkillBookCount"},
                                                             {"JunlingCount", "TodayJunlingCount"}};
    const char* const vipColumns[] = {"exchangeGoldNum", "exchangeFoodNum", "exchangeSkillbookNum", "exchangeJunlingNum"};
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(stagedRole(stage));
        Json enter = ask(state, MSG_ID::Enter_Game_Req)["RetData"];
        const long long level = enter["BaseInfo"]["VipLevel"].get<long long>();
        // Gold touch: what the VIP level allows a day, less what was made today.
        for (size_t k = 0; k < 4; ++k) {
            const Json& counts = enter["BaseInfo"]["GoldTouch"];
            EXPECT_EQ(counts[goldTouch[k].first].get<long long>() + counts[goldTouch[k].second].get<long long>(),
                      std::llround(kqserver::cell(vip, level, vipColumns[k])))
                << goldTouch[k].first;
        }
        Json f = state.fixture();  // a copy: a member it lacks reads as null
        Json bounty = enter["TaskInfo"]["RewardTask"];
        EXPECT_LE(bounty.value("CurFinishCount", 0), bounty.value("CurMaxFinishCount", 0));
        for (const Json& t : f["Tasks"]["ActiveTask"]["ActiveTaskListInfo"].value("ActiveTaskList", Json::array()))
            EXPECT_LE(t["CurTimes"].get<long long>(), t["MaxTimes"].get<long long>()) << t.dump();
        Json combat = f["Arena"]["Info"].value("CombatInfo", Json::object());
        EXPECT_LE(combat.value("CombatCount", 0), combat.value("MaxCombatCount", 0));
        Json friends = f["Friends"].value("FriendsBaseInfo", Json::object());
        EXPECT_LE(friends.value("ActionCount", 0), friends.value("MaxActionCount", 0));
        if (f["Legion"]["Mine"].is_object()) EXPECT_LE(f["Legion"]["Mine"]["MyMemberInfo"].value("DonationTimes", 0), 3);
    }
}

TEST_F(StageRoleTest, EveryStagesVipRecordIsTheRolesVipLevelWithTheGrowthThatLevelTakes) {
    const kqserver::TableRows vip = kqserver::readTable("config/vip.csv");
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(stagedRole(stage));
        Json enter = ask(state, MSG_ID::Enter_Game_Req)["RetData"];
        const long long level = enter["BaseInfo"]["VipLevel"].get<long long>();
        Json record = enter["VipInfo"]["VipBaseInfo"];
        EXPECT_EQ(record["VipLevel"], level) << "the recharge window's level is the city's";
        EXPECT_GE(record["CurVipTotalValue"].get<long long>(), std::llround(kqserver::cell(vip, level, "growthValue")));
    }
}

TEST_F(StageRoleTest, EveryPlayerAStageOffersOrHoldsReadsOneLevelVipLevelAndPowerInHisDetails) {
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(stagedRole(stage));
        const Json self = ask(state, MSG_ID::Enter_Game_Req)["RetData"]["BaseInfo"]["PlayerId"];
        auto details = [&](const Json& id) { return ask(state, MSG_ID::PlayerArenaInfo_Req, {{"PlayerId", id}})["RetData"]["ArenaBaseInfo"]; };
        // The arena's cards: each rival's level and power as his details give them.
        const Json rivals = ask(state, MSG_ID::ArenaInfo_Req)["RetData"]["PlayersInfo"]["RankList"];
        for (const Json& rival : rivals) {
            Json card = rival["ArenaBaseInfo"];
            Json shown = details(card["PlayerId"]);
            SCOPED_TRACE(card.dump());
            EXPECT_EQ(shown["Level"], card["Level"]);
            EXPECT_EQ(shown["FightValue"], card["FightValue"]);
        }
        // The legion's members, and those of every legion the role may join (Tư Mã Ý was a level
        // 40 member of the legion a role of no legion joins and a level 21 player in his details):
        // the level and VIP level of his row, and a power of his own. A role of no legion is
        // refused the list.
        Json members = ask(state, MSG_ID::LegionMemberList_Req)["RetData"]["MemberList"];
        if (!members.is_array()) members = Json::array();
        const Json joinable = stagedRole(stage)["Legion"].value("Members", Json::object());  // held while its rows are read
        for (const auto& [legion, rows] : joinable.items())
            for (const Json& row : rows) members.push_back(row);
        for (const Json& member : members) {
            if (member["PlayerId"] == self) continue;
            Json shown = details(member["PlayerId"]);
            SCOPED_TRACE(member.dump());
            EXPECT_EQ(shown["Level"], member["Level"]);
            EXPECT_EQ(shown["VipLevel"], member["VipLevel"]);
            EXPECT_GT(shown["FightValue"].get<long long>(), 0) << "a member with heroes has a power";
        }
        // The other lists that name a player: he reads in each as in his details, his name,
        // level, VIP level and head, and his power where the list shows one (Tao Thao was VIP 3
        // in the friend list and 2 in his details; the tower ranking gave him level 20, his
        // details 18). The ranking's own figures are its own.
        struct Listing {
            const char* name;
            int msgId;
            Json msg;
            std::vector<const char*> rows;  // the path to the rows in the answer's RetData
        };
        std::vector<Listing> listings = {
            {"the tower ranking", MSG_ID::TopPataScoreList_Req, Json::object(), {"RankList"}},
            {"the expedition ranking", MSG_ID::TopBgzScoreList_Req, Json::object(), {"RankList"}},
            {"the friend list", MSG_ID::FriendsInfo_Req, Json::object(), {"FriendsListInfo", "FriendsList"}},
            {"the friend applications", MSG_ID::FriendsInfo_Req, Json::object(), {"FriendsApplyListInfo", "FriendsApplyList"}},
            {"the world's player resources", MSG_ID::WorldMap_Req, Json::object(), {"PlayerResInfo", "PlayerResList"}},
            {"the world's player cities", MSG_ID::WorldMap_Req, Json::object(), {"PlayerCityInfo", "PlayerCityList"}},
            {"the world's random resources", MSG_ID::WorldMap_Req, Json::object(), {"AreaRandResInfo", "AreaRandResList"}},
        };
        Json held = state.fixture();  // a copy: a member it lacks reads as null
        const Json bosses = held["Legion"]["Boss"].value("LegionBossList", Json::array());
        for (const Json& boss : bosses)
            listings.push_back({"the legion boss's damage ranking", MSG_ID::LegionBossHurtRank_Req, {{"BossId", boss["BossId"]}},
                                {"LegionBossHurtRankList"}});
        size_t named = 0;
        for (const Listing& listing : listings) {
            SCOPED_TRACE(listing.name);
            Json rows = ask(state, listing.msgId, listing.msg)["RetData"];
            for (const char* key : listing.rows) rows = rows.is_object() ? rows.value(key, Json::array()) : Json::array();
            for (const Json& row : rows) {
                const Json copy = row.value("PlayerInfo", Json::object());
                if (!copy.contains("PlayerId") || copy["PlayerId"] == self) continue;
                ++named;
                Json shown = details(copy["PlayerId"]);
                SCOPED_TRACE(copy.dump());
                for (const char* key : {"RoleName", "Level", "VipLevel", "HeadIconId", "FightValue"})
                    if (copy.contains(key)) EXPECT_EQ(shown[key], copy[key]) << key;
            }
        }
        EXPECT_GT(named, 0u) << "the stage names other players in its lists";
    }
}

TEST_F(StageRoleTest, EveryStagesLegionMembersAreOnlineOrWentOfflineWithinTheMonthBeforeTheClock) {
    // A member is online (0) or was last seen at a moment of the clock's month: Hoang Trung of
    // the legion a role of no legion joins stood at a stamp of 2023.
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(stagedRole(stage));
        ask(state, MSG_ID::LegionMemberList_Req);  // the legion's stamps set from the clock
        Json legion = state.fixture().value("Legion", Json::object());  // a copy: a member it lacks reads as null
        Json members = legion["Mine"].is_object() ? legion["Mine"].value("MemberList", Json::array()) : Json::array();
        const Json joinable = legion.value("Members", Json::object());  // held while its rows are read
        for (const auto& [id, rows] : joinable.items())
            for (const Json& row : rows) members.push_back(row);
        const long long now = clock.utcNow();
        for (Json& member : members) {
            SCOPED_TRACE(member.dump());
            ASSERT_TRUE(member["OnLineState"].is_number_integer());
            const long long seen = member["OnLineState"].get<long long>();
            if (seen == 0) continue;
            EXPECT_LE(seen, now);
            EXPECT_GT(seen, now - 30 * kqserver::kDaySeconds);
        }
    }
}

// A player a stage keeps a record of shows that record's level and head wherever he stands: at
// the leader stage Quan Vũ held a city of the world map at level 20 where his record holds 29,
// and Tôn Quyền's arena card and ranking rows showed head 1007 where his record and his chat
// lines show 1004.
TEST_F(StageRoleTest, EveryPlayerAStageKeepsShowsHisRecordsLevelAndHeadWhereverHeStands) {
    const int asked[] = {MSG_ID::WorldMap_Req,        MSG_ID::ArenaInfo_Req,         MSG_ID::TopArenaRankList_Req,
                         MSG_ID::TopFightValueList_Req, MSG_ID::TopPataScoreList_Req, MSG_ID::TopBgzScoreList_Req,
                         MSG_ID::LegionMemberList_Req};
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(stagedRole(stage));
        const Json players = state.fixture().value("Players", Json::object());
        std::function<void(const Json&, const std::string&)> check = [&](const Json& node, const std::string& where) {
            if (node.is_array())
                for (const Json& entry : node) check(entry, where);
            if (!node.is_object()) return;
            if (node.contains("PlayerId") && players.contains(node["PlayerId"].dump())) {
                const Json& record = players[node["PlayerId"].dump()];
                for (const char* key : {"Level", "HeadIconId"})
                    if (node.contains(key))
                        EXPECT_EQ(node[key], record[key]) << where << ": " << key << " of " << node.dump();
            }
            for (const auto& [key, value] : node.items()) check(value, where + "/" + key);
        };
        for (int msgId : asked) check(ask(state, msgId)["RetData"], std::to_string(msgId));
    }
}

TEST_F(StageRoleTest, GoldTouchCountsTheDaysExchangesDownFromTheVipLevelsAllowance) {
    // Mid's VIP 4 allows nine gold exchanges a day.
    Json fixture = stagedRole("mid");
    fixture["EnterGame"]["BaseInfo"]["GoldTouch"]["TodayGoldCount"] = 8;
    kqserver::PlayerState state(std::move(fixture));
    EXPECT_EQ(ask(state, MSG_ID::Enter_Game_Req)["RetData"]["BaseInfo"]["GoldTouch"]["GoldCount"], 1);
    Json last = ask(state, MSG_ID::GoldTouch_Req, {{"Type", 1}});
    ASSERT_EQ(last["Ret"], 0) << last.dump();
    EXPECT_EQ(last["RetData"]["GoldTouch"]["GoldCount"], 0);
    EXPECT_EQ(last["RetData"]["GoldTouch"]["TodayGoldCount"], 9);
    EXPECT_EQ(ask(state, MSG_ID::GoldTouch_Req, {{"Type", 1}})["RetCode"], EErrorCode_InvalidRequest) << "none left today";
}

TEST_F(StageRoleTest, TheTavernsFeaturedHeroIsOfferedFromTheClockForTheStagesTime) {
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        // The role is set up (its offer's end reckoned) as its state is made, at a moment no
        // earlier than the first look at the clock and no later than the second.
        const long long before = clock.utcNow();
        kqserver::PlayerState state(stagedRole(stage));
        Json hero = ask(state, MSG_ID::Enter_Game_Req)["RetData"]["BarInfo"]["BarHero"];
        const long long after = clock.utcNow();
        ASSERT_TRUE(hero["EndTime"].is_number_integer()) << hero.dump();
        EXPECT_GE(hero["EndTime"].get<long long>(), before + 53 * 3600);
        EXPECT_LE(hero["EndTime"].get<long long>(), after + 53 * 3600);
        EXPECT_FALSE(hero.contains("EndsIn"));
    }
}

TEST_F(StageRoleTest, AStagesTrainingRoomCountsDownFromTheClockToItsEnd) {
    // Mid's room 2 trains hero 1002 for another hour and a half.
    kqserver::PlayerState state(stagedRole("mid"));
    const auto left = [&] {
        Json enter = ask(state, MSG_ID::Enter_Game_Req)["RetData"];
        for (const Json& r : enter["TrainRoomInfo"]["TrainingRoomInfo"]["TrainingRoomList"])
            if (r["Index"] == 2) return r["LeftTm"].get<long long>();
        return -1LL;
    };
    EXPECT_NEAR(left(), 5400, 2);
    clock.moveBy(1800);
    EXPECT_NEAR(left(), 3600, 2);
    EXPECT_EQ(ask(state, MSG_ID::HeroCompleteTrain_Req, {{"Index", 2}})["RetCode"], EErrorCode_InvalidRequest) << "still training";
    clock.moveBy(3600);
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(ask(state, MSG_ID::HeroCompleteTrain_Req, {{"Index", 2}})["Ret"], 0);
}

TEST_F(StageRoleTest, TheCumulativeLoginPageHoldsTheTablesSevenDaysDueByTheLoginCountAndItsHero) {
    struct Case {
        const char* stage;
        long long logins;
        std::set<long long> claimed;
    };
    const Case cases[] = {{"early", 3, {}}, {"mid", 5, {1, 2}}, {"late", 7, {1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        kqserver::PlayerState state(stagedRole(c.stage));
        Json info = ask(state, MSG_ID::Enter_Game_Req)["RetData"]["LoginAwardInfo"];
        EXPECT_EQ(info["LoginCount"], c.logins);
        ASSERT_EQ(info["LoginAwardList"].size(), 7u) << info.dump();
        for (long long day = 1; day <= 7; ++day) {
            const Json& entry = info["LoginAwardList"][day - 1];
            EXPECT_EQ(entry["AwardDays"], day);
            EXPECT_EQ(entry["ObtainState"], c.claimed.contains(day) ? 1 : 0) << day;
            EXPECT_EQ(entry["IsObtain"], !c.claimed.contains(day) && day <= c.logins ? 1 : 0) << day;
            EXPECT_GE(entry["AwardItemList"].size(), 3u);
        }
        // Day 3's row of the table names Dieu Thuyen (1005), who starts at two stars.
        EXPECT_EQ(info["AwardHeroInfo"], Json::parse(R"({"DayIndex": 3, "HeroInfo": {"AwardType": 4, "AwardId": 1005, "AwardCount": 2}})"));
        EXPECT_EQ(info["LoginAwardList"][0]["AwardItemList"][1], Json::parse(R"({"AwardType": 1, "AwardId": -1, "AwardCount": 10000})"));
    }
    // Mid claims day 3: its gold and the hero (or, owned already, the hero's fragments).
    kqserver::PlayerState mid(stagedRole("mid"));
    ask(mid, MSG_ID::Enter_Game_Req);
    const long long gold = mid.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"].get<long long>();
    Json claim = ask(mid, MSG_ID::LoginAward_Req, {{"AwardDays", 3}});
    ASSERT_EQ(claim["Ret"], 0) << claim.dump();
    EXPECT_EQ(claim["RetData"]["LoginAwardInfo"]["LoginAwardList"][2]["ObtainState"], 1);
    EXPECT_EQ(mid.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"].get<long long>(), gold + 20000);
    EXPECT_EQ(ask(mid, MSG_ID::LoginAward_Req, {{"AwardDays", 3}})["RetCode"], EErrorCode_AwardNotDue);
    EXPECT_EQ(ask(mid, MSG_ID::LoginAward_Req, {{"AwardDays", 6}})["RetCode"], EErrorCode_AwardNotDue) << "not reached";
}

TEST_F(StageRoleTest, TheLegionShopSellsTheShopTablesLegionGoodsForLegionMoneyToAMember) {
    kqserver::PlayerState state(stagedRole("mid"));
    Json shop = ask(state, MSG_ID::GetShopItems_Req, {{"ShopType", 3}});
    ASSERT_EQ(shop["Ret"], 0) << shop.dump();
    const Json& goods = shop["RetData"]["ShopInfo"]["ShopItemList"];
    // The shop table's three legion goods, on sale from level 18: items 9000003 and 4001003 and
    // a fragment of hero 1044, each in the shop's own money.
    ASSERT_EQ(goods.size(), 3u) << goods.dump();
    EXPECT_EQ(shop["RetData"]["ShopInfo"]["ShopType"], 3);
    EXPECT_EQ(goods[1], Json::parse(R"({"ShopIndex": 2, "TemplateId": 1044, "ItemType": 4, "MoneyType": 16,
                                        "DiscountPrice": 250, "Count": 1, "SaleState": 0})"));
    const long long money = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["LegionMoney"].get<long long>();
    Json bought = ask(state, MSG_ID::BuyShopItem_Req, {{"ShopType", 3}, {"ShopItemIndex", 2}, {"TemplateId", 1044}});
    ASSERT_EQ(bought["Ret"], 0) << bought.dump();
    EXPECT_EQ(bought["RetData"]["Wealth"]["LegionMoney"], money - 250);
    long long frags = 0;
    for (const Json& f : state.fixture()["EnterGame"]["BagInfo"]["HeroFragInfo"]["HeroFragList"])
        if (f["TemplateId"] == 1044) frags = f["Count"].get<long long>();
    EXPECT_EQ(frags, 1);
    EXPECT_EQ(ask(state, MSG_ID::GetShopItems_Req, {{"ShopType", 3}})["RetData"]["ShopInfo"]["ShopItemList"][1]["SaleState"], 1);
    // A role in no legion has no legion shop.
    kqserver::PlayerState outside(stagedRole("nolegion"));
    EXPECT_EQ(ask(outside, MSG_ID::GetShopItems_Req, {{"ShopType", 3}})["RetCode"], EErrorCode_InvalidRequest);
}

TEST_F(StageRoleTest, EveryStagesRobberyLeftoversAreCountsTheirPopupShowsWhole) {
    // The popup shows a count from ten thousand on in whole ten thousands, rounded up.
    for (const char* stage : kRoleStages) {
        SCOPED_TRACE(stage);
        Json role = stagedRole(stage);
        for (const Json& left : role["World"]["Map"]["WorldBaseInfo"].value("RobLeftItemList", Json::array())) {
            const long long count = left["AwardCount"].get<long long>();
            EXPECT_TRUE(count < 10000 || count % 10000 == 0) << count;
        }
    }
}

}  // namespace
