// The bounty tasks window against the stand-in, reached as a player reaches it: the city's
// bounty shortcut opens the board and reloads the offer; an accept beside the done task is
// refused, the done task's award box pays it, the offered task is then accepted, and the paid
// refresh, confirmed, draws new offers for the diamonds the stand-in charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqDailyRewardWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqItemAwardCommonWnd.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class DailyRewardWindowTest : public e2etest::ClientServerTest {
protected:
    kqDailyRewardWnd* wnd() const { return g_MainScene ? g_MainScene->getWnd<kqDailyRewardWnd>(kqWnd::DailyReward) : nullptr; }
    static double wealth(const char* key) { return kqRecord::number((*g_GameData)["BaseInfo"]["Wealth"], key); }
    static const nlohmann::ordered_json& list() { return (*g_GameData)["TaskInfo"]["RewardTask"]["RewardTaskList"]; }
    // Closes what an answer showed over the board (its award popup), which takes the touches.
    bool closeOthers() {
        int quiet = 0;
        return pumpUntil([&] {
            for (kqBaseWnd* shown : std::vector<kqBaseWnd*>(g_MainScene->watchWndList()))
                if (shown != wnd() && shown != g_MainScene->mainWnd() && shown->isShow()) shown->hide();
            quiet = g_MainScene->watchWndList().size() <= 2 ? quiet + 1 : 0;
            return quiet > 30;
        });
    }
};

TEST_F(DailyRewardWindowTest, TheBountyShortcutOpensTheBoardWhoseTasksAreClaimedAcceptedAndReRolled) {
    enterCityByQuickPlay();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene ? g_MainScene->mainWnd() : nullptr;
        return city && city->shortcutLayer() ? city->shortcutLayer()->getChildByName("btnXuanShang") : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([&] { return wnd() && wnd()->isShow() && requestsOf(MSG_ID::RefreshRewardTaskData_Req) == 1; }));
    ASSERT_TRUE(closeOthers());
    ASSERT_EQ(list().size(), 3u);
    EXPECT_EQ(wnd()->lbFinishedCount()->getString(), "5/5");
    kqDailyRewardItem* first = wnd()->TaskItems()[0].get();
    kqDailyRewardItem* done = wnd()->TaskItems()[1].get();

    // Accepting beside the done task is refused with its title.
    ASSERT_TRUE(tapWhenShown([&] { return first->btnAccept(); }));
    EXPECT_EQ(lastBubble(), getStringTable(400700) + getStringTable(400079) + getStringTable(400701));
    EXPECT_EQ(requestsOf(MSG_ID::RewardTaskAccept_Req), 0u);

    // The done task's award box pays it and leaves two tasks, one bounty fewer left.
    const double gold = wealth("MoneyGold");
    ASSERT_TRUE(tapWhenShown([&] { return done->btnGetAward(); }));
    auto* box = g_MainScene->getWnd<kqItemAwardCommonWnd>(kqWnd::CommonAward);
    ASSERT_TRUE(pumpUntil([&] { return box && box->isShow(); }));
    ASSERT_TRUE(tapWhenShown([&] { return box->btnGet(); }));
    ASSERT_TRUE(pumpUntil([&] { return list().size() == 2u; })) << lastBubble();
    EXPECT_EQ(wealth("MoneyGold"), gold + 2000);
    EXPECT_EQ(wnd()->lbFinishedCount()->getString(), "4/5");
    ASSERT_TRUE(closeOthers());

    // Alone now, the offered task is accepted.
    ASSERT_TRUE(tapWhenShown([&] { return first->btnAccept(); }));
    ASSERT_TRUE(pumpUntil([&] { return first->btnGiveUp()->isVisible(); })) << lastBubble();
    EXPECT_TRUE(first->btnGoto()->isVisible());

    // The paid refresh, confirmed, re-rolls the offered task and keeps the accepted one.
    const double diamonds = wealth("MoneyDiamond");
    ASSERT_TRUE(tapWhenShown([&] { return wnd()->btnRefresh(); }));
    ASSERT_TRUE(pumpUntil([] { return g_MessageBox->m_yesnoMsgBox && g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame; }));
    engine::Node* frame = g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame.get();
    ASSERT_TRUE(tapWhenShown([&] { return frame->getChildByTag(2); }));
    ASSERT_TRUE(pumpUntil([] { return list()[1]["RewardTaskType"] == 5; })) << lastBubble();
    EXPECT_EQ(list()[0]["RewardTaskType"], 1) << "the accepted task stays";
    EXPECT_EQ(wealth("MoneyDiamond"), diamonds - 10);
    EXPECT_EQ(wnd()->TaskItems()[1]->lbName()->getString(), getStringTable(400085));
}

}  // namespace
