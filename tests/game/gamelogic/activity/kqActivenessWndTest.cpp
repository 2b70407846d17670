// The daily activeness window over the shipped layouts and tables: the bar and the boxes on it,
// a task row's look and answers (done beyond its target too), the listing of the elite task
// and the list kept or rebuilt, the boxes' claims and refusals, and the gold exchange's link
// that leaves the window under the gold touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamelogic/activity/kqActivenessAwardWnd.hpp"
#include "game/gamelogic/activity/kqActivenessWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/activity/kqActivityWnds.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Builds one entry of the server's task list with a single award. The default of 60 comes back in
// the claim test, where the handler must remember exactly that number for task 6.
Json task(int type, int cur, int max, int taken, int exp = 60) {
    return {{"ActiveTaskType", type}, {"CurTimes", cur}, {"MaxTimes", max}, {"HasObtain", taken},
            {"AwardItemList", Json::array({{{"AwardType", 8}, {"AwardId", -1}, {"AwardCount", exp}}})}};
}

class ActivenessWndTest : public roletest::RoleTest {
protected:
    // The figures are chosen against the gates: level 18 lies below the 26 that task 3 asks for,
    // no legion blocks the donation of task 25, and 50 points lie between the boxes at 40 and 80.
    ActivenessWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 18;
        (*g_GameData)["LegionId"] = 0;
        // Tests overwrite entries by index as well as by type: [1] is task 6 and [3] is task 8. A
        // reordering here must be followed there, and it also changes the expected row order.
        setTasks(50, 100, Json::array({task(1, 3, 3, 0, 120), task(6, 3, 2, 0), task(2, 5, 5, 1), task(8, 0, 1, 0),
                                      task(25, 0, 1, 0), task(19, 0, 3, 0), task(3, 1, 3, 0)}));
        (*g_GameData)["ActiveTask"]["ActiveTaskAwardInfo"]["AwardBoxList"] = Json::parse(
            R"([{"ActiveCount": 20, "HasObtain": 1}, {"ActiveCount": 40, "HasObtain": 0},
                {"ActiveCount": 80, "HasObtain": 0}, {"ActiveCount": 100, "HasObtain": 0}])");
    }
    // The link is made by the tests that leave the window, so it may be null here, which delete
    // accepts. Clearing the global keeps a dangling pointer from the next test; the base fixture
    // is torn down after this body.
    ~ActivenessWndTest() override {
        delete g_QuickLink;
        g_QuickLink = nullptr;
    }
    // Replaces the whole task-list record but leaves the boxes' claimed marks, which sit beside it
    // under ActiveTaskAwardInfo.
    static void setTasks(int cur, int max, const Json& list) {
        (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"] = {{"CurActiveCount", cur}, {"MaxActiveCount", max}, {"ActiveTaskList", list}};
    }
    // Must run before listedTypes() or row(), since both go through wnd, which is null until the
    // window has been shown and fetched here.
    kqActivenessWnd& open() {
        kqWnd::showActiveness(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqActivenessWnd>(kqWnd::Activeness);
        return *wnd;
    }
    std::vector<int> listedTypes() const {
        std::vector<int> types;
        for (const auto& item : wnd->activeItems()) types.push_back(item->activityItem()["ActiveTaskType"].get<int>());
        return types;
    }
    // Gives a borrowed pointer to a row the window owns, or null when the type is not listed. Ask
    // again after a refresh that changes the number of rows, because the rebuilt list has new
    // ones.
    kqActivenessItem* row(int type) const {
        for (const auto& item : wnd->activeItems())
            if (item->activityItem()["ActiveTaskType"] == type) return item.get();
        return nullptr;
    }
    // A missing node counts as not shown, so EXPECT_FALSE also passes when there is no node at
    // all; EXPECT_TRUE proves both that it exists and that it is visible.
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }

    gametest::RecordingBubble* bubble = nullptr;
    kqActivenessWnd* wnd = nullptr;
};

// The mask lies over the part still to be earned: its scale is 1 - cur/max and its x is 74 + 696 *
// cur/max. For 50 of 100 that gives 0.5 and 74 + 348 = 422.
TEST_F(ActivenessWndTest, TheBarCoversWhatIsNotReachedNoFurtherThanItsEndAndTheBoxesStandAtItsQuarters) {
    open();
    struct Case {
        int cur, max;
        float scale, x;
    };
    // 0 of 0 must count as nothing reached instead of dividing by zero, and 150 of 100 must stop
    // at x 770 with no mask left.
    const Case cases[] = {{50, 100, 0.5f, 422}, {0, 0, 1, 74}, {150, 100, 0, 770}, {100, 100, 0, 770}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.max));
        (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"]["CurActiveCount"] = c.cur;
        (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"]["MaxActiveCount"] = c.max;
        wnd->onRefreshPercent();
        ASSERT_NE(wnd->spriteProgressMask(), nullptr);
        EXPECT_FLOAT_EQ(wnd->spriteProgressMask()->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(wnd->spriteProgressMask()->getPositionX(), c.x);
        // The label is not capped as the bar is: with 150 of 100 it still reads 150.
        EXPECT_EQ(wnd->lbActivy()->getString(), std::to_string(c.cur));
    }
    std::vector<float> xs;
    // The boxes stand 174 apart, a quarter of the 696 that the mask travels between 74 and 770.
    for (const auto& box : wnd->giftItems()) xs.push_back(box->getPositionX());
    EXPECT_EQ(xs, (std::vector<float>{168, 342, 516, 690}));
}

// A row has three states: taken once HasObtain is set, claimable once CurTimes is at least
// MaxTimes, and otherwise under way. Comparing for equality alone would lose task 6 with its 3 of
// 2.
TEST_F(ActivenessWndTest, ARowOffersItsClaimOnceDoneEvenBeyondItsTargetAndIsGreyOnceTaken) {
    open();
    EXPECT_EQ(listedTypes(), (std::vector<int>{1, 6, 2, 8, 25})) << "19 waits for its stage, 3 for level 26";
    struct Case {
        int type;
        bool claim, go, finished, grey;
    };
    const Case cases[] = {
        {1, true, false, false, false},  // 3 of 3
        {6, true, false, false, false},  // 3 of 2: done beyond the target
        {2, false, true, true, true},    // taken
        {8, false, true, false, false},  // under way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        kqActivenessItem* item = row(c.type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(shown(item->btnGetAward()), c.claim);
        // The taken row keeps its go button in view but disabled, which is why go and finished are
        // both true for task 2 and the enabled state is checked as the reverse of finished.
        EXPECT_EQ(shown(item->btnLink()), c.go);
        EXPECT_EQ(shown(item->spriteFinished()), c.finished);
        EXPECT_EQ(item->isGrey(), c.grey);
        EXPECT_EQ(item->btnLink()->isEnabled(), !c.finished);
    }
    kqActivenessItem* first = row(1);
    // The 10 and the name stand in no field of the task record, while the count and the experience
    // are those given to task() in the fixture.
    EXPECT_EQ(first->lbPerActive()->getString(), "10");
    EXPECT_EQ(first->lbFinishCount()->getString(), "3/3");
    EXPECT_EQ(first->lbExp()->getString(), "120");
    EXPECT_EQ(first->lbName()->getString(), "Thảo phạt thế lực");

    // The claim of a task done beyond its target goes out with its experience remembered.
    row(6)->onGetAward();
    EXPECT_EQ(sentIds().back(), MSG_ID::ActiveTaskExp_Req);
    EXPECT_EQ(lastSentMsg()["ActiveTaskType"], 6);
    EXPECT_EQ(g_Self->kActivenessHandler->getExpNum(), 60);
    const size_t sent = sentIds().size();
    // Both calls go past the hidden claim buttons straight to the method, so the refusal has to
    // come from the method's own check of the record.
    row(2)->onGetAward();
    row(8)->onGetAward();
    EXPECT_EQ(sentIds().size(), sent) << "a taken task and one under way claim nothing";
}

TEST_F(ActivenessWndTest, GoSaysWhyATaskCannotBeDoneNowAndSendsNothing) {
    open();
    // Counted after open(), so that anything sent while opening does not blur the comparison at
    // the end.
    const size_t sent = sentIds().size();
    row(6)->onLink();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500048)) << "done beyond its target";
    row(25)->onLink();
    EXPECT_EQ(bubble->infos.back(), getStringTable(400229)) << "the donation without a legion";
    // A row above the player's level (never listed, drawn alone): grey, and its go says so.
    auto above = kqActivenessItem::create(engine::LayoutReader::create()->readNodeGraphFromFile(kqActivenessItem::kLayout).get());
    // A lone row can be filled without a window. Its level gate is read against the player's 18,
    // and the refusal puts the needed 26 between two texts.
    above->refresh(task(3, 0, 3, 0));
    EXPECT_TRUE(above->isGrey());
    above->onLink();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500046) + "26" + getStringTable(400405));
    EXPECT_EQ(sentIds().size(), sent);
}

TEST_F(ActivenessWndTest, TheEliteTaskWaitsForItsStageAndANewCountRebuildsTheListWhileTheSameKeepsIt) {
    open();
    engine::ScrollView* view = wnd->tableView();
    ASSERT_NE(view, nullptr);
    // Kept just to compare addresses: the same pointer after a refresh means the row was refilled
    // and not made again.
    const kqActivenessItem* firstRow = wnd->activeItems()[0].get();
    (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"][3]["CurTimes"] = 1;
    wnd->onRefreshPercent();
    EXPECT_EQ(wnd->tableView(), view) << "the same five: kept, only redrawn";
    EXPECT_EQ(wnd->activeItems()[0].get(), firstRow);
    // The count at index 3 went from 0 to 1 of 1, so the kept row must now offer its claim; a list
    // that was kept without refilling would still show the go button.
    EXPECT_TRUE(shown(row(8)->btnGetAward()));

    // The star record is the only thing changed here. Task 19 was in the data from the start, so
    // its listing is decided again at each refresh. From the next call on, view and firstRow
    // belong to the replaced list.
    g_Self->kWarPathHandler->updateLevelStar(ELevelMode::ELevelMode_Normal, 2, 20015, 1);
    wnd->onRefreshPercent();
    EXPECT_EQ(listedTypes(), (std::vector<int>{1, 6, 2, 8, 25, 19})) << "six rows now";
    EXPECT_EQ(wnd->tableView()->getContentSize().width, 6 * kqActivenessItem::ActivenessItem_Width);
}

// The fixture gives one box of each kind at 50 points: 20 is taken, 40 is reached and unclaimed,
// 80 and 100 are still ahead.
TEST_F(ActivenessWndTest, ABoxClaimsOnceReachedAndSaysWhyNotOtherwise) {
    open();
    kqActivenessGiftItem* taken = wnd->giftItems()[0].get();
    kqActivenessGiftItem* reached = wnd->giftItems()[1].get();
    kqActivenessGiftItem* far = wnd->giftItems()[2].get();
    EXPECT_TRUE(taken->isGrey());
    EXPECT_TRUE(shown(taken->spriteHaveGet()));
    EXPECT_FALSE(shown(taken->lbAward()));
    EXPECT_TRUE(reached->uiEffect() && reached->uiEffect()->isVisible()) << "40 of 50: it glows";
    // The effect may be missing altogether on a box that does not glow, hence the null test before
    // its visibility.
    EXPECT_FALSE(far->uiEffect() && far->uiEffect()->isVisible());
    // The 20 is the amount this box awards and the 40 the points it asks for; the box before it
    // asks for 20 points.
    EXPECT_EQ(reached->lbAward()->getString(), "20");
    EXPECT_EQ(reached->lbActiveRequire()->getString(), "40" + getStringTable(400228));
    EXPECT_TRUE(shown(wnd->giftItems()[3]->btnGift4()));
    EXPECT_FALSE(shown(wnd->giftItems()[3]->btnGift1_3()));

    const size_t sent = sentIds().size();
    // 20 of 50 is reached as well, so the taken mark has to be looked at before the points, or a
    // second claim would go out.
    taken->onTouch();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500045));
    far->onTouch();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500044));
    EXPECT_EQ(sentIds().size(), sent);
    reached->onTouch();
    EXPECT_EQ(sentIds().back(), MSG_ID::ActiveBoxAward_Req);
    // The request names the box by the points it asks for, not by its place in the row.
    EXPECT_EQ(lastSentMsg()["ActiveCount"], 40);
}

TEST_F(ActivenessWndTest, TheGoldExchangeLeavesTheWindowUnderTheGoldTouchWhichBringsItBack) {
    // Needed before a go that opens another window; the fixture's destructor deletes it.
    g_QuickLink = kqQuickLink::create();
    (*g_GameData)["BuildingInfo"]["BuildingList"] = Json::array();
    (*g_GameData)["BaseInfo"]["GoldTouch"] = {{"GoldCount", 0}, {"TodayGoldCount", 5}};
    open();
    // No exchange left today: the VIP popup instead, and the window stays as it was.
    row(8)->onLink();
    EXPECT_TRUE(wnd->visibleState());
    (*g_GameData)["BaseInfo"]["GoldTouch"] = {{"GoldCount", 3}, {"TodayGoldCount", 2}};
    row(8)->onLink();
    kqBaseWnd* gold = scene->getWnd(kqWnd::GoldenTouch);
    ASSERT_NE(gold, nullptr);
    ASSERT_TRUE(gold->isShow());
    // The two flags differ on purpose: the window still counts as shown while it is out of sight,
    // and prevWnd() is how the gold touch finds it again on hiding.
    EXPECT_TRUE(wnd->isShow());
    EXPECT_FALSE(wnd->visibleState());
    EXPECT_EQ(gold->prevWnd(), wnd);
    gold->hide();
    EXPECT_TRUE(wnd->visibleState());

    // Another link closes the window.
    (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"][1] = task(7, 0, 3, 0);
    // Task 7 took the place of task 6 in the data, so the rows must be refilled before row(7) can
    // find it.
    wnd->onRefreshPercent();
    ASSERT_NE(row(7), nullptr);
    row(7)->onLink();
    EXPECT_FALSE(wnd->isShow());
}

// The box preview, which nothing opens: a reached box claims and hides, one not reached shows
// its hint and claims nothing.
TEST_F(ActivenessWndTest, TheBoxPreviewClaimsAReachedBoxAndHintsAtOneNotReached) {
    auto preview = kqActivenessAwardWnd::create();
    ASSERT_TRUE(preview);
    preview->show(scene.get());
    const kqCsvRecords& rows = kqTables::records<kqActiveRewardTable>();
    ASSERT_EQ(rows.size(), 4u);
    // The rows are in the order of their points, so index 3 is the box at 100 and index 1 the one
    // at 40.
    preview->refresh(&rows[3]);  // 100 of 50
    EXPECT_TRUE(shown(preview->lbHint()));
    EXPECT_FALSE(shown(preview->btnGet()));
    const size_t sent = sentIds().size();
    preview->onGetAward();
    EXPECT_EQ(sentIds().size(), sent);
    EXPECT_TRUE(preview->isShow());

    preview->refresh(&rows[1]);  // 40 of 50
    EXPECT_FALSE(shown(preview->lbHint()));
    EXPECT_TRUE(shown(preview->btnGet()));
    int cells = 0;
    for (const auto* cell : preview->cells()) cells += cell->isVisible() ? 1 : 0;
    EXPECT_EQ(cells, 1) << "the row's one award: 20 diamonds";
    preview->onGetAward();
    EXPECT_EQ(sentIds().back(), MSG_ID::ActiveBoxAward_Req);
    EXPECT_EQ(lastSentMsg()["ActiveCount"], 40);
    // The preview hides as soon as the claim is sent; no answer has arrived in this test.
    EXPECT_FALSE(preview->isShow());
}

// The food exchange and the forge open over the window as gold touch does, and hand it back when
// they close.
TEST_F(ActivenessWndTest, TheFoodExchangeAndTheForgeLeaveTheWindowUnderThemAndBringItBack) {
    g_QuickLink = kqQuickLink::create();
    (*g_GameData)["BuildingInfo"]["BuildingList"] = Json::array();
    (*g_GameData)["BaseInfo"]["GoldTouch"] = {{"FoodCount", 3}, {"TodayFoodCount", 2}};
    // Food and gold share one window id, so the first case differs from the gold test in the task
    // and the counters it reads.
    const struct {
        int type;
        kqWndId over;
    } cases[] = {{EDailyTaskType::EDailyTaskType_FoodExchange, kqWnd::GoldenTouch},
                 {EDailyTaskType::EDailyTaskType_EquipIntensify, kqWnd::EquipForgeBag}};
    for (const auto& c : cases) {
        (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"]["ActiveTaskList"][1] = task(c.type, 0, 3, 0);
        open();
        // Makes the rows read the task just written at index 1, also on the second pass, when the
        // window is already up.
        wnd->onRefreshPercent();
        ASSERT_NE(row(c.type), nullptr) << c.type;
        row(c.type)->onLink();
        kqBaseWnd* over = scene->getWnd(c.over);
        ASSERT_NE(over, nullptr) << c.type;
        ASSERT_TRUE(over->isShow()) << c.type << ": " << (bubble->infos.empty() ? "" : bubble->infos.back());
        EXPECT_TRUE(wnd->isShow());
        EXPECT_FALSE(wnd->visibleState()) << c.type;
        EXPECT_EQ(over->prevWnd(), wnd) << c.type;
        // Also readies the next pass, which must start with the window in sight.
        over->hide();
        EXPECT_TRUE(wnd->visibleState()) << c.type;
    }
}

}  // namespace
