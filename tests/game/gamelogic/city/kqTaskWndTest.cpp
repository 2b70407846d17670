// The task window over the shipped maintask rows: rows loaded five at a time, finished tasks
// first in the server's order, a row's award slots, go button and progress, the claim and the
// go button, and tasks without a row left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/city/kqTaskWnd.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The defaults of 3 done out of 5 are what the row test later reads back as "3/5".
Json entry(int id, int state, int cur = 3, int aim = 5) {
    return {{"TaskId", id}, {"TaskState", state}, {"CurFinishCount", cur}, {"AimFinishCount", aim}};
}

// Tests drive this fixture in a fixed order: setTasks hands the server's list to the handler,
// open() shows the window and fills wnd, and rows() reads what is on the list.
class TaskWndTest : public roletest::RoleTest {
protected:
    // The building data goes in before onAfterEnterGame, so the handlers start with a level 10
    // building. The notice poll is dealt with here because tests compare whole lists of sent ids.
    TaskWndTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // The server's list: every task of the twelve, unfinished, but those named finished.
    void setTasks(const std::vector<int>& ids, const std::vector<int>& finished = {}) {
        // The list keeps the order of ids; finished changes a task's state but never its place. An
        // id named in finished but absent from ids has no effect.
        Json list = Json::array();
        for (int id : ids)
            list.push_back(entry(id, std::count(finished.begin(), finished.end(), id) ? ETaskStateType::ETaskStateType_Complete
                                                                                      : ETaskStateType::ETaskStateType_UnComplete));
        g_Self->kTaskHandler->updateAchiveTaskData(Json{{"MainTaskList", list}});
    }
    // Opens through the handler rather than the scene, since the handler's path is where the task
    // list is asked for on the first opening. wnd stays null until this has run.
    kqTaskWnd_MainTask& open() {
        g_Self->kTaskHandler->openTaskWnd();
        wnd = scene->getWnd<kqTaskWnd>(kqWnd::Task);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd->module().at(ETaskTab::MainTask);
    }
    // The ids of the rows on the list, top to bottom.
    std::vector<int> rows(const kqTaskWnd_MainTask& panel) const {
        // An item without a parent is not attached to the list and is skipped, so the result can
        // be shorter than items().
        std::vector<int> ids;
        for (const auto& item : panel.items())
            if (item->getParent()) ids.push_back(item->task().at("TaskId").get<int>());
        return ids;
    }
    // Both ends are included: ids(1, 12) gives 100001 to 100012.
    static std::vector<int> ids(int from, int to) {
        std::vector<int> v;
        for (int id = from; id <= to; ++id) v.push_back(100000 + id);
        return v;
    }

    kqTaskWnd* wnd = nullptr;
};

TEST_F(TaskWndTest, TwelveTasksLoadFiveAtATimeAsThePlayerPullsPastTheEnd) {
    setTasks(ids(1, 12));
    kqTaskWnd_MainTask& panel = open();
    EXPECT_TRUE(wnd->layerBackGround() && !wnd->layerBackGroundShowHead() && !wnd->layerBackGroundShowRes());
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::MainTaskData_Req}) << "the first opening asks";
    // The counts after the opening and after three pulls. With twelve tasks the third load adds
    // the last two, and the fourth finds nothing left and must change nothing.
    const size_t loads[] = {5, 10, 12, 12};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The first round checks the load done by opening the window, so it must not pull.
        if (k > 0) panel.loadViewItems();
        EXPECT_EQ(panel.haveLoadTaskNum(), static_cast<int>(loads[k]));
        EXPECT_EQ(rows(panel).size(), loads[k]);
        // The container grows by 143 points a row: 715 for five rows, 1430 for ten, 1716 for
        // twelve.
        EXPECT_FLOAT_EQ(panel.tableView()->getContainer()->getContentSize().height, 143.0f * (k == 0 ? 5 : loads[k]));
    }
    // A refresh keeps what was loaded.
    setTasks(ids(1, 12));
    // Falling back to five here would throw the player back up the list at each update from the
    // server.
    EXPECT_EQ(panel.haveLoadTaskNum(), 12);
    // A shorter list lowers it.
    setTasks(ids(1, 7));
    EXPECT_EQ(panel.haveLoadTaskNum(), 7);
    // Reopened without a task notice: nothing is asked.
    wnd->hide();
    // Emptied before reopening, so the check below sees what the second opening sends and not the
    // first one's request.
    transport->sent.clear();
    open();
    EXPECT_TRUE(transport->sent.empty());
}

TEST_F(TaskWndTest, FinishedTasksComeFirstEachGroupInTheServersOrder) {
    setTasks({100004, 100001, 100007, 100002, 100003, 100005}, {100007, 100002});
    kqTaskWnd_MainTask& panel = open();
    // Finished 100007 and 100002 move to the front, then 100004, 100001 and 100003 follow as
    // given. 100005 is sixth in the sorted list and waits for the next load, which shows that
    // sorting comes before loading.
    EXPECT_EQ(rows(panel), (std::vector<int>{100007, 100002, 100004, 100001, 100003}));
    // After a claim the answer's list is sorted again, the order within a group kept.
    setTasks({100004, 100001, 100007, 100003, 100005, 100006}, {100007, 100005});
    // The same five places are filled anew: 100005 is now finished and moves up, while 100006 is
    // the one beyond the fifth place.
    EXPECT_EQ(rows(panel), (std::vector<int>{100007, 100005, 100004, 100001, 100003}));
}

TEST_F(TaskWndTest, TasksWithoutARowAreLeftOutAndAnEmptyListShowsNoRow) {
    setTasks({});
    kqTaskWnd_MainTask& panel = open();
    EXPECT_TRUE(rows(panel).empty());
    EXPECT_EQ(panel.haveLoadTaskNum(), 0);
    setTasks({100001, 99, 100002});
    // The count covers the tasks taken from the list, not the rows made from them: 99 is counted,
    // yet it has no row below.
    EXPECT_EQ(panel.haveLoadTaskNum(), 3);
    EXPECT_EQ(rows(panel), (std::vector<int>{100001, 100002}));
}

TEST_F(TaskWndTest, ARowShowsItsAwardProgressAndGoButtonByItsState) {
    setTasks({100001, 100002}, {100001});
    kqTaskWnd_MainTask& panel = open();
    // Index 0 is the finished task because of the sorting. Both references stay in use through the
    // refresh further down.
    kqMainTaskItem& done = *panel.items()[0];
    kqMainTaskItem& going = *panel.items()[1];
    EXPECT_EQ(done.title()->getString(), "Cung Điện cấp 5");
    EXPECT_EQ(going.desc()->getString(), "Nâng Cung Điện lên cấp 10");
    for (kqMainTaskItem* item : {&done, &going}) {
        EXPECT_TRUE(item->awards(0).node->isVisible()) << "one gold award";
        EXPECT_FALSE(item->awards(1).node->isVisible());
        EXPECT_FALSE(item->awards(2).node->isVisible());
    }
    EXPECT_EQ(done.awards(0).count->getString().find("8000") != std::string::npos, true) << done.awards(0).count->getString();
    EXPECT_TRUE(done.btnAward()->isVisible());
    EXPECT_FALSE(done.btnGo()->isVisible());
    EXPECT_FALSE(done.progress()->isVisible());
    EXPECT_FALSE(going.btnAward()->isVisible());
    EXPECT_TRUE(going.btnGo()->isVisible());
    EXPECT_EQ(going.progress()->getString(), "3/5");
    EXPECT_EQ(going.progress()->getPosition(), going.progressPosition());

    // Without a link: no go button, the progress 30 points lower.
    config->edit<kqMainTaskTable>().rows[1].set("linkUrl", std::string());
    // The table edit shows once the row is refreshed, so the same task is handed in again.
    going.refresh(going.task());
    EXPECT_FALSE(going.btnGo()->isVisible());
    // The shift is measured from the kept progressPosition, which itself does not move.
    EXPECT_FLOAT_EQ(going.progress()->getPosition().y, going.progressPosition().y - 30);
}

TEST_F(TaskWndTest, TheAwardButtonClaimsOnlyAFinishedTaskAndTheGoButtonFollowsTheLink) {
    setTasks({100001, 100002}, {100001});
    kqTaskWnd_MainTask& panel = open();
    transport->sent.clear();
    panel.items()[1]->onGetAward();
    EXPECT_TRUE(transport->sent.empty()) << "an unfinished task sends nothing";
    // A hero is put in the held list first. Without it, the empty list checked after the claim
    // would prove nothing, as it could have been empty from the start.
    g_Self->kTaskHandler->holdAwardHeroes(Json::array({{{"TemplateId", 1}, {"Star", 1}}}));
    panel.items()[0]->onGetAward();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::MainTaskAward_Req});
    EXPECT_EQ(lastSentMsg()["TaskId"], 100001);
    EXPECT_TRUE(g_Self->kTaskHandler->lastReqAwardHeroList().empty()) << "a gold award has no hero";

    // Go: without the navigator the window stays; with it the city turns and the window hides.
    panel.items()[1]->onGotoTask();
    EXPECT_TRUE(wnd->isShow());
    // The navigator is a global, so the test makes it and must delete and null it at the end;
    // otherwise later tests would start with one.
    g_QuickLink = kqQuickLink::create();
    panel.items()[1]->onGotoTask();
    EXPECT_FALSE(wnd->isShow());
    delete g_QuickLink;
    g_QuickLink = nullptr;
}

TEST_F(TaskWndTest, TheWindowHasOneCloseButtonAndItHidesTheWindow) {
    setTasks({100001});
    open();
    ASSERT_TRUE(wnd->btnClose() && onScreen(wnd->btnClose()));
    ASSERT_TRUE(wnd->moneyPanel());
    // Passes when the money bar has no close button at all and also when it has one that is off
    // screen.
    EXPECT_FALSE(wnd->moneyPanel()->btnClose() && onScreen(wnd->moneyPanel()->btnClose())) << "the money bar adds no second close";
    // The event goes straight to the button, so the result does not depend on where the button is
    // placed.
    wnd->btnClose()->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchUpInside));
    EXPECT_FALSE(wnd->isShow());
}

TEST_F(TaskWndTest, TheShippedTasksPayEightThousandAndOneHundredSixtyGoldAPalaceLevel) {
    const int levels[] = {5, 10, 15, 20, 25, 30, 32, 34, 36, 38, 40, 41};
    for (int k = 0; k < 12; ++k) {
        const kqCsvRecord* row = g_Self->kTaskHandler->getAchiveTaskRecord(100001 + k);
        ASSERT_NE(row, nullptr) << k;
        const kqAwardList* awards = row->awards("awardItem");
        ASSERT_TRUE(awards && awards->size() == 1u);
        // Level 5 pays 8000, level 10 pays 8000 + 160 x 5 = 8800, and level 41 pays 8000 + 160 x
        // 36 = 13760.
        EXPECT_EQ((*awards)[0].number, 8000 + 160 * (levels[k] - 5));
        EXPECT_EQ(row->text("linkUrl"), "MainCity");
    }
    // The id after the twelfth has no record, so a thirteenth shipped task would fail here and
    // call for a new entry in levels.
    EXPECT_EQ(g_Self->kTaskHandler->getAchiveTaskRecord(100013), nullptr);
}

}  // namespace
