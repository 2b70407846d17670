// The task lessons over the shipped windows, tables and texts: the main-task lesson's road to
// the award of task 1100001 (and its end for a task not done or already taken), the daily
// lesson's road to the activeness claim and its progress, the task window's close finger, and
// the two lessons nothing queues.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideTask.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

using lessontest::Json;

// Lessons are mostly driven by hand here: a test makes one, starts it, taps its target and plays
// the server by answering requests. The last two tests go through g_Guide instead, which queues,
// starts and stops the lessons itself.
class TaskLessonTest : public lessontest::LessonTest {
protected:
    // Level 5 is where the main-task lesson may run; at 6 it no longer can. The tests of the daily
    // lesson set their own level.
    TaskLessonTest() { setLevel(5); }
    // The player's main tasks: 1100001 in that state (none: not held).
    void holdTask(std::optional<int> state) {
        // Replaces the whole main task record, so a second call leaves no trace of the first.
        // Without a state the list is empty, which is also how the data looks once the task has
        // been claimed.
        Json list = Json::array();
        if (state)
            list.push_back({{"TaskId", 1100001}, {"TaskState", *state}, {"CurFinishCount", 1}, {"AimFinishCount", 1},
                            {"AwardList", Json::array({{{"AwardType", 1}, {"AwardId", -1}, {"AwardCount", 2000}}})}});
        (*g_GameData)["TaskInfo"]["MainTask"] = {{"MainTaskList", list}};
    }
    // Goes through everything sent since the test began, in order, so the counts add up across
    // several lessons in one test.
    std::vector<Json> sentOf(int msgId) const {
        std::vector<Json> bodies;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == msgId) bodies.push_back(transport->envelope(i)["Msg"]);
        return bodies;
    }
    // Finds where the finger should be from the windows themselves: an entry of the main menu or
    // of the shortcut menu. It is empty when the entry has no place, so callers assert it before
    // using the value.
    std::optional<engine::Vec2> cityPoint(bool menu, int entry) {
        std::optional<engine::Vec2> p;
        onWndStack([&](kqWndStack& stack) {
            p = menu ? kqWnd::guideMainMenuPoint(stack, entry) : kqWnd::shortcutMenuPoint(entry);
        });
        return p;
    }
    // The out-of-sequence lessons of the city, which may start in the same city, had already.
    void passOutOfSequence() {
        // Walks a copy of the ids, so that marking a lesson as passed cannot disturb the loop.
        for (int id : std::set<int>(g_Guide->stepsNoSeq())) g_Guide->setGuideStepPassed(id);
    }
    // The main-task lesson at its claim, the task window open (its data asked for and answered).
    kqGuideTaskOpen& taskOpenAtClaim(int state) {
        // The task has to be held before the start, because the lesson ends there at once without
        // it.
        holdTask(state);
        auto& guide = make<kqGuideTaskOpen>();
        EXPECT_TRUE(guide.isCanExec());
        guide.start();
        // The first tap answers the new-function window, the second the menu entry that opens the
        // task window. The tick after each lets the lesson set its next target.
        tapTarget();
        tick();
        tapTarget();
        tick();
        if (!sentOf(MSG_ID::MainTaskData_Req).empty())
            answer(MSG_ID::MainTaskData_Ack, {{"RetData", {{"MainTask", (*g_GameData)["TaskInfo"]["MainTask"]}}}});
        // One frame for the task window to take in the answer before the caller taps.
        h.stepFrames(1);
        return guide;
    }
};

TEST_F(TaskLessonTest, TheMainTaskLessonEndsAtItsStartWhenTheTaskIsNotHeldOrInAnotherState) {
    // Both cases end in the start itself, before an overlay is put up: an empty list, and the task
    // held in a state other than those the lesson goes on with.
    for (std::optional<int> state : {std::optional<int>(), std::optional<int>(2)}) {
        SCOPED_TRACE(state ? std::to_string(*state) : "not held");
        holdTask(state);
        auto& guide = make<kqGuideTaskOpen>();
        guide.start();
        EXPECT_TRUE(guide.isOver());
        EXPECT_FALSE(overlayShown());
    }
    setLevel(6);
    EXPECT_FALSE(make<kqGuideTaskOpen>().isCanExec());
}

// The level is often reached in a battle: the lesson waits for the city with nothing over it.
TEST_F(TaskLessonTest, TheMainTaskLessonWaitsForTheCityWithNothingOverIt) {
    holdTask(ETaskStateType::ETaskStateType_Complete);
    auto& guide = make<kqGuideTaskOpen>();
    EXPECT_TRUE(guide.isCanExec());
    // Nothing but this window changes between the two checks, so it alone turns the answer from
    // yes to no.
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    h.stepFrames(1);
    EXPECT_FALSE(guide.isCanExec());
}

TEST_F(TaskLessonTest, TheMainTaskLessonLeadsThroughTheMenuToTheTaskWindowClaimsTheDoneTaskAndPointsAtTheClose) {
    holdTask(ETaskStateType::ETaskStateType_Complete);
    auto& guide = make<kqGuideTaskOpen>();
    guide.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_EQ(finger(), (engine::Vec2{570, 340}));
    EXPECT_EQ(said(), getStringTable(600077));
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen));
    // Asserted first, as the next line reads the value and an empty optional would be undefined
    // behaviour.
    ASSERT_TRUE(cityPoint(true, 1));
    EXPECT_EQ(finger(), *cityPoint(true, 1));
    EXPECT_FALSE(adviserShown());
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Task));
    ASSERT_EQ(sentOf(MSG_ID::MainTaskData_Req).size(), 1u) << "the task window asks for the tasks";
    // Answers with the very record that the client already holds, so the task is still there to be
    // claimed.
    answer(MSG_ID::MainTaskData_Ack, {{"RetData", {{"MainTask", (*g_GameData)["TaskInfo"]["MainTask"]}}}});
    EXPECT_EQ(finger(), (engine::Vec2{840, 480}));
    // Nearly the whole task row can be tapped at this step; at the close button the area shrinks
    // to 70.
    EXPECT_EQ(overlay()->btnTouchFunc()->getContentSize().width, 660);
    tapTarget();
    const std::vector<Json> claims = sentOf(MSG_ID::MainTaskAward_Req);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["TaskId"], 1100001);

    // Emptied before the answer is built from it, so the answer carries a list in which the
    // claimed task is gone.
    holdTask(std::nullopt);
    answer(MSG_ID::MainTaskAward_Ack, {{"RetData", {{"MainTask", (*g_GameData)["TaskInfo"]["MainTask"]}}}});
    // Passed on by hand, because this lesson was made by the test and no manager forwards events
    // to it.
    guide.performEventNotify(kqGameEvent::Event_MainTaskAward_Ack);
    std::optional<engine::Rect> close;
    onWndStack([&](kqWndStack& stack) { close = kqWnd::taskWndCloseButton(stack); });
    ASSERT_TRUE(close);
    // Worked out from the button's real place in the open window. The arithmetic of that function
    // has a test of its own below.
    EXPECT_EQ(finger(), taskWndCloseGuidePoint(close->origin, close->size));
    EXPECT_EQ(overlay()->btnTouchFunc()->getContentSize().width, 70);
    EXPECT_FALSE(guide.isOver());
    // An event that the lesson does not wait for; the touch that follows must still find it at the
    // close button.
    guide.performEventNotify("Event_Nothing");
    overlay()->onTouchFunction();
    EXPECT_FALSE(shows(kqWnd::Task));
    EXPECT_TRUE(guide.isOver());
}

TEST_F(TaskLessonTest, ATaskNotDoneIsNotClaimedAndARefusedClaimLetsATapBesideTheTargetEndTheLesson) {
    kqGuideTaskOpen& undone = taskOpenAtClaim(ETaskStateType::ETaskStateType_UnComplete);
    ASSERT_EQ(finger(), (engine::Vec2{840, 480}));
    // The tap ends the lesson and sends nothing. The step would otherwise have no way on, as the
    // claim could never succeed.
    tapTarget();
    EXPECT_TRUE(undone.isOver());
    EXPECT_TRUE(sentOf(MSG_ID::MainTaskAward_Req).empty()) << "the server would refuse it at every tap";

    // Clears the first lesson's task window away, since the second may start only in a city with
    // nothing over it.
    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    kqGuideTaskOpen& refused = taskOpenAtClaim(ETaskStateType::ETaskStateType_Complete);
    tapTarget();
    ASSERT_EQ(sentOf(MSG_ID::MainTaskAward_Req).size(), 1u);
    // After a refusal the lesson stays at the claim: a tap on the target sends the request again,
    // and only a tap beside it ends the lesson.
    answer(MSG_ID::ErrorCode_Ack, {{"RetCode", 3}});
    h.stepFrames(1);
    tapTarget();
    // Two in all, the refused claim and its repeat; the first lesson added none.
    EXPECT_EQ(sentOf(MSG_ID::MainTaskAward_Req).size(), 2u) << "a tap on the target claims again";
    answer(MSG_ID::ErrorCode_Ack, {{"RetCode", 3}});
    h.stepFrames(1);
    EXPECT_FALSE(refused.isOver());
    tapAside();
    EXPECT_TRUE(refused.isOver());
}

TEST_F(TaskLessonTest, TheTaskWindowsCloseFingerKeepsItsXOnFourThirdsAndShiftsOnWiderScreens) {
    const engine::Vec2 at{1000, 580};
    const engine::Size size{60, 60};
    struct Case {
        double w, h;
        float x;
    };
    // At 4:3 x stays 1000. At 1136x640 the ratio is 1.775, so the shift is 300 * 0.002 + 10 and x
    // is 1010.6. At 1280x600 x is first scaled to about 1201.9, then moved by 300 * (1.777 -
    // 2.133) + 10, about -96.9, to roughly 1105.
    for (const Case& c : {Case{1024, 768, 1000}, Case{1136, 640, static_cast<float>(1000 + 300 * (1.777 - 1136.0 / 640) + 10)},
                          Case{1280, 600, static_cast<float>(1000 * (1280.0 / 1136) / (600.0 / 640) + 300 * (1.777 - 1280.0 / 600) + 10)}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::unique_ptr<kqLayout> frame(createLayout());
        frame->FRAME_WIDTH = c.w;
        frame->FRAME_HEIGHT = c.h;
        // 1024 * 3 - 768 * 4 is 0 and sets the flag; 1136 * 3 - 640 * 4 is 848 and does not.
        frame->bWHRatio4_3 = c.w * 3 - c.h * 4 <= 0.0001;
        g_Layout = frame.get();
        const engine::Vec2 p = taskWndCloseGuidePoint(at, size);
        // Put back before the frame dies at the end of the pass, or g_Layout would be left
        // pointing at a deleted layout.
        g_Layout = layout.get();
        EXPECT_NEAR(p.x, c.x, 0.01);
        EXPECT_FLOAT_EQ(p.y, 620);
    }
}

TEST_F(TaskLessonTest, TheDailyLessonLeadsToTheActivenessWindowClaimsTypeOneAndStoresItsProgressOnTheAnswer) {
    setLevel(8);
    auto& guide = make<kqGuideTaskDay>();
    ASSERT_TRUE(guide.isCanExec());
    guide.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_EQ(finger(), (engine::Vec2{570, 355}));
    EXPECT_EQ(said(), getStringTable(600082));
    tapTarget();
    tick();
    // This road goes through the shortcut menu, not the main menu that the main-task lesson uses.
    ASSERT_TRUE(cityPoint(false, 6));
    EXPECT_EQ(finger(), *cityPoint(false, 6));
    EXPECT_EQ(said(), getStringTable(600083));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Activeness));
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen));
    // Answered only if the window asked, so the test holds whether or not opening it sends a
    // request.
    if (!sentOf(MSG_ID::ActiveTaskData_Req).empty()) answer(MSG_ID::ActiveTaskData_Ack, nettest::retMsg(0));
    h.stepFrames(1);
    EXPECT_EQ(finger(), (engine::Vec2{450, 140}));
    tapTarget();
    const std::vector<Json> claims = sentOf(MSG_ID::ActiveTaskExp_Req);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["ActiveTaskType"], 1);
    // Sending the claim is not enough: progress is stored on the answer, so a claim that gets none
    // leaves the lesson to be taught again.
    EXPECT_FALSE(stored("taskday") && *stored("taskday") == "1");
    guide.performEventNotify(kqGameEvent::Event_Activeness_ActiveAwardAck);
    EXPECT_TRUE(guide.isOver());
    EXPECT_EQ(stored("taskday"), "1");

    // A fresh object at the same level, so only the stored "1" can make it end at its start.
    auto& again = make<kqGuideTaskDay>();
    again.start();
    EXPECT_TRUE(again.isOver()) << "taught before";
    setLevel(7);
    EXPECT_FALSE(make<kqGuideTaskDay>().isCanExec());
}

TEST_F(TaskLessonTest, TheSignInLessonEndsAtItsStartAndThePalaceGiftEndsWhereItNeedsWhatNothingProvides) {
    auto& activity = make<kqGuideTaskActivity>();
    EXPECT_TRUE(activity.isCanExec()) << "level 5";
    activity.start();
    EXPECT_TRUE(activity.isOver());
    EXPECT_FALSE(overlayShown());

    holdTask(ETaskStateType::ETaskStateType_UnComplete);
    (*g_GameData)["BuildingInfo"] = {{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 8}, {"LeftTime", 0}}})}};
    auto& gift = make<kqGuideTaskGift>();
    // The building is already in place; adding the task below is all that turns this into a yes.
    EXPECT_FALSE(gift.isCanExec()) << "main task 100001 is not held";
    (*g_GameData)["TaskInfo"]["MainTask"]["MainTaskList"].push_back({{"TaskId", 100001}, {"TaskState", 0}});
    ASSERT_TRUE(gift.isCanExec());
    // Counted before the start because the log may hold such lines already; the check is that
    // exactly one is added.
    const int logged = countLogs("popupMenu(0)");
    gift.start();
    EXPECT_TRUE(gift.isOver()) << "the main menu cannot fold out for it";
    EXPECT_EQ(countLogs("popupMenu(0)"), logged + 1);

    // The start ends this lesson as well, so its later steps are called directly to show what each
    // does by itself.
    auto& further = make<kqGuideTaskGift>();
    further.start();
    further.showGuideMainTask();
    EXPECT_TRUE(shows(kqWnd::Task));
    EXPECT_EQ(finger(), (engine::Vec2{568, 390}));
    further.showMainTaskAward();
    EXPECT_TRUE(further.isOver());
    EXPECT_GT(countLogs("showTaskAward"), 0);
    EXPECT_FALSE(getStringTable(kqGuideTaskGift::kStrPalaceGift).empty()) << "its words are the string table's";
}

// The lessons as the manager runs them: queued by the level at entry, started at its tick once
// their function has opened, and told of the answers they wait on.
TEST_F(TaskLessonTest, TheManagerHoldsTheDailyLessonAtLevelSevenStartsItAtTheLevelUpToEightAndForwardsTheClaimsAnswer) {
    setLevel(7);
    g_Self->setName("Lưu Bị");
    // Comes after the level and the name, as the queue is filled from the player's state at this
    // moment.
    g_Guide->init();
    passOutOfSequence();
    // Queued with flag 0, which keeps the lesson waiting; the tick below must not start it.
    EXPECT_EQ(g_Guide->stepsPerform(), (std::map<int, int>{{1021, 0}}));
    auto tickManager = [&] {
        h.stepFrames(7);
        g_Guide->update(1.0 / 30);
    };
    tickManager();
    EXPECT_NE(g_Guide->curGuideId(), 1021) << "it waits for its function";
    // The level-up to 8 opens function 5, which queues the lesson with flag 1.
    setLevel(8);
    // Does by hand what the opened function would do. The flag goes from 0 to 1 and the next tick
    // may start the lesson.
    g_Guide->performGuideById(1021, 1);
    tickManager();
    ASSERT_EQ(g_Guide->curGuideId(), 1021);
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    // Given to the manager this time, which has to hand it to the running lesson for the progress
    // to be stored.
    g_Guide->guideEventNotify(kqGameEvent::Event_Activeness_ActiveAwardAck);
    EXPECT_EQ(stored("taskday"), "1");
    tickManager();
    EXPECT_EQ(g_Guide->curGuideId(), 0) << "over, and stopped at the next tick";
    EXPECT_FALSE(overlayShown());
}

TEST_F(TaskLessonTest, AtLevelFiveWithTask1100001TakenTheManagersMainTaskLessonEndsInItsStartAndChainsNothing) {
    holdTask(std::nullopt);
    g_Self->setName("Lưu Bị");
    g_Guide->init();
    passOutOfSequence();
    // Flag 1, so unlike the daily lesson at level 7 it does not wait for a function to open.
    EXPECT_EQ(g_Guide->stepsPerform(), (std::map<int, int>{{1014, 1}}));
    h.stepFrames(7);
    g_Guide->update(1.0 / 30);
    // The lesson is already over, having ended in its start, but the manager keeps it as the
    // current one until its next update.
    EXPECT_EQ(g_Guide->curGuideId(), 1014);
    EXPECT_FALSE(overlayShown());
    h.stepFrames(7);
    g_Guide->update(1.0 / 30);
    EXPECT_EQ(g_Guide->curGuideId(), 0);
    EXPECT_TRUE(g_Guide->stepsPerform().empty()) << "1015 has no guide";
}

}  // namespace
