// The daily activeness window against the stand-in, reached as a player reaches it: the city's
// daily shortcut asks for the day's tasks and opens the window on them; a reached box pays its
// row of the reward table and a done task its experience and its points, which fill the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/activity/kqActivenessWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class ActivenessWindowTest : public e2etest::ClientServerTest {
protected:
    kqActivenessWnd* wnd() const { return g_MainScene ? g_MainScene->getWnd<kqActivenessWnd>(kqWnd::Activeness) : nullptr; }
    static double wealth(const char* key) { return kqRecord::number((*g_GameData)["BaseInfo"]["Wealth"], key); }
    static const nlohmann::ordered_json& listInfo() { return (*g_GameData)["ActiveTask"]["ActiveTaskListInfo"]; }
    // Closes what the last claim showed over the window (its award popup, a level-up), which
    // takes the touches while it shows.
    bool closeWhatTheClaimShowed() {
        int quiet = 0;
        return pumpUntil([&] {
            for (kqBaseWnd* shown : std::vector<kqBaseWnd*>(g_MainScene->watchWndList()))
                if (shown != wnd() && shown != g_MainScene->mainWnd() && shown->isShow()) shown->hide();
            quiet = g_MainScene->watchWndList().size() <= 2 ? quiet + 1 : 0;
            return quiet > 60;
        });
    }
};

TEST_F(ActivenessWindowTest, TheDailyShortcutOpensTheDaysTasksWhoseBoxAndTaskPayWhatTheServerCounts) {
    enterCityByQuickPlay();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene ? g_MainScene->mainWnd() : nullptr;
        return city && city->shortcutLayer() ? city->shortcutLayer()->getChildByName("btnDaily") : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([&] { return wnd() && wnd()->isShow() && requestsOf(MSG_ID::ActiveTaskData_Req) == 1; }));
    // The answer's list, sorted (untaken first, fewer times left first), where the enter-game
    // answer's kept the stand-in's order.
    ASSERT_TRUE(pumpUntil([&] { return listInfo()["ActiveTaskList"][1]["ActiveTaskType"] == 6; }));
    EXPECT_EQ(wnd()->activeItems().size(), 5u) << "the stand-in's six but the level-26 task";
    EXPECT_FLOAT_EQ(wnd()->spriteProgressMask()->getScaleX(), 0.7f) << "30 of 100";

    // The box of 20 points pays its row: 10 diamonds.
    const double diamonds = wealth("MoneyDiamond");
    kqActivenessGiftItem* first = wnd()->giftItems()[0].get();
    ASSERT_TRUE(tapWhenShown([&] { return first->btnGift(); }));
    ASSERT_TRUE(pumpUntil([&] { return first->isGrey(); })) << lastBubble();
    EXPECT_EQ(wealth("MoneyDiamond"), diamonds + 10);

    // The done task's claim: its ten points fill the bar to 40.
    ASSERT_TRUE(closeWhatTheClaimShowed());
    kqActivenessItem* done = wnd()->activeItems()[0].get();
    ASSERT_TRUE(tapWhenShown([&] { return done->btnGetAward(); }));
    ASSERT_TRUE(pumpUntil([&] { return wnd()->lbActivy()->getString() == "40"; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::ActiveTaskExp_Req), 1u);
    EXPECT_FLOAT_EQ(wnd()->spriteProgressMask()->getScaleX(), 0.6f);
    // The box of 40, reached by that claim, opens now.
    ASSERT_TRUE(closeWhatTheClaimShowed());
    kqActivenessGiftItem* second = wnd()->giftItems()[1].get();
    ASSERT_TRUE(tapWhenShown([&] { return second->btnGift(); }));
    ASSERT_TRUE(pumpUntil([&] { return second->isGrey(); })) << lastBubble();
    EXPECT_EQ(wealth("MoneyDiamond"), diamonds + 10 + 20);
}

}  // namespace
