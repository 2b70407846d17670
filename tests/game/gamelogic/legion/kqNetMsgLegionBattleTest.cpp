// The legion battle and legion boss families: routing by the battle's state, the apply answer's
// event by the set-team flag, the member-state layouts and their routing, the matching guard
// and the teams the result carries, and the boss result's damage figures and ticket.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/legion/kqLegionBossWnd.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBoss.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

using nettest::kLoginTicket;
using nettest::upperMd5;

// Each test starts logged in, with a fresh kqMainScene as g_MainScene and no messages recorded as
// sent. Server answers go in through answer(), and the tests read the effect from the handlers,
// the scene's windows and transport->sent.
class NetMsgLegionBattleTest : public nettest::NetTest {
protected:
    NetMsgLegionBattleTest() {
        // kLoginTicket is the last part of the text the result requests hash, so the expected
        // tickets below hold only for a login with this same value.
        login->markLoggedIn(Json(7), "account", kLoginTicket);
        scene = engine::make<kqMainScene>();
        g_MainScene = scene;
        director()->replaceScene(scene.get());
        // Cleared after the login and scene change, so that counts and indexes into sent refer to
        // the test's own requests.
        transport->sent.clear();
        config = std::make_unique<kqDataConfig>();
        // g_DataConfig is a plain pointer to the table set that config owns. The destructor resets
        // it, and its body runs before config itself is destroyed, so the global doesn't outlive
        // the object.
        g_DataConfig = config.get();
    }
    ~NetMsgLegionBattleTest() override {
        // The scene is freed while g_MainScene and g_DataConfig are still set; both are cleared
        // afterwards.
        if (scene) scene->free();
        g_MainScene = nullptr;
        g_DataConfig = nullptr;
    }
    // Wraps data as an answer with code 0 and handles it before returning, which is why the tests
    // can check results on the next line without stepping frames.
    void answer(int msgId, const Json& data) { net().HandlerMsg(nettest::answerText(msgId, nettest::retMsg(0, data))); }
    kqLegionBattleHandler& battle() { return *g_Self->kLegionBattleHandler; }
    // getWnd gives null for a window that was not created, and that counts as not shown.
    bool shown(kqWndId id) {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    // Needs at least one sent message: with none, size() - 1 wraps round to a huge index.
    Json lastSent() { return transport->envelope(transport->sent.size() - 1); }
    engine::RefPtr<kqMainScene> scene;
    engine::RefPtr<engine::Node> owner = engine::Node::create();
    std::unique_ptr<kqDataConfig> config;
};

TEST_F(NetMsgLegionBattleTest, TheStateAnswerLeadsByStateAndSignUp) {
    // Puts the clock at 1000 on the scale of the answer's time stamps. In the cases below a start
    // of 2000 is therefore still to come and an end of 500 is already past.
    g_Self->kSeasonHandler->setServerTime(1000 + TIME_DELT);
    // The sign-up period the bubble spells out: week values 1 and 7 print as T2 and CN, hours 8
    // and 20 as 8:00 and 20:00.
    config->put(kqLegionBattleCfg{std::make_shared<const Json>(
        Json{{"applyStartweek", 1}, {"applyEndweek", 7}, {"applyStarttime", 8}, {"applyEndTime", 20}})});
    struct Case {
        int state;
        int applied;
        double start, end;
        const char* bubble;  // nullptr: the sign-up window or the matched legions
        bool asksMatching;
        bool signUp;
    };
    // Kept in a named string because the cases hold its c_str(); a temporary would leave them
    // dangling.
    const std::string period = getStringTable(400122) + "T2 8:00-CN 20:00)";
    // State 1, and state 2 without an application, bubble the period; state 2 with one asks for
    // the matched legions. State 0 opens the sign-up window when 1000 lies between start and end,
    // as in 0 to 5000, and otherwise bubbles 500003.
    const Case cases[] = {
        {1, 0, 0, 5000, period.c_str(), false, false},
        {2, 0, 0, 5000, period.c_str(), false, false},
        {2, 1, 0, 5000, nullptr, true, false},
        {0, 0, 0, 5000, nullptr, false, true},
        {0, 0, 2000, 5000, "500003", false, false},
        {0, 1, 0, 500, "500003", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.applied));
        // The rows share one scene, so bubble, sent messages and window are reset first. Without
        // the hide, the window opened by the fourth row would still be shown in the fifth, which
        // expects none.
        g_Bubble->clearLastBubbleText();
        transport->sent.clear();
        if (kqBaseWnd* w = scene->getWnd(kqWnd::LegionBattleSign)) w->hide();
        answer(MSG_ID::LegionFightStateInfo_Ack, {{"State", c.state},
                                                  {"StartApplyTime", c.start},
                                                  {"EndFightTime", c.end},
                                                  {"LegionFightSelf", {{"SelfApplyState", c.applied}, {"SelfGrade", 10}}}});
        if (c.bubble) {
            // The text "500003" marks a string table id that is looked up here, while period is
            // already the finished text.
            EXPECT_EQ(lastBubble(), std::string(c.bubble) == "500003" ? getStringTable(500003) : std::string(c.bubble));
        }
        // The emptiness check comes first, as msgIdOf(0) needs a message to look at.
        EXPECT_EQ(!transport->sent.empty() && transport->msgIdOf(0) == MSG_ID::LegionFightMatchingLegion_Req,
                  c.asksMatching);
        EXPECT_EQ(shown(kqWnd::LegionBattleSign), c.signUp);
    }
}

TEST_F(NetMsgLegionBattleTest, TheApplyAnswerRaisesTheSetTeamEventOnceTheFlagIsSet) {
    // Stores SelfApplyState as 0, so the 1 read back later must come from the apply answer, whose
    // own data is empty.
    answer(MSG_ID::LegionFightStateInfo_Ack, {{"State", 9}, {"LegionFightSelf", {{"SelfApplyState", 0}}}});
    int setteam = 0, apply = 0;
    g_GameEventMgr->registerEvent(owner.get(), [&] { ++setteam; }, kqGameEvent::Event_LegionBattleSetteam);
    g_GameEventMgr->registerEvent(owner.get(), [&] { ++apply; }, kqGameEvent::Event_LegionBattleApply);
    // A note works once: the first apply answer takes it and raises the set-team event in place of
    // the apply event. The second finds no note and raises the apply event.
    battle().note(kqLegionBattleHandler::Note::SetTeam);
    answer(MSG_ID::LegionFightApply_Ack, Json::object());
    EXPECT_EQ(setteam, 1);
    EXPECT_EQ(apply, 0);
    EXPECT_FALSE(battle().takeNote(kqLegionBattleHandler::Note::SetTeam)) << "taken by the answer";
    EXPECT_EQ(battle().legionFightStateInfo().at("LegionFightSelf").at("SelfApplyState"), 1);
    answer(MSG_ID::LegionFightApply_Ack, Json::object());
    EXPECT_EQ(apply, 1);
}

TEST_F(NetMsgLegionBattleTest, TheServersTeamsReplaceTheLineupsAndRouteByTheFlags) {
    // FormationType picks the lineup and LayOut gives its twelve slots, 0 being an empty one. The
    // answer has no tech id, so the 3001 set below must survive it.
    const Json teams = {{"LegionFormation",
                         {{"FormationList",
                           {{{"FormationType", 1}, {"LayOut", {1025, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
                            {{"FormationType", 3}, {"LayOut", {0, 1031, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}}}}}};
    // Must run before the lineups are used; fightFormation(3) is dereferenced on the next line.
    battle().onAfterEnterGame();
    battle().fightFormation(3)->techId = 3001;
    answer(MSG_ID::LegionFightMemberState_Ack, teams);
    EXPECT_EQ(battle().fightFormation(1)->slots[0], 1025);
    EXPECT_EQ(battle().fightFormation(3)->slots[1], 1031);
    EXPECT_EQ(battle().fightFormation(3)->techId, 3001) << "the formation is left as it was";
    // Without the Sign note the answer updates the lineups but opens no window.
    EXPECT_FALSE(shown(kqWnd::LegionBattleSetteam));
    // Saved: a new session reads them back (as far as the player owns the heroes).
    const std::optional<std::string> stored =
        kqGameCore::Instance().getConfigValue(battle().fightFormation(3)->storeKey());
    // Stops the test here if nothing was saved, since the next line dereferences the optional.
    ASSERT_TRUE(stored);
    // Empty slots are written as 0, so hero 1031 keeps its place as the second of twelve.
    EXPECT_EQ(*stored, "0,1031,0,0,0,0,0,0,0,0,0,0");

    battle().note(kqLegionBattleHandler::Note::Sign);
    answer(MSG_ID::LegionFightMemberState_Ack, teams);
    EXPECT_TRUE(shown(kqWnd::LegionBattleSetteam));
    EXPECT_FALSE(battle().takeNote(kqLegionBattleHandler::Note::Sign)) << "taken by the answer";
}

TEST_F(NetMsgLegionBattleTest, MatchingNeedsTheLineupsAndTheResultCarriesTheMatchedTeams) {
    // The lineups don't exist yet, so the request is dropped without a message.
    kqNetMsgLegionBattle::LegionFightMatchingMember_Req(55);
    EXPECT_TRUE(transport->sent.empty());

    battle().onAfterEnterGame();
    battle().fightFormation(1)->slots = {1025};
    battle().fightFormation(1)->techId = 3001;
    kqNetMsgLegionBattle::LegionFightMatchingMember_Req(55);
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(lastSent()["Msg"]["LegionId"], 55);
    EXPECT_EQ(lastSent()["Msg"]["FormationId1"], 3001);

    // The start ticket is the upper-case MD5 of the seed's text, "99". Once it matches, the
    // handler remembers player 200007, whom the result request reports though its call doesn't
    // name him.
    answer(MSG_ID::LegionFightMatchingMember_Ack,
           {{"LegionId", 55}, {"PlayerId", 200007}, {"BattleInfo", {{"RandomSeed", 99}, {"Ticket", upperMd5("99")}}}});
    // Edited during the battle: the result still reports what was matched.
    battle().fightFormation(1)->slots = {1031};
    kqNetMsgLegionBattle::LegionFightMatchingMemberFightSys_Req(0, Json::array(), 99, {{"Result", 2}});
    const Json msg = lastSent()["Msg"];
    EXPECT_EQ(msg["LayOut1"][0], 1025);
    EXPECT_EQ(msg["PlayerId"], 200007);
    EXPECT_EQ(
        msg["BattleResult"]["Ticket"],
        upperMd5(std::string("Result:2;Energy:0;RandomSeed:99;LevelId:0;PlayerId:200007;Ticket:") + kLoginTicket));

    // Stores a grade of 30 to measure from; the result's 25 then gives a gain of 25 - 30 = -5.
    answer(MSG_ID::LegionFightStateInfo_Ack, {{"State", 9}, {"LegionFightSelf", {{"SelfGrade", 30}}}});
    answer(MSG_ID::LegionFightMatchingMemberFightSys_Ack, {{"Result", 2}, {"selfLegionInfo", {{"SelfGrade", 25}}}});
    EXPECT_EQ(battle().lastGradeGain(), -5);
    EXPECT_EQ(battle().legionFightStateInfo().at("LegionFightSelf").at("SelfGrade"), 25);
    EXPECT_TRUE(shown(kqWnd::LegionBattleBalanceLose));

    // A lost legion battle opens the same result window as a won one.
    scene->getWnd(kqWnd::LegionBattleBalanceLose)->hide();
    // The window was hidden just before, so it can be shown again only through this answer.
    answer(MSG_ID::LegionFightMatchingMemberFightSys_Ack, {{"Result", 0}, {"selfLegionInfo", {{"SelfGrade", 25}}}});
    EXPECT_TRUE(shown(kqWnd::LegionBattleBalanceLose));
    EXPECT_FALSE(shown(kqWnd::BalanceLose));
}

TEST_F(NetMsgLegionBattleTest, AMatchedMemberAnswerWhoseStartTicketFailsChangesNothing) {
    int fights = 0;
    g_GameEventMgr->registerEvent(owner.get(), [&] { ++fights; }, kqGameEvent::Event_Legionbattle_Fight_Ack);
    const Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
    // Differs from the current wealth in its diamonds, so a refused answer that still applied its
    // wealth would show up.
    Json spent = wealth;
    spent["MoneyDiamond"] = 1;
    // One start has no ticket, the other has the ticket of seed 98 beside seed 99. Both must be
    // refused before wealth, match or battle changes.
    for (const Json& info : {Json{{"RandomSeed", 99}}, Json{{"RandomSeed", 99}, {"Ticket", upperMd5("98")}}}) {
        SCOPED_TRACE(info.dump());
        answer(MSG_ID::LegionFightMatchingMember_Ack, {{"LegionId", 55}, {"PlayerId", 200007}, {"Wealth", spent}, {"BattleInfo", info}});
        EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"], wealth);
        EXPECT_EQ(battle().matchedFight().playerId, 0);
        EXPECT_EQ(fights, 0);
        // A missing combat system or one running another type of battle passes; what must not
        // exist is a legion battle.
        EXPECT_TRUE(!g_CombatSystem || g_CombatSystem->combatType != COMBAT_TYPE_LEGIONBATTLE);
    }
}

TEST_F(NetMsgLegionBattleTest, ALogAnswerWithoutTheFightWindowOnlyOpensTheLog) {
    answer(MSG_ID::LegionFightLogInfo_Ack, {{"LogList", Json::array()}});
    EXPECT_TRUE(shown(kqWnd::LegionBattleLog));
    // Checks for null rather than hidden: the log answer must not even create the fight window.
    EXPECT_EQ(scene->getWnd(kqWnd::LegionBattleFight), nullptr);
}

TEST_F(NetMsgLegionBattleTest, ABossResultSendsTheDamageRoundedUpAndThePercentItsTicketSigns) {
    struct Case {
        double damage, percent;
        const char* value;
        const char* share;
    };
    // Damage 3456.2 goes up to 3457, a share of 150 is capped at 100, and 33.33349 keeps three
    // decimals. The values are compared as JSON text, so a whole share must be sent as 100, not
    // 100.0.
    const Case cases[] = {{3456.2, 12.5, "3457", "12.5"}, {0, 0, "0", "0"}, {10, 150, "10", "100"},
                          {1, 33.33349, "1", "33.333"}};
    const Json fought = Json::array({1025, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Must come before the results: they take formation 3002 and this layout from here, although
    // the calls below pass 0 and an empty array.
    kqNetMsgLegionBoss::LegionBossFight_Req(3002, fought, {{"bossId", 4}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        kqNetMsgLegionBoss::LegionBossFightResult_Req(0, Json::array(), 4, 77, {{"Result", 1}}, c.damage, c.percent);
        const Json msg = lastSent()["Msg"];
        EXPECT_EQ(msg["HpValue"].dump(), c.value);
        EXPECT_EQ(msg["HpPercent"].dump(), c.share);
        // The lineup fought, not the one the result sender passed.
        EXPECT_EQ(msg["FormationId"], 3002);
        EXPECT_EQ(msg["LayOut"], fought);
        // The signed text carries the damage after LevelId and the share after PlayerId, for
        // instance LevelId:3457;PlayerId:12.5. Both must be spelled exactly as in the message, or
        // the hash differs.
        EXPECT_EQ(msg["BattleResult"]["Ticket"],
                  upperMd5(std::string("Result:1;Energy:0;RandomSeed:77;LevelId:") + c.value + ";PlayerId:" + c.share +
                           ";Ticket:" + kLoginTicket));
    }
}

TEST_F(NetMsgLegionBattleTest, TheBossListOpensTheBossWindowAndResultsOnlyReplaceIt) {
    auto& boss = *g_Self->kLegionBossHandler;
    const Json list = {{"LegionBossBaseInfo", {{"LeftCount", 2}}}, {"LegionBossList", {{{"BossId", 1}, {"State", 0}, {"LeftHP", 60}}}}};
    answer(MSG_ID::LegionBossList_Ack, list);
    EXPECT_EQ(boss.bossInfo(), list);
    EXPECT_TRUE(shown(kqWnd::LegionBoss));
    // Hidden so that a result answer which reopened the window would be noticed.
    scene->getWnd(kqWnd::LegionBoss)->hide();
    Json after = list;
    after["LegionBossList"][0]["LeftHP"] = 40;
    const Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
    Json richer = wealth;
    richer["MoneyGold"] = 5000;
    // The new list comes nested under LegionBossListData and replaces the stored one, taking
    // LeftHP from 60 to 40.
    answer(MSG_ID::LegionBossFightResult_Ack, {{"LegionBossListData", after}, {"HpValue", 10}, {"Wealth", richer}});
    EXPECT_EQ(boss.bossInfo()["LegionBossList"][0]["LeftHP"], 40);
    EXPECT_FALSE(shown(kqWnd::LegionBoss));
    // The balance window applies the gains, not the answer.
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"], wealth);
    // No battle runs: no battle's result keeps the answer.
    EXPECT_TRUE(kqCombatResult::runningAnswer().empty());
}

}  // namespace
