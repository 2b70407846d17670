// The main-task, activeness and bounty-task handlers: their red-dot tests, lookups, when they
// ask the server again, and the bounty kinds' texts and links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

// Shows nothing; says whether the activeness and bounty windows show and counts the openings.
struct FeatureScreens {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    // No test opening changes these flags. A test sets them by hand, so "showing" is an input to
    // the handlers and not a result of opening.
    bool activenessShows = false;
    bool bountyShows = false;
    // Activeness and bounty openings share this one counter, so a test that read it after opening
    // both kinds would see their sum.
    int opened = 0;
    kqScreens::Scoped<kqShowActiveness> activeness{[this](const kqShowActiveness&) { ++opened; }};
    kqScreens::Scoped<kqShowDailyReward> bounty{[this](const kqShowDailyReward&) { ++opened; }};
    kqScreens::Scoped<kqIsActivenessShowing> activenessShowing{[this](const kqIsActivenessShowing&) { return activenessShows; }};
    kqScreens::Scoped<kqIsDailyRewardShowing> bountyShowing{[this](const kqIsDailyRewardShowing&) { return bountyShows; }};
};

// A server time on one day at a time of day.
using gametest::dayTime;
// The day number handed to dayTime. The bounty tests add 1 to it for the next morning, since only
// the full server time tells 09:00 today from 09:00 tomorrow.
constexpr int kTaskDay = 20400;

// The fixture drives the handlers from three sides: game data written directly, a server clock set
// by hand, and a transport whose sent messages are counted. A test must set the level, clock or
// lists before it calls a handler, because the red-dot results are worked out from what is held at
// that moment.
class TaskHandlersTest : public nettest::NetTest {
protected:
    TaskHandlersTest() {
        // The pointer is kept in the fixture as well as in g_DataConfig, so that a test can add
        // table rows or swap the bounty settings after construction.
        config = new kqDataConfig();
        // Nine refresh times, two hours apart. The last is written 24:00:00, a text no clock time
        // of day reaches, which is why the end of the day has tests of its own.
        config->put(kqRewardTaskCfg{std::make_shared<const Json>(Json::parse(R"({"dailyRefreshTime":
            ["08:00:00", "10:00:00", "12:00:00", "14:00:00", "16:00:00", "18:00:00", "20:00:00", "22:00:00", "24:00:00"]})"))});
        g_DataConfig = config;
    }
    void level(int l) { (*g_GameData)["BaseInfo"]["Level"] = l; }
    void clock(double serverTime) { g_Self->kSeasonHandler->setServerTime(serverTime); }
    // These accessors look the handler up through g_Self at each call and keep no pointer of their
    // own.
    kqTaskHandler& tasks() { return *g_Self->kTaskHandler; }
    kqActivenessHandler& activeness() { return *g_Self->kActivenessHandler; }
    kqDailyRewardHandler& bounty() { return *g_Self->kDailyRewardHandler; }
    // The requests sent of one message id.
    int asked(int msgId) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching messages. It counts
        // from the start of the test, and later expectations are therefore running totals.
        for (size_t i = 0; i < transport->sent.size(); ++i) n += transport->msgIdOf(i) == msgId;
        return n;
    }
    // The server answers the plain bounty reload just sent.
    void answerReload() {
        // An empty list is enough here: the answer is sent for its side effect of recording the
        // reload at the current server time, which later decides whether a reload is due.
        net().HandlerMsg(nettest::answerText(MSG_ID::RefreshRewardTaskData_Ack,
                                             nettest::retMsg(0, Json::parse(R"({"RewardTask": {"RewardTaskList": []}})"))));
    }
    // Writes straight into the game data and passes by the handler, so no stored red dot changes
    // until a handler is called.
    void boxes(const char* list) { (*g_GameData)["ActiveTask"]["ActiveTaskAwardInfo"]["AwardBoxList"] = Json::parse(list); }
    // Sets points and tasks together, again behind the handler's back. The list is stored as
    // given, without the sorting that updatePercent does.
    void activeList(double points, const char* list) {
        Json& info = (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"];
        info["CurActiveCount"] = points;
        info["ActiveTaskList"] = Json::parse(list);
    }
    void shipActivenessBoxes() {
        // A box counts for the dot only when the table has a row with its point value, so the
        // tests with boxes need these four rows first. The highest, 100, is also the point at
        // which no award is left to reach.
        for (int need : {20, 40, 80, 100}) {
            kqCsvRecord r;
            r.set("requireActive", static_cast<double>(need));
            config->edit<kqActiveRewardTable>().rows.push_back(r);
        }
    }

    FeatureScreens screens;
    kqDataConfig* config = nullptr;
};

// ---- main tasks ----------------------------------------------------------------------------

TEST_F(TaskHandlersTest, TheTaskRedDotWaitsForLevelFiveAndADoneTask) {
    // One row is a player level, the raw task list as the server would send it, and the expected
    // dot.
    struct Case {
        int level;
        const char* list;  // nullptr: no main tasks held
        bool dot;
    };
    // The first two rows differ only in level and fix the lower bound at exactly 5. Of the states,
    // 1 lights the dot while 0 and 2 leave it dark. The fourth row holds its tasks in a keyed
    // record and not an array, and its second task must still be found.
    const Case cases[] = {
        {4, R"([{"TaskId": 1, "TaskState": 1}])", false},
        {5, R"([{"TaskId": 1, "TaskState": 1}])", true},
        {30, R"([{"TaskId": 1, "TaskState": 0}, {"TaskId": 2, "TaskState": 2}])", false},
        {30, R"({"a": {"TaskId": 1, "TaskState": 0}, "b": {"TaskId": 2, "TaskState": 1}})", true},
        {30, nullptr, false},
    };
    for (const Case& c : cases) {
        level(c.level);
        // Without this the row with no list would still see the tasks of the row before it.
        g_GameData->erase("TaskInfo");
        if (c.list) (*g_GameData)["TaskInfo"]["MainTask"]["MainTaskList"] = Json::parse(c.list);
        EXPECT_EQ(tasks().hasFinishTask(), c.dot) << c.level << " " << (c.list ? c.list : "none");
        // The hook works the dot out again and stores it as a notice flag, so each row also
        // overwrites the flag of the row before, both from dark to lit and back.
        tasks().onAfterEnterGame();
        EXPECT_EQ(flag(ENoticeEvent::TaskHasAward), c.dot) << "the enter-game hook stores the dot";
    }
    // The last row left no TaskInfo behind, so this also covers the daily test on a player with no
    // task data.
    EXPECT_FALSE(tasks().hasFinishDailyTask());
}

TEST_F(TaskHandlersTest, AMainTaskIsFoundByItsId) {
    // A lookup with nothing held gives a null pointer, so callers must test the result before they
    // read it.
    EXPECT_EQ(tasks().getAchiveTask(2), nullptr) << "no tasks held";
    (*g_GameData)["TaskInfo"]["MainTask"]["MainTaskList"] =
        Json::parse(R"([{"TaskId": 1, "TaskState": 0}, {"TaskId": 2, "TaskState": 1}])");
    // Id 2 sits at index 1, which shows that the search goes by TaskId and not by position.
    ASSERT_NE(tasks().getAchiveTask(2), nullptr);
    EXPECT_EQ((*tasks().getAchiveTask(2))["TaskState"], 1);
    EXPECT_EQ(tasks().getAchiveTask(3), nullptr);
}

// ---- activeness ------------------------------------------------------------------------------

TEST_F(TaskHandlersTest, ActiveTasksSortUntakenFirstThenFewerTimesLeft) {
    // Type 1 has its award taken and goes last, although it has just 2 times left. Of the untaken
    // ones, type 3 has 5 - 4 = 1 left and type 2 has 3 - 0 = 3, which gives 3, 2, 1.
    activeness().updatePercent(Json::parse(R"({"CurActiveCount": 10, "ActiveTaskList": [
        {"ActiveTaskType": 1, "HasObtain": 1, "CurTimes": 1, "MaxTimes": 3},
        {"ActiveTaskType": 2, "HasObtain": 0, "CurTimes": 0, "MaxTimes": 3},
        {"ActiveTaskType": 3, "HasObtain": 0, "CurTimes": 4, "MaxTimes": 5}]})"));
    std::vector<int> order;
    // The order is read back from the game data: the update sorts the stored list itself, and
    // readers of that list need no sorting of their own.
    for (const Json& t : (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"])
        order.push_back(t["ActiveTaskType"].get<int>());
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    // Found by ActiveTaskType after the sort has moved the entries; a type that is not held gives
    // null.
    ASSERT_NE(activeness().getActivenessItem(2), nullptr);
    EXPECT_EQ((*activeness().getActivenessItem(2))["MaxTimes"], 3);
    EXPECT_EQ(activeness().getActivenessItem(9), nullptr);
}

// Two separate causes can light the dot, a box or a task. Each row keeps one cause quiet so that
// the other alone decides.
TEST_F(TaskHandlersTest, TheActivenessDotLightsForAReachedUnopenedBoxOrADoneUntakenTask) {
    shipActivenessBoxes();
    struct Case {
        const char* name;
        double points;
        const char* boxes;
        const char* tasks;
        bool dot;
    };
    const char* noTask = "[]";
    // Boxes light at points equal to their need, so 80 is enough for box 80 and 79 is not. A task
    // is done when its count reaches or passes the target, as 3 of 2 does, but a target of 0 never
    // counts as done, even though 0 of 0 would pass a bare comparison.
    const Case cases[] = {
        {"box 80 reached, not opened", 80,
         R"([{"ActiveCount": 20, "HasObtain": 1}, {"ActiveCount": 40, "HasObtain": 1}, {"ActiveCount": 80, "HasObtain": 0}])",
         noTask, true},
        {"every box opened", 100,
         R"([{"ActiveCount": 20, "HasObtain": 1}, {"ActiveCount": 40, "HasObtain": 1},
             {"ActiveCount": 80, "HasObtain": 1}, {"ActiveCount": 100, "HasObtain": 1}])",
         R"([{"ActiveTaskType": 1, "CurTimes": 3, "MaxTimes": 3, "HasObtain": 1}])", false},
        {"box not reached", 79, R"([{"ActiveCount": 80, "HasObtain": 0}])", noTask, false},
        {"a box the table lacks", 90, R"([{"ActiveCount": 30, "HasObtain": 0}])", noTask, false},
        {"a done task untaken", 0, "[]", R"([{"ActiveTaskType": 1, "CurTimes": 3, "MaxTimes": 3, "HasObtain": 0}])", true},
        {"a task under way", 0, "[]", R"([{"ActiveTaskType": 1, "CurTimes": 2, "MaxTimes": 3, "HasObtain": 0}])", false},
        {"a task done beyond its target, untaken", 0, "[]",
         R"([{"ActiveTaskType": 6, "CurTimes": 3, "MaxTimes": 2, "HasObtain": 0}])", true},
        {"a task of no times", 0, "[]", R"([{"ActiveTaskType": 6, "CurTimes": 0, "MaxTimes": 0, "HasObtain": 0}])", false},
    };
    for (const Case& c : cases) {
        // Both lists are replaced for each row, so nothing carries over from the last one.
        activeList(c.points, c.tasks);
        boxes(c.boxes);
        EXPECT_EQ(activeness().hasAvailableAward(), c.dot) << c.name;
    }
    // With the whole record gone the handler must answer from defaults: no dot, a null box, and
    // points taken as 0.
    g_GameData->erase("ActiveTask");
    EXPECT_FALSE(activeness().hasAvailableAward()) << "no data";
    EXPECT_EQ(activeness().getActivenessAwardInfo(20), nullptr);
    EXPECT_TRUE(activeness().hasUnFinishAward()) << "no points counts as 0";
}

TEST_F(TaskHandlersTest, TheStoredActivenessDotIsDarkBelowLevelSeven) {
    shipActivenessBoxes();
    // The box list has to be in place before updatePercent, because that call works out the dot
    // and stores it.
    boxes(R"([{"ActiveCount": 20, "HasObtain": 0}])");
    // The same reached box is tried at both sides of the level bound, so the level alone makes the
    // difference between dark and lit.
    for (const auto& [lvl, dot] : {std::pair{6, false}, std::pair{7, true}}) {
        level(lvl);
        activeness().updatePercent(Json::parse(R"({"CurActiveCount": 20, "ActiveTaskList": []})"));
        EXPECT_EQ(flag(ENoticeEvent::ActiveTaskHasAward), dot) << lvl;
    }
    // 20 points are held and the table goes up to 100, so something is still to be earned; at 100
    // points nothing is.
    EXPECT_TRUE(activeness().hasUnFinishAward());
    activeList(100, "[]");
    EXPECT_FALSE(activeness().hasUnFinishAward());
}

TEST_F(TaskHandlersTest, ActivenessAsksOnTheFirstOpeningAndOnANoticeWhileShowing) {
    // No answer arrives between the two openings, and still just one request goes out: the asking
    // itself uses up the need. The window opens both times without waiting for data.
    activeness().openActiveness();
    activeness().openActiveness();
    EXPECT_EQ(asked(MSG_ID::ActiveTaskData_Req), 1);
    EXPECT_EQ(screens.opened, 2);
    // While the window is hidden a notice sends nothing.
    activeness().newAwardNotify();
    EXPECT_EQ(asked(MSG_ID::ActiveTaskData_Req), 1) << "not showing: the next opening asks";
    screens.activenessShows = true;
    activeness().newAwardNotify();
    EXPECT_EQ(asked(MSG_ID::ActiveTaskData_Req), 2);
    // A notice that was answered by a request at once leaves nothing behind for the next opening,
    // so the count stays at 2.
    activeness().openActiveness();
    EXPECT_EQ(asked(MSG_ID::ActiveTaskData_Req), 2) << "the notice was answered already";
}

// ---- bounty tasks ----------------------------------------------------------------------------

TEST_F(TaskHandlersTest, TheBountyWindowAsksOnItsFirstOpeningAndAfterEachRefreshTime) {
    // The steps form one session and depend on their order: each answered reload sets the time
    // from which the next step is judged.
    struct Step {
        double now;
        bool asks;
    };
    // Opened just after login at 07:30, again at 07:59 and 08:00:00; reloaded at 21:00 and
    // opened the next morning at 09:00 (a time of day earlier than the reload's).
    const Step steps[] = {
        {dayTime(kTaskDay, 7, 30), true},    {dayTime(kTaskDay, 7, 59), false}, {dayTime(kTaskDay, 8, 0), true},
        {dayTime(kTaskDay, 8, 30), false},   {dayTime(kTaskDay, 21, 0), true},  {dayTime(kTaskDay, 21, 59, 59), false},
        {dayTime(kTaskDay + 1, 9, 0), true},
    };
    // A running total, raised by one for each step that should ask, since asked() counts from the
    // start of the test.
    int expected = 0;
    for (const Step& s : steps) {
        // The clock must move before the opening, because the handler compares the last reload
        // with the server time at the moment the window opens.
        clock(s.now);
        bounty().openDailyRewardWnd();
        expected += s.asks;
        EXPECT_EQ(asked(MSG_ID::RefreshRewardTaskData_Req), expected) << kqUtil::SprintfHHMMSS(s.now);
        // Answered only when a request was due. The answer records the reload time; without it the
        // later steps would have no reload to compare with, and a step that should stay quiet
        // could ask again.
        if (s.asks) answerReload();
    }
    // The last reload is kept as a time of day, here that of the next morning's step.
    EXPECT_EQ(bounty().lastRefreshTime(), "09:00:00");
}

TEST_F(TaskHandlersTest, TheDaysEndAt2400MakesNoReloadDueTheNextMorningsFirstTimeDoes) {
    // Each row is a reload at one time and a question at a later one; due means that a refresh
    // time lies between them.
    struct Case {
        double reloaded, now;
        bool due;
    };
    // The bound is inclusive: 21:00 then exactly 22:00 is due, and so is 08:00:00 next morning,
    // while 07:59:59 is not. After a reload at 23:10 the only time crossed overnight is 24:00:00,
    // and that one makes nothing due.
    const Case cases[] = {
        {dayTime(kTaskDay, 23, 10), dayTime(kTaskDay + 1, 0, 0), false},
        {dayTime(kTaskDay, 23, 10), dayTime(kTaskDay + 1, 0, 0, 1), false},
        {dayTime(kTaskDay, 23, 10), dayTime(kTaskDay + 1, 7, 59, 59), false},
        {dayTime(kTaskDay, 23, 10), dayTime(kTaskDay + 1, 8, 0), true},
        {dayTime(kTaskDay, 22, 30), dayTime(kTaskDay, 23, 59, 59), false},
        {dayTime(kTaskDay, 21, 0), dayTime(kTaskDay, 22, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kqUtil::SprintfHHMMSS(c.reloaded) + " then " + kqUtil::SprintfHHMMSS(c.now));
        clock(c.reloaded);
        // The second argument marks the update as a reload, which records the current server time.
        // The clock therefore has to stand at the reload time here and moves on only afterwards.
        bounty().updateRewardTaskData(Json::parse(R"({"RewardTaskList": []})"), true);
        clock(c.now);
        EXPECT_EQ(bounty().isNeedRefresh(), c.due);
    }
}

TEST_F(TaskHandlersTest, AReRollLeavesTheLastReloadAsItWas) {
    clock(dayTime(kTaskDay, 9, 0));
    bounty().updateRewardTaskData(Json::parse(R"({"RewardTaskList": []})"), true);
    clock(dayTime(kTaskDay, 10, 30));
    // Passing false replaces the list without touching the recorded time. If it did move to 10:30,
    // the refresh at 10:00 would be hidden and the check below would fail.
    bounty().updateRewardTaskData(Json::parse(R"({"RewardTaskList": []})"), false);
    EXPECT_EQ(bounty().lastRefreshTime(), "09:00:00");
    EXPECT_TRUE(bounty().isNeedRefresh()) << "10:00 passed since the reload at 09:00";
}

TEST_F(TaskHandlersTest, TheNextBountyRefreshRunsToMidnight) {
    // The next time is strictly later than now: at 08:00:00 the answer is already 10:00:00. After
    // 22:00 the 24:00:00 entry is used, so it serves as the target of a countdown even though it
    // makes no reload due.
    const std::pair<double, const char*> cases[] = {
        {dayTime(kTaskDay, 7, 0), "08:00:00"},
        {dayTime(kTaskDay, 8, 0), "10:00:00"},
        {dayTime(kTaskDay, 22, 30), "24:00:00"},
        {dayTime(kTaskDay, 23, 59, 59), "24:00:00"},
    };
    for (const auto& [now, next] : cases) {
        clock(now);
        EXPECT_EQ(bounty().getNextRefreshTime(), next);
    }
    // With no refresh times set, the next time is an empty text and no reload is ever due, so
    // callers must cope with the empty text.
    config->put(kqRewardTaskCfg{});
    EXPECT_EQ(bounty().getNextRefreshTime(), "");
    EXPECT_FALSE(bounty().isNeedRefresh());
}

TEST_F(TaskHandlersTest, ANoticeReloadsTheBountyListAtOnceOnlyWhileItsWindowShows) {
    // Before the day's first refresh time.
    clock(dayTime(kTaskDay, 7, 0));
    // The window is hidden, so the notice is only remembered.
    bounty().newDailyRewardNotify();
    EXPECT_EQ(asked(MSG_ID::RefreshRewardTaskData_Req), 0);
    EXPECT_TRUE(bounty().hasNewDailyNotify());
    screens.bountyShows = true;
    bounty().newDailyRewardNotify();
    EXPECT_EQ(asked(MSG_ID::RefreshRewardTaskData_Req), 1);
    // This is the first message sent in the test, hence index 0. Type 0 is what the handler sends
    // for a plain reload.
    EXPECT_EQ(transport->envelope(0)["Msg"]["refreshtype"], 0);
    // Sending the request clears the remembered notice.
    EXPECT_FALSE(bounty().hasNewDailyNotify());
}

TEST_F(TaskHandlersTest, TheBountyDotLightsForADoneTaskWithItsAwardWaiting) {
    EXPECT_FALSE(bounty().hasFinishTask()) << "no data";
    // The state that lights the dot is 2 here, while for main tasks it is 1; the two kinds of task
    // must not share one test. A 1 in the bounty list leaves the dot dark.
    const std::pair<const char*, bool> cases[] = {
        {R"([{"TaskState": 0}, {"TaskState": 1}])", false},
        {R"([{"TaskState": 1}, {"TaskState": 2}])", true},
    };
    for (const auto& [list, dot] : cases) {
        // Built around the bare list so that each row goes through the same update as a server
        // answer, which also refreshes the stored flag.
        bounty().updateRewardTaskData(Json::parse(std::string(R"({"RewardTaskList": )") + list + "}"));
        EXPECT_EQ(bounty().hasFinishTask(), dot) << list;
        EXPECT_EQ(flag(ENoticeEvent::RewardTaskHasAward), dot) << "each update stores the dot";
    }
}

TEST_F(TaskHandlersTest, EachBountyKindHasItsTextsAndLink) {
    // The title and text come from the string table, so it has to be loaded before they are asked
    // for.
    loadStringTable();
    // The 3 is the target count and ends up inside the text, while the title stays the same for
    // any count.
    const auto [title, text] = bounty().getRewardTaskDetail(ERewardTaskType::ERewardTaskType_HeroRefresh, 3);
    EXPECT_EQ(title, "Tẩy luyện tướng");
    EXPECT_EQ(text, "Tẩy luyện tướng 3 lần");
    // Two kinds lead to HeroList, so a link does not identify its kind. 0 and 13 lie outside the
    // known kinds and give an empty link.
    const std::pair<int, const char*> links[] = {
        {ERewardTaskType::ERewardTaskType_EquipStrong, "Smithy"},   {ERewardTaskType::ERewardTaskType_DiamondExhaust, "Recharge"},
        {ERewardTaskType::ERewardTaskType_ExchangeGold, "GoldExchange"}, {ERewardTaskType::ERewardTaskType_ExchangeFood, "FoodExchange"},
        {ERewardTaskType::ERewardTaskType_BuyShopItem, "Shop"},     {ERewardTaskType::ERewardTaskType_BarBuyItem, "Bar"},
        {ERewardTaskType::ERewardTaskType_ArenaFight, "Arena"},     {ERewardTaskType::ERewardTaskType_FightLevel, "WarPath"},
        {ERewardTaskType::ERewardTaskType_HeroRefresh, "HeroList"}, {ERewardTaskType::ERewardTaskType_UpGodEquip, "GodEquip"},
        {ERewardTaskType::ERewardTaskType_UpHero, "HeroList"},      {ERewardTaskType::ERewardTaskType_UpFormation, "School"},
        {0, ""}, {13, ""},
    };
    for (const auto& [kind, link] : links) EXPECT_EQ(bounty().getRewardTaskLink(kind), link) << kind;
    // An unknown kind gives two empty texts and no error.
    EXPECT_EQ(bounty().getRewardTaskDetail(13, 3), (std::pair<std::string, std::string>{"", ""}));
}

}  // namespace
