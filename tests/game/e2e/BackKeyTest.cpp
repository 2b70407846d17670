// The Escape key in the client against the stand-in, as a player at a desktop presses it: the
// window on top closes as its close button closes it, and only it; over the bare city it asks
// whether to leave, and only yes ends the client; a battle under way pauses instead.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Backend.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatPauseWnd.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/city/kqBackKey.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "engine/EditBox.hpp"
#include "game/gamelogic/chat/kqChatWnd.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class BackKeyTest : public e2etest::ClientServerTest {
protected:
    BackKeyTest() {
        engine::setQuitHandler([this] { ++quits; });
    }
    ~BackKeyTest() override { engine::setQuitHandler(nullptr); }

    static kqMainScene& city() { return *g_MainScene; }
    void escape() {
        engine::dispatchKey(engine::Key::Escape);
        h.stepFrames(2);
    }
    static bool shown(kqWndId id) {
        const kqBaseWnd* wnd = g_MainScene ? g_MainScene->getWnd(id) : nullptr;
        return wnd && wnd->isShow();
    }
    static bool asked() { return g_MessageBox && g_MessageBox->isShown(); }

    int quits = 0;
};

TEST_F(BackKeyTest, EscapeClosesTheTopWindowOnlyThenTheOneUnderItThenAsksToLeave) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    // Each closes its own way: the bag by its money bar's close, the task list by its layout's
    // close button, the first recharge by a tap beside its picture.
    const std::vector<kqWndId> stack = {kqWnd::Bag, kqWnd::Task, kqWnd::FirstRecharge};
    for (kqWndId id : stack) {
        ASSERT_TRUE(city().openWnd(id)) << id.name();
        h.stepFrames(30);
        ASSERT_TRUE(shown(id)) << id.name();
    }
    for (size_t top = stack.size(); top-- > 0;) {
        SCOPED_TRACE(std::string(stack[top].name()));
        escape();
        EXPECT_FALSE(shown(stack[top]));
        for (size_t below = 0; below < top; ++below) EXPECT_TRUE(shown(stack[below])) << stack[below].name();
        EXPECT_FALSE(asked());
    }
    EXPECT_TRUE(city().isShowMain());
    escape();
    EXPECT_TRUE(asked());
    EXPECT_EQ(quits, 0);
}

TEST_F(BackKeyTest, TheQuestionToLeaveEndsTheClientOnYesOnlyAndEscapeAnswersNo) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    escape();
    ASSERT_TRUE(asked());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), "Thoát trò chơi");
    // Escape over the question is its no: the city stays, nothing ends.
    escape();
    EXPECT_FALSE(asked());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(city().isShowMain());
    escape();
    ASSERT_TRUE(asked());
    auto* yes = dynamic_cast<engine::ControlButton*>(
        g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame->getChildByTag(2));
    ASSERT_TRUE(yes);
    h.tapNode(yes);
    h.stepFrames(2);
    EXPECT_EQ(quits, 1);
}

TEST_F(BackKeyTest, OnTheLoginScreenEscapeAsksToLeaveAndTheQuestionsNoKeepsTheScreen) {
    ASSERT_TRUE(pumpUntil([&] { return g_LoginScene && g_LoginScene->wndAccount() && onScreen(g_LoginScene->wndAccount().get()); }));
    escape();
    ASSERT_TRUE(asked());
    escape();
    EXPECT_FALSE(asked());
    EXPECT_TRUE(onScreen(g_LoginScene->wndAccount().get()));
    EXPECT_EQ(quits, 0);
}

TEST_F(BackKeyTest, EscapeInABattlePausesItAndTheNextGoesBackToTheFight) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    auto screen = [] { return g_MainScene ? g_MainScene->getWnd<kqCombatWnd>(kqWnd::Combat) : nullptr; };
    auto pause = [] { return g_MainScene ? g_MainScene->getWnd<kqCombatPauseWnd>(kqWnd::CombatPause) : nullptr; };
    kqLevelBattleEntry::requestOnCity(10001);
    ASSERT_TRUE(pumpUntil([&] {
        kqLevelBattleEntry::update();
        return screen() && screen()->isShow();
    })) << lastBubble();
    // The controls come once the stage is set; the fight itself needs no server.
    for (int frame = 0; frame < 30 * 60 && !onScreen(screen()->btnPause()); ++frame) {
        if (auto* talk = g_MainScene->getWnd<kqCombatTalkWnd>(kqWnd::CombatTalk); talk && talk->talking() != kqCombatTalkWnd::Talk::None)
            talk->onTouch();
        h.stepFrames(1);
    }
    ASSERT_TRUE(onScreen(screen()->btnPause()));
    escape();
    ASSERT_TRUE(pause() && pause()->isShow());
    EXPECT_TRUE(screen()->isShow());
    EXPECT_FALSE(asked());
    escape();
    EXPECT_FALSE(pause()->isShow());
    EXPECT_TRUE(screen()->isShow());
    EXPECT_FALSE(asked());
}

TEST_F(BackKeyTest, EscapeClosesTheChatWindowWithItsEditBoxFocused) {
    // The box kept the key to itself once: the window answered only a second press.
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(city().openWnd(kqWnd::Chat));
    h.stepFrames(30);
    auto* chat = city().getWnd<kqChatWnd>(kqWnd::Chat);
    ASSERT_TRUE(chat && chat->isShow() && chat->inputBox());
    chat->inputBox()->openKeyboard();
    ASSERT_EQ(engine::EditBox::getFocused(), chat->inputBox());
    escape();
    EXPECT_EQ(engine::EditBox::getFocused(), nullptr);
    EXPECT_FALSE(chat->isShow()) << "Escape left the chat window open";
    EXPECT_FALSE(asked());
}

TEST_F(BackKeyTest, WhileTheTutorialsOverlayShowsEscapeDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(city().openWnd(kqWnd::Bag));
    ASSERT_TRUE(city().openWnd(kqWnd::Guide));
    h.stepFrames(30);
    ASSERT_TRUE(city().isShowGuide());
    escape();
    EXPECT_TRUE(shown(kqWnd::Bag));
    EXPECT_TRUE(city().isShowGuide());
    EXPECT_FALSE(asked());
}

// What each built window does with Escape when it is opened over the city as its row opens it:
// it closes, unless it is one of these, which keep the screen until their own buttons or their
// course end them, or a floating effect of the city's own layer, under which the city asks.
TEST_F(BackKeyTest, EveryWindowOverTheCityClosesOnEscapeButThoseThatKeepTheScreen) {
    const std::set<std::string> keep = {
        // a battle pauses (its own test), its talk and the results wait for their buttons
        "kqCombatWnd", "kqCombatTalkWnd", "kqBalanceWinWnd", "kqBalanceLoseWnd", "kqLegionBattleBalanceWnd",
        "kqLegionBossBalanceWnd", "kqPataBalanceWinWnd", "kqWorldDlgOccupyResult", "kqOccupyResultWnd",
        // the tutorial, the story and the reveals play to their end
        "kqGuideWnd", "kqGuidePlotWnd", "kqGuidePlotDialogWnd", "kqGuideWorldWnd", "kqSubtitleWnd",
        "kqSpecialSubjectWnd", "kqRoleCreateWnd", "kqHeroNewShowWnd", "kqGodEquipNewWnd",
        // a request under way, teams to hand in, news to acknowledge
        "kqWaitMomentWnd", "kqLegionBattleSetTeamWnd", "kqVipLevelUpWnd", "kqHeroDetailWnd_XiliangResult",
        "kqWorldResPopWnd",
        // tips that come and go with the finger
        "kqTipCommonWnd", "kqTipHeroTagWnd", "kqSkillDescTipsWnd", "kqFormationTipWnd",
        // their close answers the window that asked for a count, and none asked here
        "kqDecomposeCountSelectWnd", "kqDecomposeHeroCountSelectWnd"};
    // The toasts among them take no input at all: they keep their time, and the key goes on.
    const std::set<std::string> floating = {"kqArenaRankUpWnd", "kqFightPowerUpWnd", "kqTipEventCompleteWnd",
                                            "kqCommonAwardShowWnd", "kqUpgradeAwardShowWnd", "kqUseItemResult"};
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    for (const kqWndRow& row : kqWndTable::get().rows()) {
        if (!row.builtYet() || row.id == kqWnd::Main) continue;
        const std::string name = row.className;
        kqBaseWnd* wnd = city().openWnd(row.id);
        h.stepFrames(40);
        // A window that asks the server on opening waits under the request's spinner, which
        // Escape leaves alone: its answer comes first, however slow the machine.
        pumpUntil([] { return !g_NetMsgHandler || !g_NetMsgHandler->awaitsAnswers(); });
        // The rows that show themselves when their opener has something to play.
        if (!wnd || !wnd->isShow()) continue;
        escape();
        h.stepFrames(10);
        const bool stays = shown(row.id);
        EXPECT_EQ(stays, keep.count(name) + floating.count(name) > 0) << name;
        EXPECT_EQ(asked(), floating.count(name) > 0) << name;
        if (asked()) escape();
        city().hideAll();
        h.stepFrames(30);
    }
}

}  // namespace
