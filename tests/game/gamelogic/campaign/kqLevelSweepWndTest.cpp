// The sweep result window: the rows of a sweep answer revealed one by one, what it offers at
// the end (continue, buy tries, nothing after a batch or the level-up window), the cells of a
// round and the way back to the stage dialog or to the event it was given.
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqLevelSweepWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace ELevelMode;

// Builds one award entry in the shape both ItemList and ExtraRewardList take.
Json item(int type, int id, int count) { return {{"AwardType", type}, {"AwardId", id}, {"AwardCount", count}}; }

// A round with `items` items (item 2001001 n times) and its gold.
Json round(int items, int gold) {
    // Counts run from 1, so round(2, 130) holds the same item twice, with counts 1 and 2, plus 130
    // gold. With no items the list is still present, as an empty array.
    Json list = Json::array();
    for (int i = 0; i < items; ++i) list.push_back(item(6, 2001001, i + 1));
    return {{"ItemList", list}, {"AwardGold", gold}};
}

// Builds the reward part of an answer from identical rounds of two items and 130 gold. The extra
// list is present even when empty, and the window gives it a row of its own, so rewards(n) yields
// n + 1 rows.
Json rewards(int rounds, Json extra = Json::array()) {
    Json list = Json::array();
    for (int i = 0; i < rounds; ++i) list.push_back(round(2, 130));
    return {{"RewardList", list}, {"ExtraRewardList", std::move(extra)}};
}

// Fixture that plays the server's part: a test feeds an answer through answerSweep, steps frames
// until the rows are revealed, then looks at the buttons. The window is looked up afresh by wnd()
// on each use, and is null until an answer or a screen request has opened it.
class LevelSweepWndTest : public roletest::RoleTest {
protected:
    // Sets up a role that can afford sweeps: 60 stamina, stored at 360 units a point, and ten
    // sweep tokens. The data goes in before the handler is told of entering the game, and the
    // scene is shown last.
    LevelSweepWndTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["BaseInfo"]["Wealth"]["Junling"] = 60 * 360;
        (*g_GameData)["GameLevelInfo"] = Json::object();
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"Id", 77}, {"TemplateId", EResIconType::SaoDang}, {"Count", 10}}});
        // Stage 10003 is held in normal mode with three stars. A test that needs an elite record
        // has to add it and call onAfterEnterGame again.
        campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 1, 10003, 3);
        g_Self->kWarPathHandler->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // A sweep answer as the server sends it.
    void answerSweep(int mode, int level, const Json& rewardData, Json levelInfo = Json()) {
        // The force id is the level id divided by 10000, so 10003 belongs to force 1.
        Json data = {{"LevelMode", mode}, {"ForceMapId", level / 10000}, {"ForceLevelId", level},
                     {"BaseInfo", (*g_GameData)["BaseInfo"]}, {"RewardData", rewardData}};
        // The default Json() is null, which leaves LevelInfo out of the answer altogether. A test
        // passes it when the stage's try counts matter.
        if (!levelInfo.is_null()) data["LevelInfo"] = std::move(levelInfo);
        answer(MSG_ID::SaoDang_Ack, nettest::retMsg(0, data));
    }
    kqLevelSweepWnd* wnd() const { return scene->getWnd<kqLevelSweepWnd>(kqWnd::LevelSweep); }
    // 400 frames are enough for the longest answer used here, the eleven rows of a ten-round
    // batch.
    void revealAll() { h.stepFrames(400); }
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
    // Counts visible rows among those the current answer uses, up to sweepCount, since rows are
    // kept and reused between answers. The window must exist when this is called.
    int rowsShown() const {
        int n = 0;
        for (int i = 0; i < wnd()->sweepCount(); ++i) n += visible(wnd()->items()[i].get());
        return n;
    }
};

// Follows one sweep through its whole cycle: dialog, answer, reveal, a second sweep from the
// window, and back to the dialog. One round plus the extra list makes two rows.
TEST_F(LevelSweepWndTest, OneRoundFromTheStageDialogGivesTwoRowsAndOffersToContinue) {
    kqWnd::showLevelDialog(*scene, ELevelMode_Normal, 1, 10003);
    answerSweep(ELevelMode_Normal, 10003, rewards(1, Json::array({item(6, 2001001, 1)})));
    auto* level = scene->getWnd<kqLevelWnd>(kqWnd::Level);
    EXPECT_FALSE(level->isShow()) << "the answer takes the dialog off";
    ASSERT_TRUE(wnd() && wnd()->isShow());
    ASSERT_EQ(wnd()->sweepCount(), 2);
    // A single round has its own title from the string table, where a batch numbers its rounds.
    EXPECT_EQ(wnd()->items()[0]->award().title->getString(), getStringTable(400630));
    EXPECT_TRUE(visible(wnd()->items()[1]->extra().node));
    // A row has an award face and an extra face, and the last row must show the extra one alone.
    EXPECT_FALSE(visible(wnd()->items()[1]->award().node));
    // The reveal: nothing offered and nothing closes it while it runs.
    EXPECT_FALSE(visible(wnd()->btnClose()));
    EXPECT_FALSE(visible(wnd()->btnSweedContinue()));
    // One frame separates the two states of the reveal: the first row is out and the second is
    // still waiting.
    h.stepFrames(1);
    EXPECT_EQ(rowsShown(), 1) << "the first row at once";
    revealAll();
    EXPECT_EQ(rowsShown(), 2);
    EXPECT_TRUE(wnd()->revealed());
    EXPECT_TRUE(visible(wnd()->btnClose()));
    EXPECT_TRUE(visible(wnd()->btnSweedContinue()));
    EXPECT_TRUE(visible(wnd()->buttonRow()));
    EXPECT_FALSE(visible(wnd()->btnReset()));
    // Continue sweeps once more; closing reopens the dialog on the same stage.
    transport->sent.clear();
    // The sent list was cleared just before, so the single id expected next can only come from
    // this tap.
    h.tapNode(wnd()->btnSweedContinue());
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::SaoDang_Req});
    EXPECT_EQ(lastSentMsg()["Count"], 1);
    EXPECT_EQ(lastSentMsg()["ForceLevelId"], 10003);
    answerSweep(ELevelMode_Normal, 10003, rewards(1));
    EXPECT_TRUE(wnd()->isShow()) << "refreshed in place";
    revealAll();
    // Closing is tried only after the second reveal, because the close button stays hidden while
    // rows are still appearing.
    h.tapNode(wnd()->btnClose());
    EXPECT_FALSE(wnd()->isShow());
    EXPECT_TRUE(level->isShow());
    EXPECT_EQ(level->levelId(), 10003);
}

// Ten rounds and the extra row give eleven. The sweep count alone tells the window this was a
// batch here, as the stage and mode are the same as in the single sweep, which does offer to
// continue.
TEST_F(LevelSweepWndTest, ABatchOfTenRoundsGivesElevenRowsAndNoContinue) {
    answerSweep(ELevelMode_Normal, 10003, rewards(10));
    ASSERT_TRUE(wnd());
    ASSERT_EQ(wnd()->sweepCount(), 11);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Titles count from 1 while rows are indexed from 0, so row 0 reads 1 and row 9 reads 10.
        EXPECT_EQ(wnd()->items()[i]->award().title->getString(), "Lần quét thứ " + std::to_string(i + 1));
    }
    EXPECT_TRUE(visible(wnd()->items()[10]->extra().node));
    EXPECT_TRUE(wnd()->items()[10]->shownCells().empty()) << "an empty extra list keeps its row, with no cells";
    EXPECT_TRUE(visible(wnd()->items()[10]->extra().title));
    revealAll();
    EXPECT_EQ(rowsShown(), 11);
    EXPECT_FALSE(visible(wnd()->btnSweedContinue()));
    EXPECT_FALSE(visible(wnd()->buttonRow()));
    EXPECT_FALSE(visible(wnd()->btnReset()));
    // A second answer refreshes the window in place and reuses the rows.
    const kqLevelSweepAward* first = wnd()->items()[0].get();
    answerSweep(ELevelMode_Normal, 10003, rewards(1));
    // Comparing the raw pointers shows that the row object itself survived, going from eleven rows
    // down to two.
    EXPECT_EQ(wnd()->items()[0].get(), first);
    EXPECT_EQ(wnd()->sweepCount(), 2);
    EXPECT_FALSE(wnd()->revealed()) << "the reveal starts again";
}

// With no try left the window must swap its continue button for the purchase button, and swap back
// once tries are bought.
TEST_F(LevelSweepWndTest, AnEliteBatchThatUsesTheLastTryOffersToBuyTries) {
    // Count equals MaxCount, 3 of 3, so no try is left after this batch.
    const Json info = {{"LevelId", 10003}, {"ObtainStar", 3}, {"Count", 3}, {"MaxCount", 3}, {"RefreshCount", 0}};
    // The constructor holds a normal record only. The elite one is added here and the handler
    // entered again, so that it takes the new data in.
    campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Elite, 1, 10003, 3);
    g_Self->kWarPathHandler->onAfterEnterGame();
    answerSweep(ELevelMode_Elite, 10003, rewards(2), info);
    revealAll();
    EXPECT_FALSE(visible(wnd()->btnSweedContinue()));
    EXPECT_TRUE(visible(wnd()->btnReset()));
    EXPECT_TRUE(visible(wnd()->buttonRow()));
    // After a purchase the continue comes back.
    g_Self->kWarPathHandler->ResetEliteLevel(1, {{"LevelId", 10003}, {"Count", 0}, {"MaxCount", 3}, {"RefreshCount", 1}, {"ObtainStar", 3}},
                                             ELevelMode_Elite);
    // The test changes the record by hand and then sends the event itself, which is what makes the
    // open window look at the counts again. No new answer arrives in between.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ResetEliteLevel_Ack);
    EXPECT_TRUE(visible(wnd()->btnSweedContinue()));
    EXPECT_FALSE(visible(wnd()->btnReset()));
}

// Exercises a row on its own, outside any window. A row holds at most five cells in these cases:
// four items leave the fifth for gold, five items leave no place for it, no items put gold in the
// first, and zero gold takes no cell.
TEST_F(LevelSweepWndTest, ARoundShowsItsItemsThenItsGoldInTheNextCell) {
    auto row = kqLevelSweepAward::create();
    ASSERT_TRUE(row);
    struct Case {
        int items, gold;
        size_t cells;
        bool goldShown;
    };
    for (Case c : {Case{4, 130, 5, true}, Case{5, 130, 5, false}, Case{0, 130, 1, true}, Case{2, 0, 2, false}}) {
        // Packs both inputs into one number for the failure trace: 4 items and 130 gold read 4130.
        SCOPED_TRACE(c.items * 1000 + c.gold);
        row->refresh(round(c.items, c.gold), 3, false);
        const auto cells = row->shownCells();
        ASSERT_EQ(cells.size(), c.cells);
        // Award type 1 is gold, and it must come last. Reading the last cell is valid because
        // every case expects at least one, which the ASSERT above has just confirmed.
        EXPECT_EQ(cells.back()->awardType() == 1, c.goldShown);
        EXPECT_EQ(row->award().title->getString(), "Lần quét thứ 3");
    }
}

// The longest award names a round pays stand side by side in their cells, which stand closer
// than a name's box is wide: each keeps to its own cell, a second line where it must, and
// never runs into its neighbour's.
TEST_F(LevelSweepWndTest, TwoLongAwardNamesSideBySideKeepAGapBetweenThem) {
    kqWnd::showLevelDialog(*scene, ELevelMode_Normal, 1, 10003);
    // Three items and the gold fill four cells. The two role experience entries are neighbours on
    // purpose, since theirs is the long name, and different counts tell them apart.
    const Json list = Json::array({item(6, 2001001, 1), item(EAwardType_RoleExp, 0, 45), item(EAwardType_RoleExp, 0, 10)});
    answerSweep(ELevelMode_Normal, 10003, {{"RewardList", Json::array({{{"ItemList", list}, {"AwardGold", 1380}}})},
                                           {"ExtraRewardList", Json::array()}});
    ASSERT_TRUE(wnd() && wnd()->isShow());
    revealAll();
    const auto cells = wnd()->items()[0]->shownCells();
    ASSERT_EQ(cells.size(), 4u);
    // Pins the full text, count included, so the spacing checks below are known to run on the long
    // name and not on a shorter one.
    EXPECT_EQ(cells[1]->lbName()->getString(), "Kinh Nghiệm Chúa Công X45");
    // The layout check looks at the whole drawn window, and only its reports of texts running
    // together matter to this test. Other kinds of report are passed over.
    for (const std::string& f : e2etest::layoutFaults(h.draw(), wnd(), engine::Director::getInstance()->getWinSize()))
        EXPECT_EQ(f.find("run together"), std::string::npos) << f;
    // Each name is compared with the one to its left, starting at the second cell. The gap between
    // the two boxes must be more than 2 units.
    for (size_t k = 1; k < cells.size(); ++k)
        EXPECT_LT(cells[k - 1]->lbName()->getWorldBoundingBox().maxX() + 2, cells[k]->lbName()->getWorldBoundingBox().minX())
            << cells[k - 1]->lbName()->getString() << " and " << cells[k]->lbName()->getString();
}

// Here the window is opened by a screen request that carries an experience amount and an event
// name, not by a sweep answer. The event name replaces the return to the stage dialog.
TEST_F(LevelSweepWndTest, AfterTheLevelUpWindowClosingSendsItsEventAndOffersNoContinue) {
    int events = 0;
    // The callback holds a reference to a local counter, so it must be unregistered before the
    // test returns.
    g_GameEventMgr->registerEvent(scene.get(), [&] { ++events; }, kqGameEvent::Event_Update_BaseLevelOpenAck);
    kqScreens::show(kqShowLevelSweep{ELevelMode_Normal, 1, 10003, rewards(1), 40,
                                     std::string(kqGameEvent::Event_Update_BaseLevelOpenAck)});
    ASSERT_TRUE(wnd() && wnd()->isShow());
    EXPECT_TRUE(visible(wnd()->lbExp()));
    EXPECT_EQ(wnd()->lbExp()->getString(), "+40");
    revealAll();
    EXPECT_FALSE(visible(wnd()->btnSweedContinue()));
    h.tapNode(wnd()->btnClose());
    // Exactly one event is expected: closing must neither skip it nor send it twice.
    EXPECT_EQ(events, 1);
    const kqBaseWnd* level = scene->getWnd(kqWnd::Level);
    EXPECT_FALSE(level && level->isShow()) << "the stage dialog stays closed";
    g_GameEventMgr->unregisterEvent(scene.get(), kqGameEvent::Event_Update_BaseLevelOpenAck);
}

}  // namespace
