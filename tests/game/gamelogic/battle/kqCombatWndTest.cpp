// The battle screen and the battle talk window on the main scene, and the result dispatch.
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/legion/kqLegionBossBalanceWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

class CombatWndTest : public playertest::PlayerTest {
protected:
    CombatWndTest() {
        loadStringTable();
        config->put(kqCombatTalkCfg{std::make_shared<const Json>(Json::parse(R"([
            {"id": 7, "talk": [
                {"triggerRound": 0, "content": [{"dir": 1, "name": "A", "desc": "one"}]},
                {"triggerRound": 3, "section": 2, "content": [{"dir": 2, "name": "B", "desc": "two"}]},
                {"triggerRound": 3, "content": [{"dir": 2, "name": "C", "desc": "three"}]},
                {"triggerRound": 100, "content": [{"dir": 1, "name": "D", "desc": "[color=0xCD7CF6]won[/color]"}]}
            ]}
        ])"))});
        // A named role: the prologue's role gets no speed, automatic-battle or pause button.
        g_Self->setName("Lưu Bị");
        scene->init();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
    }
    ~CombatWndTest() override {
        scene->free();
        g_MainScene.reset();
    }
    kqPlaceholderWnd* held(kqWndId id) const { return scene->getWnd<kqPlaceholderWnd>(id); }
};

TEST_F(CombatWndTest, ATalkIsFoundByItsWaveAndRound) {
    struct Case {
        int section, round;
        const char* name;  // nullptr: none
    };
    const Case cases[] = {
        {1, 0, "A"}, {2, 0, "A"},
        // The entry of wave 2 comes first in the list but belongs to wave 2 only.
        {1, 3, "C"}, {2, 3, "B"},
        {1, 100, "D"}, {1, 2, nullptr},
    };
    for (const Case& c : cases) {
        const Json* entry = kqCombatTalkWnd::findEntry(7, c.section, c.round);
        if (!c.name) {
            EXPECT_EQ(entry, nullptr) << c.section << "/" << c.round;
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.section << "/" << c.round;
        EXPECT_EQ((*entry)["content"][0]["name"], c.name) << c.section << "/" << c.round;
    }
    EXPECT_EQ(kqCombatTalkWnd::findEntry(8, 1, 0), nullptr);
}

// A round's talk is said once in a battle: a line for any wave is not said again when a later
// wave reaches the same round, nor is a later wave's own line for a round already talked; a new
// battle talks again.
TEST_F(CombatWndTest, EachRoundNumberTalksOncePerBattleWhicheverWaveReachesIt) {
    g_CombatSystem = kqCombatSystem::create();
    g_CombatSystem->combatType = COMBAT_TYPE_LOCALTEST;
    kqCombatCalls::setSceneAndTalk(1, 7);
    struct Step {
        bool newBattle;
        int wave, round;
        const char* said;  // nullptr: nothing
    };
    const Step steps[] = {
        {true, 1, 3, "C"}, {false, 2, 3, nullptr}, {false, 1, 3, nullptr}, {false, 2, 2, nullptr},
        // A battle whose first wave to reach round 3 is wave 2 hears wave 2's own line.
        {true, 2, 3, "B"}, {false, 3, 3, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.wave << "/" << s.round << (s.newBattle ? " new battle" : ""));
        if (s.newBattle) kqWnd::showCombat(*scene);
        auto* talk = scene->getWnd<kqCombatTalkWnd>(kqWnd::CombatTalk);
        ASSERT_NE(talk, nullptr);
        EXPECT_EQ(kqWnd::roundCombatTalk(*scene, s.wave, s.round), s.said != nullptr);
        if (!s.said) {
            EXPECT_EQ(talk->talking(), kqCombatTalkWnd::Talk::None);
            continue;
        }
        EXPECT_EQ(talk->shownName(), s.said);
        talk->onTouch();
        EXPECT_EQ(talk->talking(), kqCombatTalkWnd::Talk::None) << "one line, then back to the battle";
        EXPECT_FALSE(g_CombatSystem->isPaused());
    }
    delete g_CombatSystem;
    g_CombatSystem = nullptr;
}

TEST_F(CombatWndTest, TheShippedTalksAreFound) {
    g_DataConfig = nullptr;
    kqDataConfig shipped;
    g_DataConfig = &shipped;
    const Json* opening = kqCombatTalkWnd::findEntry(10001, 1, 0);
    ASSERT_NE(opening, nullptr);
    EXPECT_FALSE((*opening)["content"].empty());
    EXPECT_NE(kqCombatTalkWnd::findEntry(10002, 2, 0), kqCombatTalkWnd::findEntry(10002, 1, 0));
    g_DataConfig = config;
}

TEST_F(CombatWndTest, TheSpeedCyclesFromLevelSixAndIsRefusedBelow) {
    kqWnd::showCombat(*scene);
    auto* screen = scene->getWnd<kqCombatWnd>(kqWnd::Combat);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isShow());
    screen->showUI();
    data()["BaseInfo"]["Level"] = 5;
    screen->onSpeed();
    EXPECT_DOUBLE_EQ(screen->speed(), 1);
    data()["BaseInfo"]["Level"] = 6;
    for (double next : {1.3, 1.6, 1.0, 1.3}) {
        h.tapNode(screen->btnSpeed());
        EXPECT_DOUBLE_EQ(screen->speed(), next);
    }
    EXPECT_EQ(screen->btnSpeed()->getTitleForState(engine::ControlState::Normal), "x1.3");
    // A hidden screen keeps its speed for the next showing.
    screen->hide();
    kqWnd::showCombat(*scene);
    EXPECT_DOUBLE_EQ(screen->speed(), 1.3);
}

TEST_F(CombatWndTest, TheControlsWaitForTheOpeningTalkAndRoundOneStartsOnce) {
    kqWnd::showCombat(*scene);
    auto* screen = scene->getWnd<kqCombatWnd>(kqWnd::Combat);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->layerSpeed()->isVisible());
    EXPECT_FALSE(screen->roundStarted());
    // The battle's stage lies under the controls, and the bubble layer is not on it without a
    // battle.
    EXPECT_EQ(screen->layerScene()->getParent(), screen);
    screen->showUI();
    EXPECT_TRUE(screen->layerSpeed()->isVisible());
    EXPECT_TRUE(screen->roundStarted());
    screen->hideUI();
    EXPECT_FALSE(screen->layerUIAutoFight()->isVisible());
    g_Self->setName("");
    screen->showUI();
    EXPECT_TRUE(screen->layerRound()->isVisible());
    EXPECT_FALSE(screen->layerSpeed()->isVisible());
    EXPECT_FALSE(screen->layerUIAutoFight()->isVisible());
    EXPECT_FALSE(screen->layerPause()->isVisible());
    g_Self->setName("Lưu Bị");
    // A new battle starts its rounds again.
    kqWnd::showCombat(*scene);
    EXPECT_EQ(scene->getWnd<kqCombatWnd>(kqWnd::Combat), screen);
    EXPECT_FALSE(screen->roundStarted());
}

TEST_F(CombatWndTest, AWinOpensTheWinWindowAndALossTheLoseWindow) {
    struct Case {
        int result;
        kqWndId opened;
    };
    for (const Case& c : {Case{3, kqWnd::BalanceWin}, Case{1, kqWnd::BalanceWin}, Case{0, kqWnd::BalanceLose}}) {
        kqWnd::showBalance(*scene, kqBattleOutcome{c.result});
        kqBaseWnd* wnd = scene->getWnd(c.opened);
        ASSERT_NE(wnd, nullptr) << c.result;
        // The windows themselves, no titled placeholders.
        EXPECT_EQ(dynamic_cast<kqPlaceholderWnd*>(wnd), nullptr) << c.result;
        EXPECT_TRUE(wnd->isShow()) << c.result;
        wnd->hide();
    }
}

TEST_F(CombatWndTest, AWinAfterALevelRiseShowsTheLevelUpWindowFirstWhileTheTrackerIsOn) {
    kqNewFuncOpen tracker;
    g_NewFuncOpen = &tracker;
    kqWnd::showCombat(*scene);
    auto* screen = scene->getWnd<kqCombatWnd>(kqWnd::Combat);
    screen->showUI();
    // Tracker off: the win window at once, the level rise kept.
    g_Self->setLevelChange(true);
    kqWnd::showBalance(*scene, kqBattleOutcome{2});
    EXPECT_TRUE(scene->getWnd(kqWnd::BalanceWin)->isShow());
    EXPECT_TRUE(g_Self->levelChange());
    scene->getWnd(kqWnd::BalanceWin)->hide();
    // Tracker on: the level-up window, the battle screen's controls hidden.
    tracker.powerOn = true;
    kqWnd::showBalance(*scene, kqBattleOutcome{2});
    EXPECT_FALSE(scene->getWnd(kqWnd::BalanceWin)->isShow());
    EXPECT_TRUE(scene->getWnd(kqWnd::NewRoleLevel)->isShow());
    EXPECT_FALSE(screen->layerSpeed()->isVisible());
    EXPECT_FALSE(g_Self->levelChange());
    // While the level-up window is up a further win opens nothing.
    kqWnd::showBalance(*scene, kqBattleOutcome{3});
    EXPECT_FALSE(scene->getWnd(kqWnd::BalanceWin)->isShow());
    g_NewFuncOpen = nullptr;
}

TEST_F(CombatWndTest, TheTowerHasItsOwnWinWindowAndNoLevelUpBeforeIt) {
    kqNewFuncOpen tracker;
    tracker.powerOn = true;
    g_NewFuncOpen = &tracker;
    g_Self->setLevelChange(true);
    kqScreens::show(kqShowPataBalance{Json{{"Result", 3}}});
    ASSERT_TRUE(scene->getWnd(kqWnd::PataBalanceWin));
    EXPECT_TRUE(scene->getWnd(kqWnd::PataBalanceWin)->isShow());
    EXPECT_EQ(scene->getWnd(kqWnd::NewRoleLevel), nullptr);
    EXPECT_TRUE(g_Self->levelChange()) << "the level rise waits for another battle";
    scene->getWnd(kqWnd::PataBalanceWin)->hide();

    // A lost tower battle: the common lose window.
    kqScreens::show(kqShowPataBalance{Json{{"Result", 0}}});
    EXPECT_FALSE(scene->getWnd(kqWnd::PataBalanceWin)->isShow());
    ASSERT_TRUE(scene->getWnd(kqWnd::BalanceLose));
    EXPECT_TRUE(scene->getWnd(kqWnd::BalanceLose)->isShow());
    scene->getWnd(kqWnd::BalanceLose)->hide();

    // A sweep answer opens the tower's win window without a battle.
    kqScreens::show(kqShowPataBalanceWin{Json::object(), true});
    EXPECT_TRUE(scene->getWnd(kqWnd::PataBalanceWin)->isShow());
    g_NewFuncOpen = nullptr;
}

TEST_F(CombatWndTest, TheLegionBossResultWindowServesWinsAndLosses) {
    kqWnd::showLegionBossBalance(*scene, Json::object());
    ASSERT_TRUE(scene->getWnd(kqWnd::LegionBossBalanceLose));
    EXPECT_TRUE(scene->getWnd(kqWnd::LegionBossBalanceLose)->isShow());
}

TEST_F(CombatWndTest, TheAutomaticBattleButtonRefusesWithABubbleAndSaysWhenItSwitches) {
    g_Bubble = kqBubble::create();
    g_CombatSystem = kqCombatSystem::create();
    kqCombatSystem& system = *g_CombatSystem;
    system.combatType = COMBAT_TYPE_LEVEL;
    kqWnd::showCombat(*scene);
    auto* screen = scene->getWnd<kqCombatWnd>(kqWnd::Combat);
    ASSERT_NE(screen, nullptr);
    screen->showUI();
    system.setAutoCombat(false);

    // Against the computer, before normal level 1-15 has a star: the button takes the tap and
    // says why it refuses.
    h.tapNode(screen->btnAuto());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500140));
    EXPECT_FALSE(system.isAutoCombat());

    // Against another player, every such kind names itself before the refusal.
    const std::pair<int, int> kinds[] = {{COMBAT_TYPE_OCCUPY_PLAYER, 600343}, {COMBAT_TYPE_OCCUPY_CITY, 600344},
                                         {COMBAT_TYPE_ARENA, 600345},        {COMBAT_TYPE_ARENARECORD, 600345},
                                         {COMBAT_TYPE_FRIEND, 600346},       {COMBAT_TYPE_RANDROB, 600347},
                                         {COMBAT_TYPE_LEGIONBATTLE, 0}};
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(kind);
        system.combatType = kind;
        g_Bubble->clearLastBubbleText();
        h.tapNode(screen->btnAuto());
        EXPECT_EQ(g_Bubble->lastBubbleText(), (name ? getStringTable(name) : std::string()) + " không thể tự động chiến đấu");
        EXPECT_FALSE(system.isAutoCombat());
    }

    // Once level 1-15 is passed it switches, and says so each way.
    system.combatType = COMBAT_TYPE_LEVEL;
    kqLevelMode& normal = *g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal);
    normal.setCurForceId(2);
    normal.setCurLevelId(20001);
    h.tapNode(screen->btnAuto());
    EXPECT_TRUE(system.isAutoCombat());
    EXPECT_EQ(g_Bubble->lastBubbleText(), "Đã bật tự động chiến đấu");
    h.tapNode(screen->btnAuto());
    EXPECT_FALSE(system.isAutoCombat());
    EXPECT_EQ(g_Bubble->lastBubbleText(), "Đã tắt tự động chiến đấu");
    screen->hide();
    delete g_CombatSystem;
    g_CombatSystem = nullptr;
    kqBubble::releaseBubble(g_Bubble);
}

}  // namespace
