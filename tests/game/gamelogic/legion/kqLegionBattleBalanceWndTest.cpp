// The legion battle's result window, opened by the battle's result answer over the shipped
// layout and texts: the title and score of a win and of a loss, the grown currencies it applies
// and shows (five at most, in the wealth's order), and its return to the fight window.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleBalanceWnd.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Sets the figures from before the fight, a wealth and a score of 2000. The tests then send an
// answer with the figures after it, and what the window shows is the difference between the two.
class LegionBattleBalanceWndTest : public roletest::RoleTest {
protected:
    LegionBattleBalanceWndTest() {
        (*g_GameData)["BaseInfo"]["Wealth"] = Json{{"MoneyDiamond", 100}, {"MoneyNightmare", 10}, {"MoneyGold", 1000},
                                                   {"Food", 1000},        {"Junling", 50},        {"YuanZhengMoney", 0},
                                                   {"RankMoney", 0}};
        // The member's score before the fight, as the state answer held it (out of season: no
        // window, a bubble).
        g_Self->kLegionBattleHandler->updateLegionFightStateInfo(Json{
            {"State", 0}, {"StartApplyTime", 1e12}, {"EndFightTime", 1e12}, {"LegionFightSelf", {{"SelfGrade", 2000}}}});
    }
    // Nothing here opens the window: the battle's answer does. A win and a loss are both looked up
    // under the LegionBattleBalanceLose id, since one window serves the two outcomes.
    kqLegionBattleBalanceWnd* result(int outcome, int grade, const Json& wealth) {
        answer(MSG_ID::LegionFightMatchingMemberFightSys_Ack,
               nettest::retMsg(0, Json{{"Result", outcome}, {"selfLegionInfo", {{"SelfGrade", grade}}}, {"Wealth", wealth}}));
        return scene->getWnd<kqLegionBattleBalanceWnd>(kqWnd::LegionBattleBalanceLose);
    }
    // Returns a copy, so a test can raise its amounts without touching the player's wealth before
    // the answer arrives.
    Json wealth() const { return (*g_GameData)["BaseInfo"]["Wealth"]; }
    static std::string picture(const engine::Sprite* sprite) {
        // A missing sprite or texture gives an empty string, so the title check fails instead of
        // reading through a null pointer.
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static bool endsWith(const std::string& s, const std::string& end) {
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // string shorter than the ending.
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    int cellsShown(const kqLegionBattleBalanceWnd& w) const {
        int n = 0;
        // Cells are numbered from 1. A missing or hidden cell adds 0 and a visible one adds 1.
        for (int k = 1; k <= kqLegionBattleBalanceWnd::kCells; ++k) n += w.cell(k) && w.cell(k)->isVisible();
        return n;
    }
};

TEST_F(LegionBattleBalanceWndTest, ALossShowsTheLoseTitleAndNoScoreAndNoCellWithoutGains) {
    kqLegionBattleBalanceWnd* w = result(0, 1985, wealth());
    ASSERT_TRUE(w && w->isShow());
    EXPECT_TRUE(endsWith(picture(w->title()), kqLegionBattleBalanceWnd::kLoseTitle));
    EXPECT_EQ(w->score()->getString(), "0");
    EXPECT_EQ(cellsShown(*w), 0);
    // 1985 - 2000 = -15. The handler keeps the signed change, whereas the window above shows 0 for
    // a loss.
    EXPECT_EQ(g_Self->kLegionBattleHandler->lastGradeGain(), -15);
}

TEST_F(LegionBattleBalanceWndTest, AWinShowsItsScoreAndTheFirstFiveGrownCurrenciesInOrder) {
    Json grown = wealth();
    // Seven currencies grow by the same 7, two more than the window has cells for, so both the
    // choice and the limit are put to the test.
    for (const char* key : {"MoneyDiamond", "MoneyNightmare", "MoneyGold", "Food", "Junling", "YuanZhengMoney", "RankMoney"})
        grown[key] = grown[key].get<long long>() + 7;
    kqLegionBattleBalanceWnd* w = result(3, 2010, grown);
    ASSERT_TRUE(w && w->isShow());
    EXPECT_TRUE(endsWith(picture(w->title()), kqLegionBattleBalanceWnd::kWinTitle));
    EXPECT_EQ(w->score()->getString(), "10");
    ASSERT_EQ(cellsShown(*w), 5);
    // Junling grew as well but gets no cell, so YuanZhengMoney takes the fifth place. RankMoney
    // comes after it and is cut by the limit of five.
    const int order[] = {EAwardType_Diamond, EAwardType_Nightmare, EAwardType_Gold, EAwardType_Food, EAwardType_YuanZhengMoney};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(w->cell(k)->awardType(), order[k - 1]) << k;
        EXPECT_EQ(w->cell(k)->awardNum(), 7) << k;
    }
    // The answer's wealth is the player's now.
    EXPECT_EQ(wealth(), grown);
}

TEST_F(LegionBattleBalanceWndTest, ReturnEndsItAndAsksForTheMatchedLegionsAgain) {
    kqLegionBattleBalanceWnd* w = result(3, 2010, wealth());
    ASSERT_TRUE(w);
    // Emptied so that the list checked at the end holds just what the tap on return sent; an exact
    // match also rules out a second request.
    transport->sent.clear();
    h.tapNode(w->btnReturn());
    h.stepFrames(1);
    EXPECT_FALSE(w->isShow());
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::LegionFightMatchingLegion_Req});
}

}  // namespace
