// The bounty tasks window over the shipped layouts and tables: the rows a record offers and the
// buttons of each task state, the counters and the next reload time by the server clock, the
// accept that reloads a stale offer or refuses beside another task, the claim's award box, and
// the paid refresh confirmed once.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityWnds.hpp"
#include "game/gamelogic/activity/kqDailyRewardWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqItemAwardCommonWnd.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Builds one task record. The awards differ only in their count, which grows by 1000 each: three
// awards give 1000, 2000 and 3000.
Json bounty(int index, int type, int star, int state, int cur, int max, int awards = 2) {
    Json list = Json::array();
    for (int i = 0; i < awards; ++i) list.push_back({{"AwardType", 1}, {"AwardId", -1}, {"AwardCount", 1000 * (i + 1)}});
    return {{"RewardTaskIndex", index}, {"RewardTaskType", type}, {"TaskStar", star}, {"TaskState", state},
            {"CurCount", cur}, {"MaxCount", max}, {"AwardItemList", list}};
}

// The starting offer has four tasks, one more than the rows the tests look at, with one bounty of
// five finished. Tasks 7 and 10 are in state 0; 8 and 9 are in state 1, with 8 at 1 of 5 and 9 at
// 6 of 5. The clock stands at 12:30.
class DailyRewardWndTest : public roletest::RoleTest {
protected:
    DailyRewardWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 20;
        at(12, 30);
        offer(1, Json::array({bounty(7, 1, 2, 0, 0, 3), bounty(8, 2, 3, 1, 1, 5, 3), bounty(9, 3, 5, 1, 6, 5, 1),
                              bounty(10, 4, 1, 0, 0, 1)}));
    }
    static void at(int h, int m) { g_Self->kSeasonHandler->setServerTime(20000 * 86400.0 + h * 3600 + m * 60); }
    // This changes only the game data. An open window keeps its old rows until onRefreshTaskItem()
    // is called, and the handler is not told of a reload.
    static void offer(int finished, const Json& list) {
        (*g_GameData)["TaskInfo"]["RewardTask"] = {{"CurFinishCount", finished}, {"CurMaxFinishCount", 5}, {"RewardTaskList", list}};
    }
    // The window with the offer reloaded now, as the opening's reload leaves it.
    kqDailyRewardWnd& open() {
        // The reload is reported at the clock's present time, so the clock must be set before
        // open(). Opened at 12:30, the offer counts as fresh until 14:00.
        g_Self->kDailyRewardHandler->updateRewardTaskData((*g_GameData)["TaskInfo"]["RewardTask"], true);
        kqWnd::showDailyReward(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqDailyRewardWnd>(kqWnd::DailyReward);
        return *wnd;
    }
    // Valid only after open() has set wnd; at() throws for a row that does not exist.
    kqDailyRewardItem& row(size_t i) const { return *wnd->TaskItems().at(i); }
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }

    gametest::RecordingBubble* bubble = nullptr;
    kqDailyRewardWnd* wnd = nullptr;
};

TEST_F(DailyRewardWndTest, TheFirstThreeTasksShowTheButtonsOfTheirStateTheirStarsAndFrame) {
    open();
    struct Case {
        size_t row;
        bool accept, giveUp, go, claim, finished;
        int stars;
        engine::Sprite* (kqDailyRewardItem::*frame)() const;
        size_t awards;
    };
    // Rows 1 and 2 are both in state 1, and their counts tell them apart: 1 of 5 can be given up
    // or gone to, 6 of 5 can be claimed. The frame follows the stars here: two green, three blue,
    // five red.
    const Case cases[] = {
        {0, true, false, false, false, false, 2, &kqDailyRewardItem::spritebgBackGre, 2},   // offered
        {1, false, true, true, false, false, 3, &kqDailyRewardItem::spritebgBackBlue, 3},   // under way
        {2, false, false, false, true, true, 5, &kqDailyRewardItem::spritebgBackRed, 1},    // done past its target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        kqDailyRewardItem& r = row(c.row);
        ASSERT_TRUE(shown(&r));
        EXPECT_EQ(shown(r.btnAccept()), c.accept);
        EXPECT_EQ(shown(r.btnGiveUp()), c.giveUp);
        EXPECT_EQ(shown(r.btnGoto()), c.go);
        EXPECT_EQ(shown(r.btnGetAward()), c.claim);
        EXPECT_EQ(shown(r.spriteFinished()), c.finished);
        int starsShown = 0;
        for (engine::Sprite* s : r.spriteStars()) starsShown += s->isVisible() ? 1 : 0;
        EXPECT_EQ(starsShown, c.stars);
        // Each getter is compared with the expected one, so this proves that the right frame shows
        // and that the other two are hidden.
        for (auto frame : {&kqDailyRewardItem::spritebgBackGre, &kqDailyRewardItem::spritebgBackBlue, &kqDailyRewardItem::spritebgBackRed})
            EXPECT_EQ(shown((r.*frame)()), frame == c.frame);
        size_t cells = 0;
        // Cells without an award stay in the list but hidden, so the visible ones are counted
        // rather than the list's size. The scale is checked on hidden cells too.
        for (const auto& cell : r.items()) {
            cells += cell->isVisible() ? 1 : 0;
            EXPECT_FLOAT_EQ(cell->getScale(), 0.7f);
        }
        EXPECT_EQ(cells, c.awards);
    }
    // Two stars centred on the third star's place.
    const auto& stars = row(0).spriteStars();
    EXPECT_FLOAT_EQ((stars[0]->getPositionX() + stars[1]->getPositionX()) / 2, row(0).centerPositionX());
    EXPECT_EQ(row(0).lbName()->getString(), getStringTable(400077));
    EXPECT_EQ(row(1).lbFinishProgress()->getString(), "1/5");

    // An offer of one leaves the other rows hidden.
    offer(1, Json::array({bounty(7, 1, 2, 0, 0, 3)}));
    // Without this call the rows would still show the earlier offer.
    wnd->onRefreshTaskItem();
    EXPECT_TRUE(shown(&row(0)));
    EXPECT_FALSE(shown(&row(1)));
    EXPECT_FALSE(shown(&row(2)));
}

TEST_F(DailyRewardWndTest, TheCountersShowTheBountiesLeftAndTheNextReloadTimeByTheServerClock) {
    open();
    // The first number is what is left of the day, not what is done: 5 allowed less 1 finished
    // gives 4.
    EXPECT_EQ(wnd->lbFinishedCount()->getString(), "4/5");
    EXPECT_EQ(wnd->lbRefreshCost()->getString(), "20");
    // The three times fall into different gaps between reloads. After 22:30 the next one is
    // midnight, which is written as 24:00:00 and not as 00:00:00.
    for (const auto& [h, m, next] : {std::tuple{22, 30, "24:00:00"}, std::tuple{7, 0, "08:00:00"}, std::tuple{12, 30, "14:00:00"}}) {
        at(h, m);
        wnd->onRefreshTaskItem();
        EXPECT_EQ(wnd->lbRefreshTime()->getString(), next) << h << ":" << m;
    }
}

TEST_F(DailyRewardWndTest, AcceptReloadsAStaleOfferRefusesBesideAnotherTaskAndWhenTheDayIsUsedUp) {
    open();
    const size_t sent = sentIds().size();
    // Tasks 8 and 9 are both in state 1, so the offered task in row 0 is refused, and the bubble
    // names task 8 because it comes first.
    row(0).onAccept();
    EXPECT_EQ(bubble->infos.back(), getStringTable(400700) + getStringTable(400079) + getStringTable(400701))
        << "the first task not offered, in list order";
    EXPECT_EQ(sentIds().size(), sent);

    // With only tasks in state 0 left, nothing stands in the way and the accept goes out with the
    // task's own index, 7, not its row.
    offer(1, Json::array({bounty(7, 1, 2, 0, 0, 3), bounty(10, 4, 1, 0, 0, 1)}));
    wnd->onRefreshTaskItem();
    row(0).onAccept();
    ASSERT_EQ(sentIds().size(), sent + 1);
    EXPECT_EQ(sentIds().back(), MSG_ID::RewardTaskAccept_Req);
    EXPECT_EQ(lastSentMsg()["RewardTaskIndex"], 7);

    // The next reload time has come: the accept reloads the offer instead.
    at(14, 0);
    // Exactly 14:00 already counts as due. Refresh type 0 is this free reload; the paid one sends
    // 1.
    row(0).onAccept();
    EXPECT_EQ(sentIds().back(), MSG_ID::RefreshRewardTaskData_Req);
    EXPECT_EQ(lastSentMsg()["refreshtype"], 0);

    // The clock still stands at 14:00, yet with 5 of 5 finished the accept only shows the bubble
    // and sends neither an accept nor a reload.
    offer(5, Json::array({bounty(7, 1, 2, 0, 0, 3)}));
    wnd->onRefreshTaskItem();
    const size_t before = sentIds().size();
    row(0).onAccept();
    EXPECT_EQ(bubble->infos.back(), getStringTable(400618));
    EXPECT_EQ(sentIds().size(), before);
}

TEST_F(DailyRewardWndTest, AClaimOpensTheAwardBoxOfADoneTaskAndIsRefusedForAnOfferedOne) {
    open();
    const size_t sent = sentIds().size();
    // Row 0 is at 0 of 3, so the claim ends in a bubble, with no box and no request.
    row(0).onGetReward();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500218));
    EXPECT_EQ(sentIds().size(), sent);
    // Giving up sends its request at once, without a question.
    row(1).onGiveUp();
    EXPECT_EQ(sentIds().back(), MSG_ID::RewardTaskCancel_Req);
    EXPECT_EQ(lastSentMsg()["RewardTaskIndex"], 8);

    // The claim on the done task only opens the box. The request goes out when the box's own
    // button is answered, which also closes the box.
    row(2).onGetReward();
    auto* box = scene->getWnd<kqItemAwardCommonWnd>(kqWnd::CommonAward);
    ASSERT_TRUE(box && box->isShow());
    box->onGetAward();
    EXPECT_FALSE(box->isShow());
    EXPECT_EQ(sentIds().back(), MSG_ID::RewardTaskAward_Req);
    EXPECT_EQ(lastSentMsg()["RewardTaskIndex"], 9);
}

TEST_F(DailyRewardWndTest, ThePaidRefreshAsksOnceInTheWindowsLifeAndNotWhenTheDayIsUsedUp) {
    open();
    const size_t sent = sentIds().size();
    // The first press only asks. The request with type 1 follows the yes, and refreshFirst() then
    // turns false, so later presses skip the question.
    wnd->onRefresh();
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400238));
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt->getString(), getStringTable(400702));
    EXPECT_EQ(sentIds().size(), sent) << "nothing before the answer";
    answerYes();
    ASSERT_EQ(sentIds().size(), sent + 1);
    EXPECT_EQ(lastSentMsg()["refreshtype"], 1);
    EXPECT_FALSE(wnd->refreshFirst());
    h.stepFrames(2);
    wnd->onRefresh();
    EXPECT_EQ(sentIds().size(), sent + 2) << "the second at once";
    EXPECT_FALSE(boxShown());

    // The finished count refuses the refresh even though the question is no longer asked, and the
    // number of sent messages stays at two above the start.
    offer(5, Json::array());
    wnd->onRefreshTaskItem();
    wnd->onRefresh();
    EXPECT_EQ(bubble->infos.back(), getStringTable(400618));
    EXPECT_EQ(sentIds().size(), sent + 2);
}

TEST_F(DailyRewardWndTest, GoOnAnExchangeLeavesTheBoardUnderGoldTouchAndAnyOtherKindClosesItFirst) {
    // The quick link is a global that this test creates and owns, so it is deleted and set back to
    // null at the end; a stale pointer would reach the tests that follow.
    g_QuickLink = kqQuickLink::create();
    (*g_GameData)["BuildingInfo"]["BuildingList"] = Json::array();
    (*g_GameData)["BaseInfo"]["GoldTouch"] = {{"GoldCount", 3}, {"TodayGoldCount", 0}};
    // The offer is set before open() because open() passes this record to the handler. Both tasks
    // are in state 1 and short of their target, the state whose row shows the go button.
    offer(1, Json::array({bounty(7, 3, 2, 1, 0, 1), bounty(8, 7, 3, 1, 0, 3)}));
    open();
    row(0).onLink();
    kqBaseWnd* gold = scene->getWnd(kqWnd::GoldenTouch);
    ASSERT_TRUE(gold && gold->isShow());
    EXPECT_TRUE(wnd->isShow()) << "the gold exchange opens over the board";
    // The gold window is put away first, so that the second link starts from the board alone.
    gold->hide();
    row(1).onLink();
    EXPECT_FALSE(wnd->isShow()) << "the arena closes every window first";
    delete g_QuickLink;
    g_QuickLink = nullptr;
}

}  // namespace
