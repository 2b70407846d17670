// The tower's and the expedition's score awards over the shipped tables and layouts: which
// cards are claimable or not reached, their place's tint, the claimed sum merged by award, a
// claim's request, the batches of four cards, and what shows without score information.
#include <gtest/gtest.h>

#include <vector>

#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/pata/kqPatajifenAwardWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "engine/ControlButton.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengJiFenWnd.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Builds score information in the form both handlers accept. The claimed list holds the thresholds
// themselves, such as 300, and not row numbers.
Json scoreInfo(long long total, const std::vector<int>& claimed) {
    return Json{{"TodayScore", 0}, {"TotalScore", total}, {"ScoreAwardList", claimed}};
}

// The tower and the expedition differ in where their score information is stored and in how a card
// is claimed. The fixture hides the first difference behind two openers, so the tests can give
// both windows the same scoreInfo.
class ScoreAwardWndTest : public roletest::RoleTest {
protected:
    // The handler must have the information before the window opens, since the window takes its
    // cards and sums from there. Here it is nested under PataScoreInfo. A second call refreshes
    // the same window, so a reference from the first call shows the new state.
    kqPatajifenAwardWnd& openTower(const Json& info) {
        g_Self->kFubenHandler->updateFightPataInfo(Json{{"CurLevel", 1}, {"MaxLevel", 60}, {"PataScoreInfo", info}});
        kqWnd::showPatajifenAward(*scene);
        auto* wnd = scene->getWnd<kqPatajifenAwardWnd>(kqWnd::PatajifenAward);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Unlike the tower's, the expedition's handler takes the score information directly, with no
    // enclosing object.
    kqYuanZhengJiFenWnd& openExpedition(const Json& info) {
        g_Self->kYuanZhengHandler->updateYuanZhengScoreInfo(info);
        kqWnd::showYuanZhengJiFen(*scene);
        auto* wnd = scene->getWnd<kqYuanZhengJiFenWnd>(kqWnd::YuanZhengJiFen);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // A missing node counts as not shown, so the same check serves cards that lack a mark or a
    // button.
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    // Collects the visible cells of the claimed sum from left to right by slot number, which
    // starts at 1. Comparing the result with a whole vector therefore checks the order of the
    // awards and the absence of extra cells as well as the amounts.
    static std::vector<kqScoreAward> sum(const kqScoreAwardWnd& w) {
        std::vector<kqScoreAward> cells;
        for (int k = 1; k <= kqScoreAwardWnd::kSumCells; ++k)
            if (shown(w.sumSlot(k)))
                cells.push_back({w.sumCell(k)->awardType(), w.sumCell(k)->awardId(), w.sumCell(k)->awardNum()});
        return cells;
    }
};

// The total equals the third threshold exactly, so this also fixes the comparison: a threshold is
// reached at its own score, not one point above it.
TEST_F(ScoreAwardWndTest, ATowerTotalOf1000MakesTheFirstThreeCardsClaimable) {
    kqPatajifenAwardWnd& w = openTower(scoreInfo(1000, {}));
    ASSERT_EQ(w.cardsListed(), 4u);
    const int scores[] = {300, 500, 1000, 1300};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const kqPatajifenAwardItem& card = *w.cards()[static_cast<size_t>(k)];
        EXPECT_EQ(card.score(), scores[k]);
        EXPECT_EQ(card.lbScore()->getString(), std::to_string(scores[k]));
        EXPECT_EQ(card.state(), k < 3 ? kqScoreAwardCard::kClaimable : kqScoreAwardCard::kLocked);
        EXPECT_EQ(shown(card.claimableMark()), k < 3);
        EXPECT_EQ(shown(card.lockedLabel()), k == 3);
        EXPECT_EQ(card.picture()->getColor(), (engine::Color3B{127, 250, 151}));
        EXPECT_FALSE(shown(card.btnClaim()));  // the tower's card claims by a touch on itself
    }
    EXPECT_EQ(w.lbTotal()->getString(), "1000");
    EXPECT_FALSE(shown(w.sumMark()));
    EXPECT_TRUE(sum(w).empty());

    // A touch on a claimable card sends its threshold; a locked card sends nothing.
    const size_t before = transport->sent.size();
    // Calls the claim directly, past any touch handling, so the refusal has to come from the
    // card's own state.
    w.cards()[3]->getAward();
    EXPECT_EQ(transport->sent.size(), before);
    // Messages are counted from zero, so the size taken before the tap is also the index of the
    // one message the tap adds.
    h.tapNode(w.cards()[1]->btnTouch());
    h.stepFrames(1);
    ASSERT_EQ(transport->sent.size(), before + 1);
    EXPECT_EQ(transport->msgIdOf(before), MSG_ID::PataScoreAward_Req);
    EXPECT_EQ(transport->envelope(before)["Msg"]["Score"], 500);
}

TEST_F(ScoreAwardWndTest, ClaimedRowsLeaveTheListAndAddUpByAward) {
    kqPatajifenAwardWnd& w = openTower(scoreInfo(1000, {300}));
    EXPECT_EQ(w.cards()[0]->score(), 500);
    // Each entry is award type, award id and count. The awards that are not items carry -1 as
    // their id.
    const std::vector<kqScoreAward> one = {{9, 1003, 2}, {2, -1, 10}, {1, -1, 20000}, {3, -1, 20000}};
    EXPECT_EQ(sum(w), one);
    EXPECT_TRUE(shown(w.sumMark()));
    openTower(scoreInfo(1000, {300, 500}));
    // Both claimed rows give the same four awards, so merging doubles the counts and adds no
    // cells: 2 + 2 = 4 and 20000 + 20000 = 40000.
    const std::vector<kqScoreAward> two = {{9, 1003, 4}, {2, -1, 20}, {1, -1, 40000}, {3, -1, 40000}};
    EXPECT_EQ(sum(w), two);
    EXPECT_EQ(w.cards()[0]->score(), 1000);
}

// Works on totalAward alone, with no window open. Sixty rows that each give 2, 10, 20000 and 20000
// must come to 120, 600, 1200000 and 1200000.
TEST_F(ScoreAwardWndTest, TheSumOfEveryThresholdCountsEachAwardSixtyTimes) {
    const kqCsvRecords& rows = kqTables::records<kqPataScoreAwardCfg>();
    ASSERT_EQ(rows.size(), 60u);
    Json all = Json::array();
    for (const kqCsvRecord& row : rows) all.push_back(row.number("score").value_or(0));
    const std::vector<kqScoreAward> total =
        kqScoreAwardWnd::totalAward(rows, Json{{"TotalScore", 1e9}, {"ScoreAwardList", all}});
    EXPECT_EQ(total, (std::vector<kqScoreAward>{{9, 1003, 120}, {2, -1, 600}, {1, -1, 1200000}, {3, -1, 1200000}}));
    // Here the claimed list is a string and not an array, and the total is absent. Such
    // information has to give an empty sum and not an error.
    EXPECT_TRUE(kqScoreAwardWnd::totalAward(rows, Json{{"ScoreAwardList", "[]"}}).empty());
}

// The score stands exactly on the first threshold, so one card is claimable and the next three are
// locked.
TEST_F(ScoreAwardWndTest, TheExpeditionsFirstThresholdIsReachedAt9000AndTheRestAreNot) {
    kqYuanZhengJiFenWnd& w = openExpedition(scoreInfo(9000, {}));
    ASSERT_EQ(w.cardsListed(), 4u);
    const kqYuanZhengJiFenLine& first = *w.cards()[0];
    EXPECT_TRUE(first.canGet());
    EXPECT_TRUE(shown(first.claimableMark()));
    EXPECT_TRUE(shown(first.btnClaim()));
    for (size_t k = 1; k < 4; ++k) {
        EXPECT_FALSE(w.cards()[k]->canGet()) << k;
        EXPECT_TRUE(shown(w.cards()[k]->lockedLabel())) << k;
    }
    EXPECT_TRUE(sum(w).empty());
    // The handler reports on its own that an award is waiting, without asking the window.
    EXPECT_TRUE(g_Self->kYuanZhengHandler->getJiFenNotify());
    const size_t before = transport->sent.size();
    // The expedition's card claims through a button, where the tower's takes a touch on the card
    // itself.
    h.tapNode(first.btnClaim());
    h.stepFrames(1);
    ASSERT_EQ(transport->sent.size(), before + 1);
    EXPECT_EQ(transport->msgIdOf(before), MSG_ID::YuanZhengScoreAward_Req);
    EXPECT_EQ(transport->envelope(before)["Msg"]["Score"], 9000);
}

// What an expedition card shows in each state: a card not reached never offers its claim, a
// claimed one has no button at all, and only a claimable one sends its threshold when tapped.
TEST_F(ScoreAwardWndTest, AnExpeditionCardShowsOnlyWhatItsStateAllows) {
    kqYuanZhengJiFenWnd& w = openExpedition(scoreInfo(0, {}));
    ASSERT_FALSE(w.cards().empty());
    kqYuanZhengJiFenLine& card = *w.cards()[0];
    const kqCsvRecord& row = kqTables::records<kqBgzScoreAwardTable>().front();
    ASSERT_EQ(row.number("score"), 9000);
    // The button's presence and its effect are separate columns because a card not reached still
    // shows its button, disabled and grey.
    struct Case {
        const char* name;
        Json info;
        bool claimable, claimed, notReached, button, sends;
    } cases[] = {
        {"not reached", scoreInfo(8999, {}), false, false, true, true, false},
        {"reachable", scoreInfo(9000, {}), true, false, false, true, true},
        {"taken", scoreInfo(20000, {9000}), false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same card goes through all three states in turn, so each refresh must also undo what
        // the previous state showed. The score information is passed by pointer and lives in the
        // cases array throughout the loop.
        card.refresh(row, 1, &c.info);
        EXPECT_EQ(shown(card.claimableMark()), c.claimable);
        EXPECT_EQ(shown(card.claimedMark()), c.claimed);
        EXPECT_EQ(shown(card.lockedLabel()), c.notReached);
        EXPECT_EQ(shown(card.btnClaim()), c.button);
        if (c.button) {
            EXPECT_EQ(card.btnClaim()->isEnabled(), c.sends);
            EXPECT_EQ(kqNodeKit::isGray(card.btnClaim()), !c.sends);
        }
        const size_t before = transport->sent.size();
        if (c.button) h.tapNode(card.btnClaim());
        // Claims once more without the button, so that a locked or claimed card must refuse by
        // itself even when nothing was tapped.
        card.getAward();
        h.stepFrames(1);
        // A claimable card sends two messages, one for the tap and one for the direct call. The
        // other states send none by either way.
        EXPECT_EQ(transport->sent.size(), before + (c.sends ? 2u : 0u));
    }
}

// The first card left, 13000, is not reached with 12000, yet it takes the first band's tint: the
// tint follows the place in the list, not the row in the table. The sum covers the two claimed
// rows.
TEST_F(ScoreAwardWndTest, AfterTwoExpeditionClaimsTheListStartsAt13000InTheFirstBand) {
    kqYuanZhengJiFenWnd& w = openExpedition(scoreInfo(12000, {9000, 11000}));
    EXPECT_EQ(w.cards()[0]->score(), 13000);
    EXPECT_EQ(w.cards()[0]->picture()->getColor(), (engine::Color3B{127, 250, 151}));
    EXPECT_EQ(sum(w), (std::vector<kqScoreAward>{{9, 1013, 4}, {2, -1, 20}, {1, -1, 40000}, {3, -1, 40000}}));
}

TEST_F(ScoreAwardWndTest, CardsLoadFourAtATimeAndStayLoadedBetweenOpenings) {
    kqYuanZhengJiFenWnd& w = openExpedition(scoreInfo(0, {}));
    EXPECT_EQ(w.haveLoadNum(), 4);
    // Asks for the next batch by hand, where a player would get it by scrolling.
    w.loadViewItems();
    EXPECT_EQ(w.haveLoadNum(), 8);
    EXPECT_EQ(w.cardsListed(), 8u);
    w.hide();
    openExpedition(scoreInfo(0, {}));
    // Opening again does not go back to the first four: what was loaded before hiding is still
    // listed.
    EXPECT_EQ(w.cardsListed(), 8u);
    // From 8 cards, thirteen batches reach 60. The remaining calls find no rows left and must
    // change nothing.
    for (int i = 0; i < 20; ++i) w.loadViewItems();
    EXPECT_EQ(w.haveLoadNum(), 60);
    EXPECT_EQ(w.cardsListed(), 60u);
    // Places 41 on take the fifth band; the bands follow the places.
    EXPECT_EQ(w.cards()[40]->picture()->getColor(), (engine::Color3B{249, 124, 124}));
    EXPECT_EQ(w.cards()[10]->picture()->getColor(), (engine::Color3B{137, 171, 249}));
    // Pairs of place and band around the borders. Places start at 1 and a band is ten places wide,
    // so 10 is still in band 1 and 11 begins band 2. From 41 on the fifth band has no upper border
    // here: 50 and 60 stay in it.
    const int bands[][2] = {{1, 1}, {10, 1}, {11, 2}, {30, 3}, {31, 4}, {41, 5}, {49, 5}, {50, 5}, {60, 5}};
    for (auto [place, band] : bands) EXPECT_EQ(kqScoreAwardCard::band(place), band) << place;
}

// The first four cards overrun the list's view, so a player who scrolls to their end gets the
// next four, in the tower and in the expedition alike.
TEST_F(ScoreAwardWndTest, ScrollingTheFirstFourCardsToTheirEndLoadsTheNextFour) {
    for (bool tower : {true, false}) {
        SCOPED_TRACE(tower ? "tower" : "expedition");
        // Both windows are handled through their common base, so the loading by scroll is checked
        // with the same steps for each.
        kqScoreAwardWnd& w = tower ? static_cast<kqScoreAwardWnd&>(openTower(scoreInfo(0, {})))
                                   : static_cast<kqScoreAwardWnd&>(openExpedition(scoreInfo(0, {})));
        ASSERT_EQ(w.cardsListed(), 4u);
        engine::ScrollView* list = w.listView();
        ASSERT_NE(list, nullptr);
        w.onFrameUpdate(0);
        EXPECT_EQ(w.cardsListed(), 4u) << "nothing more loads before the list is scrolled";
        // Puts the list at its far end in one step. The frame update that follows is called by
        // hand, as it is where the window is expected to load more.
        list->setContentOffset(list->minContainerOffset());
        w.onFrameUpdate(0);
        EXPECT_EQ(w.cardsListed(), 8u);
        w.hide();
    }
}

TEST_F(ScoreAwardWndTest, WithoutScoreInformationNothingIsClaimable) {
    // The tower lists its cards, all not reached; the expedition lists none.
    g_Self->kFubenHandler->updateFightPataInfo(Json{{"CurLevel", 1}, {"MaxLevel", 60}});
    kqWnd::showPatajifenAward(*scene);
    auto* tower = scene->getWnd<kqPatajifenAwardWnd>(kqWnd::PatajifenAward);
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->cardsListed(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(tower->cards()[k]->state(), kqScoreAwardCard::kLocked) << k;
    EXPECT_FALSE(shown(tower->lbTotal()));
    kqWnd::showYuanZhengJiFen(*scene);
    auto* expedition = scene->getWnd<kqYuanZhengJiFenWnd>(kqWnd::YuanZhengJiFen);
    ASSERT_TRUE(expedition);
    EXPECT_EQ(expedition->cardsListed(), 0u);
    EXPECT_FALSE(shown(expedition->lbTotal()));
}

}  // namespace
