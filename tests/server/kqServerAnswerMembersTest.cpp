// What the client reads of the stand-in's answers is there, and says what the shipped tables and
// the stand-in's other answers say: the heroes' skills, skill points and refinement, the world's
// rival holders and guards, the legions' members and ranks, the rankings' players, the arena's
// counts in the entry, the wish wheel's ranking and the friends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "protocol/MsgIds.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerStage.hpp"
#include "tests/support/HeldServerClock.hpp"

namespace {

using kqserver::Json;

// The stage names that the hero sweep and the item sweep below walk. Each goes to stagedFixture as
// it stands, so a new stage is covered by both once its name is added here.
const char* const kMemberStages[] = {"new", "early", "mid", "late", "leader", "nolegion", "chapter2", "chapter3", "force2"};

// Hands the staged role back by value, so a test may change it freely before moving it into a
// PlayerState, as the raised skill's test and the friendship test do.
Json membersRole(const std::string& stage) {
    return kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), stage);
}

// Keeps the Msg part of the answer and drops its Header, so the tests here tell success by Ret
// being 0 and not by the message id. The result is a copy: later requests that change the state do
// not change it.
Json askMembers(kqserver::PlayerState& state, int msgId, const Json& msg = Json::object()) {
    return state.answerHttp(msgId, msg, {})["Msg"];
}

// The table is read on first use and kept for the rest of the run, because the sweep looks into it
// for each slot of each hero.
const kqserver::TableRows& membersHeroTable() {
    static const kqserver::TableRows rows = kqserver::readTable("config/hero.csv");
    return rows;
}
const kqserver::TableRows& membersSkillTable() {
    static const kqserver::TableRows rows = kqserver::readTable("config/skill.csv");
    return rows;
}
// The cell comes back as a double, so callers cast it where they need a whole number, such as a
// step's cost.
double skillCell(long long skillId, const std::string& column) { return kqserver::cell(membersSkillTable(), skillId, column.c_str()); }

// The skill points the five skills of a template take from their first level to their highest,
// from the skill table's step costs.
long long allStepsOf(long long templateId) {
    long long points = 0;
    // Slots 0 to 4 count here. The sweep below also checks slot 5 for its id and level, but that
    // slot adds nothing to the expected SkillMaxPoint.
    for (int slot = 0; slot < 5; ++slot) {
        const auto skillId = static_cast<long long>(kqserver::cell(membersHeroTable(), templateId, ("skillId" + std::to_string(slot)).c_str()));
        if (skillId <= 0) continue;
        // The cap at 10 keeps the loop from asking for a step column past up10NeedSkillPoint,
        // whatever maxLevel says.
        const long long top = std::min<long long>(10, static_cast<long long>(skillCell(skillId, "maxLevel")));
        // A skill open by default already stands at level 1, so its first paid step is the one to
        // level 2. With a maxLevel of 3, such a skill costs up2 + up3, while one that starts
        // closed costs up1 + up2 + up3.
        for (long long step = skillCell(skillId, "defaultOpen") == 1 ? 2 : 1; step <= top; ++step)
            points += static_cast<long long>(skillCell(skillId, "up" + std::to_string(step) + "NeedSkillPoint"));
    }
    return points;
}

// Every hero of every stage, as the entry answers it, holds the hero table's skills by slot (an
// empty slot -1) at the levels its battles field them at, its skill points and their most, and
// its refinements used; what it shows is what it fights with.
TEST(StandInAnswerMembers, EveryStagesHeroesHoldTheirSkillsAsTheirBattlesFieldThem) {
    size_t heroes = 0;
    for (const char* stage : kMemberStages) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(membersRole(stage));
        Json entry = askMembers(state, MSG_ID::Enter_Game_Req)["RetData"];
        // The heroes are taken by non-const reference on purpose: operator[] then gives null for a
        // member that is not there, which the type checks below report, while on a const Json the
        // same lookup would be undefined.
        for (Json& hero : entry["HeroList"]["HeroDataList"]) {
            const long long id = hero["TemplateId"].get<long long>();
            SCOPED_TRACE(id);
            ++heroes;
            // Each hero is fielded alone, as both the whole roster and the whole lineup, so the
            // first fighter is surely built from this record. The optional and the list are both
            // tested before index 0 is used.
            const std::optional<Json> fighters = kqserver::lineupFighters(Json::array({hero}), Json::array({id}));
            ASSERT_TRUE(fighters && !fighters->empty());
            Json main = (*fighters)[0]["HeroMainAttrInfo"];
            for (int slot = 0; slot < 6; ++slot) {
                const std::string n = std::to_string(slot);
                const auto tableId = static_cast<long long>(kqserver::cell(membersHeroTable(), id, ("skillId" + n).c_str()));
                // This has to be an ASSERT, since the get on the next line throws when the member
                // is not a number.
                ASSERT_TRUE(hero["Skill" + n + "Id"].is_number_integer()) << slot;
                // The hero table is the source here: a slot whose cell is zero or less must be
                // answered as -1, not as 0 and not left out.
                EXPECT_EQ(hero["Skill" + n + "Id"].get<long long>(), tableId > 0 ? tableId : -1) << slot;
                // The level is compared for empty slots too, so the record and the fighter must
                // agree there as well.
                EXPECT_EQ(hero["Skill" + n + "Level"], main["Skill" + n + "Level"]) << slot;
                if (tableId > 0) {
                    const long long level = hero["Skill" + n + "Level"].get<long long>();
                    EXPECT_LE(level, skillCell(tableId, "maxLevel")) << slot;
                    // Skills that are not open by default may still stand at level 0, so the lower
                    // bound holds just for the open ones.
                    if (skillCell(tableId, "defaultOpen") == 1) EXPECT_GE(level, 1) << slot;
                }
            }
            EXPECT_TRUE(hero["SkillPoint"].is_number_integer());
            // The expected value is summed anew from the tables and does not depend on the hero's
            // present level or on points already spent.
            EXPECT_EQ(hero["SkillMaxPoint"], allStepsOf(id));
            EXPECT_EQ(hero["ExtraAttrData"]["RefreshMaxCount"], 3);
            EXPECT_TRUE(hero["ExtraAttrData"]["RefreshCount"].is_number_integer());
            for (const char* key : {"ForceEx", "IntelligenceEx", "TiliEx"}) EXPECT_TRUE(hero[key].is_number()) << key;
        }
    }
    // A hero list that is absent or empty would make the loops above pass without checking
    // anything. The count over the nine stages rules that out.
    EXPECT_GT(heroes, 30u);
}

// Every piece of equipment and every gem a stage holds, in the bag or worn, shows its main
// attribute, the item table's, and a value for it.
TEST(StandInAnswerMembers, EveryAttributedItemShowsItsMainAttribute) {
    static const kqserver::TableRows items = kqserver::readTable("config/item.csv");
    size_t seen = 0;
    for (const char* stage : kMemberStages) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(membersRole(stage));
        Json entry = askMembers(state, MSG_ID::Enter_Game_Req)["RetData"];
        // Bag and worn pieces are copied into one list so that the same checks run on both. The
        // copies are non-const, so an absent MainAttribute reads as null and fails its check.
        std::vector<Json> pieces;
        for (const Json& e : entry["BagInfo"]["BagItemInfo"]["BagEquipList"]) pieces.push_back(e);
        for (const Json& hero : entry["HeroList"]["HeroDataList"])
            for (const Json& e : hero["EquipData"]["EquipDatas"]) pieces.push_back(e);
        for (Json& piece : pieces) {
            const long long id = piece["TemplateId"].get<long long>();
            const double kind = kqserver::cell(items, id, "attributeType");
            // Items without an attribute type in the table are passed over; they owe no main
            // attribute and are left out of the count.
            if (kind <= 0) continue;
            ++seen;
            EXPECT_EQ(piece["MainAttribute"], static_cast<long long>(kind)) << piece.dump();
            EXPECT_TRUE(piece["MainAttributeValue"].is_number()) << piece.dump();
        }
    }
    // As with the heroes, the count shows that the sweep met real pieces and did not pass on empty
    // lists.
    EXPECT_GT(seen, 20u);
}

// A skill the player raises stays raised in the record the hero detail and the next battle read.
TEST(StandInAnswerMembers, ARaisedSkillIsTheLevelTheHeroRecordAndItsBattleHold) {
    Json role = membersRole("mid");
    // The role is changed before the state is built from it, because the state hands out its
    // record as read-only.
    for (Json& hero : role["EnterGame"]["HeroList"]["HeroDataList"])
        if (hero["TemplateId"] == 1001) {
            // Raised past the level his skills reached at 30, with points to spend.
            hero["Level"] = 35;
            hero["SkillPoint"] = 500;
        }
    kqserver::PlayerState state(std::move(role));
    // A copy of the hero as he stands before the request, needed because the raise changes the
    // state's own record. If 1001 is not in the list it stays null, and the ASSERT after the loop
    // stops the test.
    Json before;
    for (const Json& hero : state.fixture()["EnterGame"]["HeroList"]["HeroDataList"])
        if (hero["TemplateId"] == 1001) before = hero;
    ASSERT_TRUE(before.is_object());
    // Guan Yu's slot 2, at level 5 from hero level 30, may rise to 6 at 35.
    ASSERT_EQ(before["Skill2Level"], 5);
    // Index is the skill's slot, and SkillId is read from the same slot of the record, so the two
    // name the same skill.
    Json out = askMembers(state, MSG_ID::UpgradeSkill_Req, {{"Index", 2}, {"TemplateId", 1001}, {"SkillId", before["Skill2Id"]}});
    ASSERT_EQ(out["Ret"], 0) << out.dump();
    Json changed = out["RetData"]["DataChange"]["Hero"]["Change"]["HeroDataList"][0];
    EXPECT_EQ(changed["Skill2Level"], 6);
    EXPECT_EQ(changed["SkillMaxPoint"], before["SkillMaxPoint"]);
    // The change must carry the hero's other members as they were, not just the new level. These
    // three stand for the rest: a skill id, another slot's level and a nested record.
    for (const char* key : {"Skill0Id", "Skill3Level", "ExtraAttrData"}) EXPECT_EQ(changed[key], before[key]) << key;
    // The fighter is built from the record the client was sent, so the test fails if that record
    // and the battle would disagree about the new level.
    const std::optional<Json> fighters = kqserver::lineupFighters(Json::array({changed}), Json::array({1001}));
    ASSERT_TRUE(fighters);
    EXPECT_EQ((*fighters)[0]["HeroMainAttrInfo"]["Skill2Level"], 6);
}

// The other answers a client run met without members it reads: each case an answer at a stage
// and what it must hold.
TEST(StandInAnswerMembers, EachFamilysAnswerHoldsWhatTheClientReadsAsTheOtherAnswersSayIt) {
    struct Case {
        const char* what;
        const char* stage;
        int msgId;
        Json msg;
        // Called with RetData and with the state as it is after the request, so a check can
        // compare the answer with the stored record or send further requests.
        std::function<void(const Json& retData, kqserver::PlayerState&)> check;
        // Optional change to the role before the state is built. Cases that leave it out hold an
        // empty function, which the loop tests before calling.
        std::function<void(Json& role)> prepare = nullptr;
    };
    // Asks just for presence. A member that holds null passes here, so cases that need a type
    // check it themselves.
    const auto hasAll = [](const Json& record, std::initializer_list<const char*> keys) {
        for (const char* key : keys) EXPECT_TRUE(record.contains(key)) << key << " in " << record.dump();
    };
    const Case cases[] = {
        {"a city's next holder", "early", MSG_ID::ChangeCityPlayer_Req, {{"NodeId", 3003}},
         [&](const Json& r, kqserver::PlayerState&) {
             hasAll(r["PlayerInfo"], {"PlayerId", "RoleName", "Level", "HeadIconId", "Rank", "LegionName", "FightValue"});
         }},
        {"a node's next holder and its guards in their places", "early", MSG_ID::ChangeResPlayer_Req, {{"NodeId", 2021}},
         [&](const Json& r, kqserver::PlayerState& s) {
             hasAll(r["PlayerRes"]["PlayerInfo"], {"HeadIconId", "FightValue"});
             const Json& guards = s.fixture()["World"]["Guards"];
             const Json& list = r["FormationHeroInfo"]["HeroList"];
             // An empty guard list would let the loop below pass without comparing anything.
             ASSERT_FALSE(list.empty());
             for (const Json& hero : list) {
                 const long long cell = hero["FormationIndex"].get<long long>();
                 // FormationIndex counts from 1 and LayOut from 0, hence the minus one: a guard
                 // with FormationIndex 5 must be the template at LayOut[4].
                 EXPECT_EQ(guards["LayOut"][static_cast<size_t>(cell - 1)], hero["TemplateId"]);
             }
         }},
        {"the legion's members and rank", "late", MSG_ID::LegionInfo_Req, Json::object(),
         [&](const Json& r, kqserver::PlayerState& s) {
             for (const Json& member : r["MemberList"]) EXPECT_TRUE(member["VipLevel"].is_number_integer()) << member.dump();
             EXPECT_TRUE(r["LegionInfo"]["LegionRank"].is_number_integer());
             (void)s;
         }},
        {"the legions' ranks as the legion ranking gives them", "mid", MSG_ID::LegionList_Req, {{"PageIndex", 1}},
         [&](const Json& r, kqserver::PlayerState& s) {
             ASSERT_FALSE(r["LegionList"].empty());
             for (const Json& legion : r["LegionList"]) {
                 // A legion that has no row in the ranking keeps 0 here, so its LegionRank is
                 // expected to be 0.
                 long long ranked = 0;
                 for (const Json& row : s.fixture()["Ranks"]["Legion"])
                     if (row["LegionId"] == legion["LegionId"]) ranked = row["LegionRank"].get<long long>();
                 EXPECT_EQ(legion["LegionRank"], ranked) << legion.dump();
             }
         }},
        {"a legion joined shows the VIP levels of those it holds", "early", MSG_ID::LegionJoin_Req, {{"LegionId", 7}},
         [&](const Json& r, kqserver::PlayerState&) {
             // At least two members are asked for, so the VIP check below reaches someone other
             // than the player who has just joined.
             ASSERT_GT(r["MemberList"].size(), 1u) << r.dump();
             for (const Json& member : r["MemberList"]) EXPECT_TRUE(member["VipLevel"].is_number_integer()) << member.dump();
         },
         [](Json& role) {
             // The case needs a join that is answered at once with its member list, so the player
             // is put at level 30 and no listed legion asks for confirmation.
             role["EnterGame"]["BaseInfo"]["Level"] = 30;
             for (Json& legion : role["Legion"]["List"]) legion["NeedConfirm"] = 0;
         }},
        {"the hero ranking's players in the legions that hold them", "early", MSG_ID::TopHeroList_Req, Json::object(),
         [&](const Json& r, kqserver::PlayerState&) {
             ASSERT_FALSE(r["RankList"].empty());
             for (const Json& row : r["RankList"]) EXPECT_TRUE(row["PlayerInfo"]["LegionName"].is_string()) << row.dump();
         }},
        {"the fight-value ranking's players in their legions", "mid", MSG_ID::TopFightValueList_Req, Json::object(),
         [&](const Json& r, kqserver::PlayerState&) {
             for (const Json& row : r["RankList"]) EXPECT_TRUE(row["PlayerInfo"]["LegionName"].is_string()) << row.dump();
         }},
        {"the arena's counts in the entry, the record the arena answers from", "mid", MSG_ID::Enter_Game_Req, Json::object(),
         [&](const Json& r, kqserver::PlayerState& s) {
             ASSERT_TRUE(r["CombatInfo"].is_object());
             // The whole record is compared, so a count changed in one place and not the other
             // fails even if its member is present.
             EXPECT_EQ(r["CombatInfo"], s.fixture()["Arena"]["Info"]["CombatInfo"]);
             hasAll(r["CombatInfo"], {"CombatCount", "MaxCombatCount", "LastCombatTm"});
         }},
        {"the wish wheel's ranking in the entry, with the player's own turns", "late", MSG_ID::SlotMachineRun_Req,
         {{"Times", 1}},
         [&](const Json& r, kqserver::PlayerState& s) {
             // The entry is asked for again after the turn, so it must already include it. The
             // turn's own answer, the entry and the ranking request all have to give the same
             // list.
             const Json entry = askMembers(s, MSG_ID::Enter_Game_Req)["RetData"];
             EXPECT_EQ(entry["WishTurnRankListInfo"], r["SlotMachineRankListInfo"]);
             EXPECT_EQ(entry["WishTurnRankListInfo"], askMembers(s, MSG_ID::SlotMachineRank_Req)["RetData"]);
         }},
        {"the VIP growth of the weekly login's answer as the VIP answers show it", "mid", MSG_ID::LoginWeekAward_Req,
         Json::object(),
         [&](const Json& r, kqserver::PlayerState& s) {
             const Json vip = askMembers(s, MSG_ID::Enter_Game_Req)["RetData"]["VipInfo"]["VipBaseInfo"];
             for (const char* key : {"CurVipTotalValue", "NextVipTotalValue"}) EXPECT_EQ(r["VipBaseInfo"][key], vip[key]) << key;
         }},
        {"the VIP gifts of the weekly login's answer as the entry lists them, every level's", "early",
         MSG_ID::LoginWeekAward_Req, Json::object(),
         [&](const Json& r, kqserver::PlayerState& s) {
             const Json gifts = askMembers(s, MSG_ID::Enter_Game_Req)["RetData"]["VipInfo"]["VipGiftListInfo"];
             // The count is checked first, since two empty lists would also be equal.
             ASSERT_EQ(gifts["VipGiftList"].size(), 15u) << gifts.dump();
             EXPECT_EQ(r["VipGiftListInfo"], gifts);
         }},
        {"a card's daily award keeps the whole VIP record, its gifts and growth as the entry gives them", "early",
         MSG_ID::VipCardDailyGian_Req, {{"GoodsType", 1}},
         [&](const Json& r, kqserver::PlayerState& s) {
             const Json vip = askMembers(s, MSG_ID::Enter_Game_Req)["RetData"]["VipInfo"];
             for (const char* key : {"VipBaseInfo", "VipGiftListInfo", "VipBuyRecord"}) EXPECT_EQ(r["VipInfo"][key], vip[key]) << key;
             // The case's prepared record starts DailyAward at 1 with 20 days left; after the
             // claim it must stand at 2.
             EXPECT_EQ(r["VipInfo"]["MonthCardInfo"]["DailyAward"], 2);
         },
         [](Json& role) { role["Vip"]["VipInfo"]["MonthCardInfo"] = {{"LeftDays", 20}, {"DailyAward", 1}}; }},
    };
    // Each case gets its own role and state, so nothing one case spends or joins reaches the next.
    // A failed ASSERT inside a check ends just that check, while the one on Ret below ends the
    // whole test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json role = membersRole(c.stage);
        if (c.prepare) c.prepare(role);
        kqserver::PlayerState state(std::move(role));
        // The player enters before asking, as a client does. This answer is dropped; checks that
        // compare with the entry ask for a fresh one.
        askMembers(state, MSG_ID::Enter_Game_Req);
        const Json out = askMembers(state, c.msgId, c.msg);
        ASSERT_EQ(out["Ret"], 0) << out.dump();
        c.check(out["RetData"], state);
    }
}

// Friends show their VIP level and when they were last on, an online one now, and their
// friendship's level with the intimacy within it, as the friendship table counts it; an action
// that fills a level raises it.
TEST(StandInAnswerMembers, AFriendshipsLevelAndIntimacyFollowTheFriendshipTable) {
    const kqtest::HeldServerClock held;
    const Json levels = kqserver::gameCommon()["friendsConfig"]["friendsLevel"];
    // The intimacy a level takes to fill. A level the table does not list gives 0, so the
    // comparison below fails for it unless the intimacy is negative.
    const auto need = [&](long long level) {
        for (const Json& row : levels)
            if (row["level"] == level) return row["friendly"].get<long long>();
        return 0LL;
    };
    for (const char* stage : {"early", "mid", "late"}) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(membersRole(stage));
        const Json info = askMembers(state, MSG_ID::FriendsInfo_Req)["RetData"];
        // Times in the answers are compared with the server's clock less kTimeDelt; without the
        // subtraction the online friends would be checked against another scale.
        const long long now = kqserver::secondsNow() - kqserver::kTimeDelt;
        ASSERT_FALSE(info["FriendsListInfo"]["FriendsList"].empty());
        for (const Json& f : info["FriendsListInfo"]["FriendsList"]) {
            SCOPED_TRACE(f.dump());
            EXPECT_TRUE(f["PlayerInfo"]["VipLevel"].is_number_integer());
            EXPECT_TRUE(f["PlayerInfo"]["LegionName"].is_string());
            ASSERT_TRUE(f["PlayerInfo"]["LastUpdateTm"].is_number_integer());
            // An online friend may be up to 2 seconds off the clock. Anyone else must have been
            // last on strictly before now.
            if (f["PlayerInfo"]["Online"] == 1)
                EXPECT_NEAR(f["PlayerInfo"]["LastUpdateTm"].get<long long>(), now, 2);
            else
                EXPECT_LT(f["PlayerInfo"]["LastUpdateTm"].get<long long>(), now);
            const long long level = f["FriendsData"]["Level"].get<long long>();
            // Strictly less, because an intimacy equal to the level's need should already have
            // moved the friendship to the next level.
            EXPECT_LT(f["FriendsData"]["CurFriendly"].get<long long>(), need(level));
        }
        for (const Json& a : info["FriendsApplyListInfo"]["FriendsApplyList"]) {
            EXPECT_TRUE(a["PlayerInfo"]["VipLevel"].is_number_integer()) << a.dump();
            EXPECT_TRUE(a["ApplyTm"].is_number_integer()) << a.dump();
        }
    }
    // Mid's Tao Tao: 120 of intimacy, level 1 with 20; 280 more fill level 1's 300.
    Json role = membersRole("mid");
    // The key is the ActionType of the request below, written as text, so action 4 brings 280 here
    // whatever the stage gave it.
    role["Friends"]["ActionIntimacy"]["4"] = 280;
    role["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
    kqserver::PlayerState state(std::move(role));
    const Json out = askMembers(state, MSG_ID::FriendsAction_Req, {{"PlayerId", 100002}, {"ActionType", 4}});
    ASSERT_EQ(out["Ret"], 0) << out.dump();
    // 20 + 280 reaches exactly the 300 that level 1 takes, so the friendship goes to level 2 and
    // nothing is carried over. This is the edge where a test for more than 300 would leave it at
    // level 1 with 300.
    EXPECT_EQ(out["RetData"]["FriendsInfo"]["FriendsData"], (Json{{"Level", 2}, {"CurFriendly", 0}}));
}

}  // namespace
