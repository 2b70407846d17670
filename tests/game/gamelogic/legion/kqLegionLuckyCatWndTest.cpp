// The legion's treasure game over the shipped layout, legion game table and texts: the start
// and game views, the games left, the free count and the price of the next re-roll (the last
// entry past the list), the five-head row with the re-roll greyed, the award preview by heads,
// the roll (reels that showed the head stay, the others stop on their faces, buttons disabled
// meanwhile, also while the window is closed), and the refusals before anything is sent.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionLuckyCatWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class LegionLuckyCatWndTest : public roletest::RoleTest {
protected:
    LegionLuckyCatWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 100;
        g_Self->kLegionHandler->updateLegionReqData(
            Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", 5}}}, {"MyMemberInfo", {{"PlayerId", 100001}}}});
    }
    static Json state(Json faces, int startState, int openCount, int refreshCount) {
        return {{"State", std::move(faces)}, {"StartState", startState}, {"OpenCount", openCount}, {"RefreshCount", refreshCount}};
    }
    // The state answer, as the legion gate's request brings it: it opens the window.
    kqLegionLuckyCatWnd& open(const Json& s) {
        answer(MSG_ID::LegionJumpTreasureState_Ack, nettest::retMsg(0, s));
        h.stepFrames(1);
        kqLegionLuckyCatWnd* wnd = scene->getWnd<kqLegionLuckyCatWnd>(kqWnd::LegionLuckyCat);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // A start or re-roll answer: the roll begins.
    void rolled(const Json& s) {
        answer(MSG_ID::LegionJumpTreasureStart_Ack, nettest::retMsg(0, Json{{"TreasureState", s}}));
        h.stepFrames(1);
    }
    // Frames of the nominal 1/30 s until the roll ends; the frames it took.
    int rollOut(kqLegionLuckyCatWnd& w, int most = 400) {
        int frames = 0;
        while (w.rolling() && frames < most) {
            scene->updateWnds(1.0 / 30);
            ++frames;
        }
        return frames;
    }
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    void tap(engine::ControlButton* b) {
        h.tapNode(b);
        h.stepFrames(1);
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(LegionLuckyCatWndTest, TheStartViewShowsTheHintAndTheGamesLeftAndRefusesAStartWithNoneLeft) {
    kqLegionLuckyCatWnd& w = open(state({1, 2, 3, 4, 5}, 1, 3, 0));
    EXPECT_TRUE(shown(w.nodeStart()));
    EXPECT_TRUE(shown(w.lbHint()));
    EXPECT_FALSE(shown(w.nodeContinue()));
    EXPECT_FALSE(shown(w.nodeAward()));
    EXPECT_EQ(text(w.lbStartNum()), "2/5");
    EXPECT_EQ(text(w.lbHint()).rfind(getStringTable(400548), 0), 0u) << text(w.lbHint());
    EXPECT_NE(text(w.lbHint()).find(getStringTable(400549)), std::string::npos) << "the treasure hero's name between";
    EXPECT_EQ(w.reelOffset(1), -158) << "face 1 at its second place";
    EXPECT_EQ(w.reelOffset(2), -632);
    tap(w.btnStart());
    EXPECT_EQ(sentCount(MSG_ID::LegionJumpTreasureStart_Req), 1u);

    kqLegionLuckyCatWnd& again = open(state({1, 2, 3, 4, 5}, 1, 5, 0));
    EXPECT_EQ(text(again.lbStartNum()), "0/5");
    tap(again.btnStart());
    EXPECT_EQ(sentCount(MSG_ID::LegionJumpTreasureStart_Req), 1u) << "no games left: nothing sent";
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500193));
}

TEST_F(LegionLuckyCatWndTest, TheReRollIsFreeFiveTimesThenPricedAndPastTheListTheLastPriceHolds) {
    struct Case {
        int refreshCount;
        bool free;
        std::string label;
    };
    const Case cases[] = {{0, true, "5/5"}, {4, true, "1/5"}, {5, false, "10"}, {11, false, "100"}, {12, false, "100"}, {30, false, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refreshCount);
        kqLegionLuckyCatWnd& w = open(state({1, 2, 3, 4, 5}, 2, 1, c.refreshCount));
        EXPECT_TRUE(shown(w.nodeContinue()));
        EXPECT_FALSE(shown(w.nodeStart()));
        EXPECT_EQ(shown(w.nodeFree()), c.free);
        EXPECT_EQ(shown(w.nodeUnFree()), !c.free);
        EXPECT_EQ(text(c.free ? w.lbFreeNum() : w.lbUnFreeNum()), c.label);
    }
    // Past the list, 99 diamonds are too few for the last price of 100: the buy prompt, nothing sent.
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 99;
    kqLegionLuckyCatWnd& w = open(state({1, 2, 3, 4, 5}, 2, 1, 12));
    tap(w.btnContinue());
    ASSERT_NE(scene->getWnd(kqWnd::TipBuyDiamondWnd), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::TipBuyDiamondWnd)->isShow());
    EXPECT_EQ(sentCount(MSG_ID::LegionJumpTreasureStart_Req), 0u);
    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 100;
    tap(w.btnContinue());
    EXPECT_EQ(sentCount(MSG_ID::LegionJumpTreasureStart_Req), 1u);
}

// Faces no reel has, beyond any whole number (found by fuzzing the whole game's answers): the
// window still opens and draws the other reels on their faces.
TEST_F(LegionLuckyCatWndTest, FacesBeyondAnyWholeNumberStillOpenTheWindowWithTheOtherReelsOnTheirFaces) {
    kqLegionLuckyCatWnd& w = open(state(Json::parse("[2.2e50, -1e300, 3, 4, 5]"), 1, 0, 0));
    EXPECT_TRUE(shown(w.nodeStart()));
    EXPECT_EQ(w.reelOffset(3), -790 + 79 * 3);
    EXPECT_EQ(w.reelOffset(5), -790 + 79 * 5);
}

TEST_F(LegionLuckyCatWndTest, FiveHeadsGreyTheReRollAndPreviewTheFiveHeadRow) {
    kqLegionLuckyCatWnd& w = open(state({7, 7, 7, 7, 7}, 2, 1, 3));
    ASSERT_NE(w.btnContinue(), nullptr);
    EXPECT_FALSE(w.btnContinue()->isEnabled());
    EXPECT_TRUE(kqNodeKit::isGray(w.btnContinue()));
    EXPECT_TRUE(w.btnEnd()->isEnabled());
    // The five-head row: the treasure hero, and two kinds of items.
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(shown(w.awardItem(k))) << k;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.reelOffset(i), -237) << "the head's place";
    tap(w.btnEnd());
    EXPECT_EQ(sentCount(MSG_ID::LegionJumpTreasureEnd_Req), 1u);

    // No head: the row of none, one gold cell.
    kqLegionLuckyCatWnd& none = open(state({1, 2, 3, 4, 5}, 2, 1, 0));
    EXPECT_TRUE(none.btnContinue()->isEnabled());
    EXPECT_FALSE(kqNodeKit::isGray(none.btnContinue()));
    EXPECT_TRUE(shown(none.awardItem(1)));
    EXPECT_FALSE(shown(none.awardItem(2)));
    EXPECT_FALSE(shown(none.awardItem(3)));
}

TEST_F(LegionLuckyCatWndTest, ARollKeepsTheHeadsStillStopsTheOthersOnTheirFacesAndHoldsTheButtonsMeanwhile) {
    kqLegionLuckyCatWnd& w = open(state({3, 7, 2, 7, 5}, 2, 1, 0));
    rolled(state({1, 7, 6, 7, 4}, 2, 1, 1));
    ASSERT_TRUE(w.rolling());
    EXPECT_FALSE(w.btnContinue()->isEnabled());
    EXPECT_FALSE(w.btnEnd()->isEnabled());
    EXPECT_TRUE(w.btnClose()->isEnabled());
    scene->updateWnds(1.0 / 30);
    EXPECT_NE(w.reelOffset(1), -553) << "reel 1 spins";
    EXPECT_EQ(w.reelOffset(2), -237) << "reel 2 showed the head: it stays";
    EXPECT_EQ(w.reelOffset(4), -237);
    // Reel 1 passes the wrap seven times: about 3.5 s and more at 30 frames a second.
    const int frames = rollOut(w);
    EXPECT_FALSE(w.rolling());
    EXPECT_GT(frames, 100);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(w.reelOffset(1), -158) << "new face 1 at its second place";
    EXPECT_EQ(w.reelOffset(3), -316);
    EXPECT_EQ(w.reelOffset(5), -474);
    EXPECT_TRUE(w.btnContinue()->isEnabled());
    EXPECT_TRUE(w.btnEnd()->isEnabled());
    EXPECT_EQ(text(w.lbFreeNum()), "4/5") << "refreshed at the end";
}

TEST_F(LegionLuckyCatWndTest, AWindowClosedDuringARollEndsItAndOpensAgainWithTheStateDrawn) {
    kqLegionLuckyCatWnd& w = open(state({1, 2, 3, 4, 5}, 1, 0, 0));
    rolled(state({6, 5, 7, 3, 2}, 2, 1, 0));
    scene->updateWnds(1.0 / 30);
    tap(w.btnClose());
    EXPECT_FALSE(w.isShow());
    rollOut(w);
    EXPECT_FALSE(w.rolling()) << "the scene's frame update drives a hidden window";
    kqLegionLuckyCatWnd& again = open(state({6, 5, 7, 3, 2}, 2, 1, 0));
    EXPECT_EQ(&again, &w);
    EXPECT_TRUE(again.btnContinue()->isEnabled());
    EXPECT_TRUE(again.btnEnd()->isEnabled());
    EXPECT_TRUE(shown(again.nodeContinue()));
    EXPECT_EQ(again.reelOffset(3), -237);
    // The end answer draws the server's state: back to the start view.
    answer(MSG_ID::LegionJumpTreasureEnd_Ack, nettest::retMsg(0, Json{{"TreasureState", state({6, 5, 7, 3, 2}, 1, 1, 0)}}));
    h.stepFrames(1);
    EXPECT_TRUE(shown(again.nodeStart()));
    EXPECT_EQ(text(again.lbStartNum()), "4/5");
}

}  // namespace
