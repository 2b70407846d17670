// Activeness, main tasks and bounty tasks against the stand-in server's fixture.
#include <gtest/gtest.h>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/FeatureRequestsSupport.hpp"

namespace {

using standin::Json;

class TaskRequestsTest : public standin::FeatureTest {
public:
    TaskRequestsTest() { begin(); }
    kqActivenessHandler& activeness() { return *g_Self->kActivenessHandler; }
    kqDailyRewardHandler& bounty() { return *g_Self->kDailyRewardHandler; }
    // at() throws when fewer than i + 1 requests went out, so the test fails there instead of
    // reading past the vector.
    int msgIdOf(size_t i) { return server->sent.at(i)["Header"]["MsgID"].get<int>(); }
};

// Every row starts from restart(), so no row may lean on what an earlier one changed.
TEST_F(TaskRequestsTest, TaskRequestsChangeTheHeldTasksAsTheServerDid) {
    struct Case {
        const char* name;
        std::function<void()> send;
        // Null leaves events unchecked; it does not demand that none came. The four refused rows
        // use it.
        const char* event;
        kqAwardGetList popup;  // empty: none
        // The fixture comes in as a parameter, so the rows' lambdas need no capture.
        std::function<void(TaskRequestsTest&)> check;
    };
    const Case cases[] = {
        {"activeness data", kqNetMsgTask::ActiveTaskData_Req, "Event_Activeness_Award_Update", {},
         [](TaskRequestsTest& t) {
             // Taken in the order the client holds them, so a missing or doubled task fails as
             // well as a wrong order.
             std::vector<int> order;
             for (const Json& task : t.game()["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"])
                 order.push_back(task["ActiveTaskType"].get<int>());
             EXPECT_EQ(order, (std::vector<int>{1, 6, 5, 3, 2, 24})) << "not collected first, fewer times left first";
         }},
        {"award box reached: its row of the reward table", [] { kqNetMsgTask::ActiveBoxAward_Req(20); },
         "Event_Activeness_Award_Update", {{EAwardType_Diamond, -1, {10}}},
         [](TaskRequestsTest& t) {
             EXPECT_EQ(t.game()["ActiveTask"]["ActiveTaskAwardInfo"]["AwardBoxList"][0]["HasObtain"], 1);
         }},
        {"award box not reached", [] { kqNetMsgTask::ActiveBoxAward_Req(40); }, nullptr, {},
         [](TaskRequestsTest& t) { EXPECT_TRUE(t.refusedWith(1046)); }},
        {"main tasks", kqNetMsgTask::MainTaskData_Req, "Event_Task_MainTask", {},
         [](TaskRequestsTest& t) { EXPECT_EQ(t.game()["TaskInfo"]["MainTask"]["MainTaskList"].size(), 12u); }},
        {"main task not complete", [] { kqNetMsgTask::MainTaskAward_Req(100003); }, nullptr, {},
         [](TaskRequestsTest& t) { EXPECT_TRUE(t.refusedWith(1046)); }},
        {"main task unknown", [] { kqNetMsgTask::MainTaskAward_Req(99); }, nullptr, {},
         [](TaskRequestsTest& t) { EXPECT_TRUE(t.refusedWith(1003)); }},
        {"main task claimed: paid, and the chain moves on", [] { kqNetMsgTask::MainTaskAward_Req(100001); },
         "Event_MainTaskAward_Ack", {{EAwardType_Gold, -1, {8000}}},
         [](TaskRequestsTest& t) {
             const Json& list = t.game()["TaskInfo"]["MainTask"]["MainTaskList"];
             // One fewer than the 12 the "main tasks" row finds. A failed ASSERT leaves only this
             // lambda, which spares list[0] on an empty list; the loop goes on to the next row.
             ASSERT_EQ(list.size(), 11u);
             EXPECT_EQ(list[0]["TaskId"], 100002);
         }},
        {"bounty accepted", [] { kqNetMsgTask::RewardTaskAccept_Req(1); }, "Event_Task_RewardTask", {},
         [](TaskRequestsTest& t) {
             EXPECT_EQ(t.game()["TaskInfo"]["RewardTask"]["RewardTaskList"][0]["TaskState"], 1);
         }},
        {"bounty given up before it was accepted", [] { kqNetMsgTask::RewardTaskCancel_Req(1); }, nullptr, {},
         [](TaskRequestsTest& t) { EXPECT_TRUE(t.refusedWith(1003)); }},
        {"bounty award, items first", [] { kqNetMsgTask::RewardTaskAward_Req(2, 2); }, "Event_Task_RewardTask",
         {{EAwardType_Item, 4001001, {2}}, {EAwardType_Gold, -1, {2000}}},
         [](TaskRequestsTest& t) {
             EXPECT_EQ(t.game()["TaskInfo"]["RewardTask"]["RewardTaskList"].size(), 2u);
             // flush() clears the answers but keeps the sent envelopes, so the request can still
             // be read here.
             EXPECT_FALSE(t.lastBody().contains("RewardTaskType")) << "only the index goes out";
             // The daily task "complete a bounty" counts it, for the activeness window's next look.
             for (const Json& task : t.serverPart("Tasks")["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"])
                 if (task["ActiveTaskType"] == 5) EXPECT_EQ(task["CurTimes"], 1) << task.dump();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.send();
        flush();
        if (c.event) {
            EXPECT_TRUE(saw(c.event));
        }
        if (c.popup.empty()) {
            // Unlike a null event, an empty popup list is a demand: nothing may have popped up.
            EXPECT_TRUE(ui.popups.empty());
        } else {
            // Guards popups[0] below. A failure here ends the whole test, so the rows after it do
            // not run.
            ASSERT_EQ(ui.popups.size(), 1u);
            EXPECT_EQ(ui.popups[0], c.popup);
        }
        if (c.check) c.check(*this);
    }
}

TEST_F(TaskRequestsTest, CollectThatRaisesTheLevelShowsTheLevelUpAndNoExperience) {
    // 120 is the experience and 20 the diamonds. They must be remembered before the answer
    // arrives, as the popup expected below shows these diamonds; both read 0 afterwards.
    activeness().rememberCollect(120, 20);
    kqNetMsgTask::ActiveTaskExp_Req(1);
    flush();
    // 34 of 50 at level 12 and the task's 120: through 13 (60) to 14.
    EXPECT_EQ(game()["BaseInfo"]["Level"], 14);
    // 34 + 120 = 154; less 50 for level 12 leaves 104, less 60 for level 13 leaves 44.
    EXPECT_EQ(game()["BaseInfo"]["Exp"], 44);
    EXPECT_EQ(ui.order, (std::vector<std::string>{"popup", "roleLevelUp"})) << "the remembered diamonds first";
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(ui.popups[0], (kqAwardGetList{{EAwardType_Diamond, -1, {20}}}));
    EXPECT_FALSE(g_Self->levelChange());
    EXPECT_EQ(activeness().getDiamond(), 0);
    EXPECT_EQ(activeness().getExpNum(), 0);
    EXPECT_TRUE(saw("Event_Activeness_ActiveAwardAck"));
    EXPECT_FALSE(saw("Event_Update_BaseLevelOpenAck"));
    // The level-up's close was held back until now. The event is checked on both sides of this
    // call to prove it waits for the close.
    ui.closePending();
    EXPECT_TRUE(saw("Event_Update_BaseLevelOpenAck"));

    // The guide's collect remembers nothing: no popup without a level change (20 of the 26
    // left to level 15).
    serverPart("Tasks")["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"][2]["CurTimes"] = 5;
    // Keeps the collect inside level 14: 44 + 20 = 64 of the 70 it takes.
    serverPart("Tasks")["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"][2]["AwardItemList"][0]["AwardCount"] = 20;
    kqNetMsgTask::ActiveTaskExp_Req(3);
    flush();
    // The counts run on from the first collect, so 1 means that nothing was added.
    EXPECT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(ui.roleLevelUps, 1);
}

TEST_F(TaskRequestsTest, MainTaskAwardRevealsItsHeroesBeforeThePopup) {
    serverPart("Tasks")["MainTask"]["MainTaskList"][1]["AwardList"] = Json::parse(R"([{"AwardType": 4, "AwardId": 1010, "AwardCount": 1}, {"AwardType": 2, "AwardId": -1, "AwardCount": 20}])");
    // Given to the handler before the claim, so the hero is at hand when the answer comes.
    g_Self->kTaskHandler->holdAwardHeroes(Json::parse(R"([{"TemplateId": 1010, "Star": 1}])"));
    kqNetMsgTask::MainTaskAward_Req(100002);
    flush();
    // The popup must still be missing here: it waits for the reveal to close, while the event
    // below does not.
    EXPECT_EQ(ui.order, std::vector<std::string>{"reveal"});
    EXPECT_TRUE(saw("Event_MainTaskAward_Ack"));
    ui.closePending();
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(ui.popups[0], (kqAwardGetList{{EAwardType_Diamond, -1, {20}}})) << "the hero itself is revealed, not listed";
}

TEST_F(TaskRequestsTest, AClaimRaisesTheTaskNoticeSoTheNextOpeningAsksAgain) {
    g_Self->kTaskHandler->openTaskWnd();
    flush();
    EXPECT_FALSE(g_Self->kTaskHandler->hasChanged());
    EXPECT_TRUE(flag(ENoticeEvent::TaskHasAward)) << "two finished tasks wait";
    kqNetMsgTask::MainTaskAward_Req(100001);
    flush();
    EXPECT_TRUE(g_Self->kTaskHandler->hasChanged());
    EXPECT_TRUE(flag(ENoticeEvent::TaskHasAward)) << "100002 still waits";
    kqNetMsgTask::MainTaskAward_Req(100002);
    flush();
    // Only the claim's answer was delivered since the last check, so the flag falls without the
    // task list being fetched again.
    EXPECT_FALSE(flag(ENoticeEvent::TaskHasAward));
}

TEST_F(TaskRequestsTest, EachBountyRefreshAnswerReadsItsOwnKind) {
    kqNetMsgTask::RefreshRewardTaskData_Req();
    flush();
    EXPECT_EQ(bounty().lastRefreshTime(), "") << "a paid refresh is no reload";
    EXPECT_EQ(wealth("MoneyDiamond"), 490) << "its cost shows in the money bar";
    EXPECT_TRUE(ui.popups.empty());

    // A reload and a paid refresh awaiting their answers together.
    kqNetMsgTask::RefreshRewardTaskDataList();
    // Sent before the reload is answered. If the client kept only the latest request's kind, the
    // reload's answer would pass for a paid refresh and leave the refresh time unset.
    kqNetMsgTask::RefreshRewardTaskData_Req();
    EXPECT_EQ(lastBody()["refreshtype"], 1);
    flush();
    EXPECT_NE(bounty().lastRefreshTime(), "");
}

TEST_F(TaskRequestsTest, ChangeNoticesFetchAtOnceOnlyWhileTheirWindowShows) {
    // Marked from the start: the first opening asks.
    activeness().openActiveness();
    EXPECT_EQ(sentCount(), 1u);
    EXPECT_EQ(msgIdOf(0), MSG_ID::ActiveTaskData_Req);
    flush();
    activeness().openActiveness();
    EXPECT_EQ(sentCount(), 1u);

    // A notice answers no request, so it goes straight to the handler and needs no flush().
    net().HandlerMsg(nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0), {ENoticeEvent::ActiveTask}));
    EXPECT_EQ(sentCount(), 1u) << "the window is not showing";
    EXPECT_TRUE(activeness().hasNewData());

    ui.showing = {"DailyReward"};
    net().HandlerMsg(nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0), {ENoticeEvent::RewardTask}));
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_EQ(msgIdOf(1), MSG_ID::RefreshRewardTaskData_Req);
    EXPECT_EQ(lastBody()["refreshtype"], 0);
    // Nothing was flushed since the notice, so the mark goes with the sending, not with the
    // answer.
    EXPECT_FALSE(bounty().hasNewDailyNotify());

    net().HandlerMsg(nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0), {ENoticeEvent::MainTask}));
    EXPECT_TRUE(g_Self->kTaskHandler->hasChanged());
    g_Self->kTaskHandler->openTaskWnd();
    EXPECT_EQ(msgIdOf(sentCount() - 1), MSG_ID::MainTaskData_Req);
}

TEST_F(TaskRequestsTest, TheActivenessRedDotFollowsTheAwardsToTakeFromLevelSeven) {
    kqNetMsgTask::ActiveTaskData_Req();
    flush();
    EXPECT_TRUE(flag(ENoticeEvent::ActiveTaskHasAward)) << "a finished task and a reached box wait";
    (*g_GameData)["BaseInfo"]["Level"] = 6;
    // The level was changed in the client's data alone; the flag is worked out anew when an answer
    // arrives, hence the repeated request.
    kqNetMsgTask::ActiveTaskData_Req();
    flush();
    EXPECT_FALSE(flag(ENoticeEvent::ActiveTaskHasAward));
    (*g_GameData)["BaseInfo"]["Level"] = 12;
    // Set on the server, whose next answer brings it to the client. Level 12 is back by now, so
    // the flag can fall only because the task and the box are both taken.
    serverPart("Tasks")["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"][0]["HasObtain"] = 1;
    serverPart("Tasks")["ActiveTask"]["ActiveTaskAwardInfo"]["AwardBoxList"][0]["HasObtain"] = 1;
    kqNetMsgTask::ActiveTaskData_Req();
    flush();
    EXPECT_FALSE(flag(ENoticeEvent::ActiveTaskHasAward)) << "everything reached is taken";
}

}  // namespace
