// The battle screen's parts over a real battle on the main scene: the portraits, the energy
// balls, the treasure button and bar, the formation badges, the pause window, the result
// windows and the damage statistics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatTreasures.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatEnergyBall.hpp"
#include "game/gamelogic/battle/kqCombatHeroUI.hpp"
#include "game/gamelogic/battle/kqCombatPauseWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqDamageStatWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"

namespace {

using battletest::Json;

using gametest::RecordingBubble;

// A treasure without a battle behind it: tests set its template and energy directly and read back
// how often it was cast or asked to cast by itself. Energy is not capped, so the sums given by the
// energy balls can be checked exactly.
class FakeTreasure : public kqTreasureController {
public:
    int getTemplateId() const override { return templateId; }
    double getEnergyPercent() const override { return energy; }
    bool isCanExec() const override { return energy >= 100; }
    // Below 100 nothing changes and the cast is refused. At 100 or more the energy drops to 0, so
    // a second cast needs a new filling.
    bool execBigSkill() override {
        if (!isCanExec()) return false;
        energy = 0;
        ++casts;
        return true;
    }
    void addEnergy(double e) override { energy += e; }
    void checkAutoExecBigSkill() override { ++autoChecks; }
    // With 0 the screen hides the treasure's icon and refuses a tap; a test sets 1 to give the
    // viewer a treasure.
    int templateId = 0;
    double energy = 0;
    int casts = 0, autoChecks = 0;
};

// Builds the player, the main scene, a recording bubble and two fake treasures once per test. A
// test then calls start for a battle, untilFighting to get past its opening, and frames to let it
// run.
class CombatScreenPartsTest : public battletest::BattleSystemTest {
protected:
    CombatScreenPartsTest() {
        if (!isStringTableLoaded()) loadStringTable();
        // Level 12 is above the speed button's limit of 6; the test of that limit writes its own
        // levels over it.
        g_GameData = std::make_shared<Json>(Json::parse(R"({"BaseInfo": {"Level": 12, "RoleName": "Lưu Bị"}})"));
        g_Self = createSelfRole();
        g_Self->setName("Lưu Bị");
        // The battle host made the event manager and frees it.
        if (!g_GameEventMgr) g_GameEventMgr = createGameEventMgr();
        main = engine::make<kqMainScene>();
        g_MainScene = main;
        director()->replaceScene(main.get());
        director()->stepFrame();
        auto* bubble = new RecordingBubble();
        // Holds a reference while the bubble goes through its two init calls; the destructor gives
        // the bubble back through releaseBubble.
        engine::RefPtr<kqBubble> hold(bubble);
        bubble->initBase();
        bubble->init();
        g_Bubble = bubble;
        kqCombatTreasures::setControllers(&viewer, &enemy);
    }
    // The battle is finished first, while the scene and the treasures it uses still exist. The
    // treasures are members, so their pointers are withdrawn before they go, and so are the
    // listeners that capture this.
    ~CombatScreenPartsTest() override {
        if (g_CombatSystem) g_CombatSystem->finish();
        kqCombatTreasures::setControllers(nullptr, nullptr);
        kqGameEventMgr::unregisterAllEvents(this);
        kqBubble::releaseBubble(g_Bubble);
        main->free();
        g_MainScene.reset();
    }

    kqCombatWnd* screen() const { return main->getWnd<kqCombatWnd>(kqWnd::Combat); }
    // The cast holds because the constructor puts a RecordingBubble into g_Bubble.
    std::vector<std::string>& bubbles() { return static_cast<RecordingBubble*>(g_Bubble)->infos; }

    // A local battle on the screen, its controls shown; stepped into the fight.
    static Json defaultBattle() { return battletest::fiveAgainstFive({.hp = 5000, .attack = 100, .defend = 60}, 99); }
    // The record carries whatever else the battle should know, such as a campaign level's ids, and
    // the battle itself is stored in it under BattleInfo. With the defaults it is a plain local
    // battle of five against five.
    kqCombatWnd* start(Json info = defaultBattle(), Json record = Json::object()) {
        data().combatTalkId = 0;
        data().combatSceneId = 1;
        g_CombatSystem->lastTime = -1;
        record["BattleInfo"] = info;
        EXPECT_TRUE(g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, record));
        // With automatic battle off, full heroes and the other side's energy balls wait for a tap,
        // which is what the tests want to make themselves.
        g_CombatSystem->setAutoCombat(false);
        kqCombatWnd* wnd = screen();
        EXPECT_NE(wnd, nullptr);
        return wnd;
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) director()->stepFrame();
    }
    // Until the controls show and the fight runs.
    void untilFighting() {
        // Waits for the fight and for the screen's round at once, for at most 1800 frames, so a
        // battle that never gets going fails below instead of hanging.
        for (int k = 0; k < 30 * 60 && !(g_CombatSystem->isFightSubStateFight() && screen()->roundStarted()); ++k)
            director()->stepFrame();
        ASSERT_TRUE(g_CombatSystem->isFightSubStateFight());
        ASSERT_TRUE(screen()->roundStarted());
    }
    void watch(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // Copied into a string that the callback captures by value, because the callback lives
            // on after the loop. The names land in events in the order they are sent.
            std::string n = name;
            g_GameEventMgr->registerEvent(this, [this, n] { events.push_back(n); }, n);
        }
    }

    engine::RefPtr<kqMainScene> main;
    FakeTreasure viewer, enemy;
    std::vector<std::string> events;
};

TEST_F(CombatScreenPartsTest, ThePortraitsShowTheViewersHeroesAndATapCastsAFullHerosBigSkill) {
    kqCombatWnd* wnd = start();
    const std::vector<kqHero*> own = g_CombatSystem->getHeros(ForceType::Left);
    ASSERT_EQ(own.size(), 5u);
    for (size_t k = 0; k < own.size(); ++k) EXPECT_EQ(wnd->heroUIs()[k]->getHero(), own[k]);
    // Centred: the first and the last portrait stand as far from the panel's edges.
    const float width = wnd->heroUIs()[0]->getContentSize().width;
    // The left gap is the first portrait's x. The right gap is the panel's width less the last
    // portrait's x and its own width, as the x is a portrait's left edge.
    EXPECT_NEAR(wnd->heroUIs()[0]->getPositionX(),
                wnd->layerHeroUI()->getContentSize().width - wnd->heroUIs()[4]->getPositionX() - width, 0.5);
    untilFighting();
    kqCombatHeroUI* ui = wnd->heroUIs()[0];
    kqFighter* hero = fighterOf(ui->getHero());
    // The energy is emptied and then filled by hand, with one frame after each for the portrait to
    // follow, so the glow is seen both off and on.
    hero->setMp(0);
    frames(1);
    EXPECT_FALSE(ui->glowShown());
    hero->setMp(hero->state().maxMp());
    frames(1);
    ASSERT_TRUE(ui->canTouch());
    EXPECT_TRUE(ui->glowShown());
    EXPECT_FALSE(ui->fingerShown());
    // A silenced hero may not be tapped.
    hero->holdFlag(kqFighterFlag::Chenmo);
    EXPECT_FALSE(ui->canTouch());
    hero->releaseFlag(kqFighterFlag::Chenmo);
    // A hero the tutorial marked: the finger shows, and the tap resumes the paused battle.
    hero->pointMpFinger();
    frames(1);
    EXPECT_TRUE(ui->fingerShown());
    // Paused by hand, so that the check for a running battle after the tap has something to prove.
    g_CombatSystem->pause();
    h.tapNode(ui->btnHead());
    // The cast empties the energy and takes the finger away within the tap itself; no frame is
    // stepped in between.
    EXPECT_EQ(hero->state().mp(), 0);
    EXPECT_FALSE(hero->hasMpFinger());
    EXPECT_FALSE(g_CombatSystem->isPaused());
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, TheSpeedButtonIsRefusedBelowLevelSixElseCyclesAndAHiddenScreenIsBackAtOne) {
    kqCombatWnd* wnd = start();
    (*g_GameData)["BaseInfo"]["Level"] = 5;
    wnd->onSpeed();
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(bubbles()[0], getStringTable(500136));
    EXPECT_DOUBLE_EQ(director()->getStepRate(), 1);
    (*g_GameData)["BaseInfo"]["Level"] = 6;
    // From 1 the button goes to 1.3, 1.6 and back to 1. The fourth press leaves it at 1.3, so
    // hiding the screen has a speed to undo.
    for (double next : {1.3, 1.6, 1.0, 1.3}) {
        wnd->onSpeed();
        EXPECT_DOUBLE_EQ(director()->getStepRate(), next);
    }
    wnd->hide();
    EXPECT_DOUBLE_EQ(director()->getStepRate(), 1);
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, AnEnergyBallOfZeroIsRefusedAndOthersGatherAsTheirSideAndTheBattleAllow) {
    kqCombatWnd* wnd = start();
    untilFighting();
    wnd->spawnEnergyBall(ForceType::Left, {300, 300}, 0);
    EXPECT_TRUE(h.logged("warning: energy is zero"));
    EXPECT_TRUE(wnd->energyBalls().empty());

    wnd->spawnEnergyBall(ForceType::Left, {300, 300}, 30);
    wnd->spawnEnergyBall(ForceType::Right, {800, 300}, 25);
    ASSERT_EQ(wnd->energyBalls().size(), 2u);
    // References of our own, because the screen drops a ball from its list once it is gathered and
    // the test still asks for its parent.
    engine::RefPtr<kqCombatEnergyBall> own = wnd->energyBalls()[0], other = wnd->energyBalls()[1];
    EXPECT_EQ(own->getParent(), wnd->layerScene().get());
    EXPECT_GT(own->getLocalZOrder(), kqCombatScene::kBubbleLayerZOrder);
    // The viewer's ball gathers by itself, once it has been on the field long enough; the other
    // side's waits for a tap outside automatic battle.
    frames(38);
    // Not yet after 38 frames, but within the next 8, so the wait ends between frame 38 and frame
    // 46.
    EXPECT_EQ(enemy.energy, 0);
    frames(8);
    // A ball's energy goes to the treasure of the side opposite the one it was spawned for: the
    // left ball fills enemy, the right one fills viewer.
    EXPECT_EQ(enemy.energy, 30);
    EXPECT_EQ(viewer.energy, 0);
    frames(20);
    EXPECT_EQ(own->getParent(), nullptr);
    // The left ball has left both the stage and the list, while the right one, which nobody has
    // tapped, is still waiting.
    ASSERT_EQ(wnd->energyBalls().size(), 1u);
    // A paused battle's ball still takes a tap (the prologue pauses for it), but its clock
    // stands still until the battle goes on.
    g_CombatSystem->pause();
    frames(1);
    h.tapNode(other->btnBall());
    // The tap is taken during the pause and marks the ball as gathering. The 60 frames after it
    // add nothing, and the first running frame pays out the 25.
    EXPECT_TRUE(other->state().isGathering());
    frames(60);
    EXPECT_EQ(viewer.energy, 0);
    g_CombatSystem->resume();
    frames(1);
    EXPECT_EQ(viewer.energy, 25);
    // At the battle's end every ball gives at once.
    wnd->spawnEnergyBall(ForceType::Right, {800, 300}, 10);
    wnd->gatherEnergyBallImmediate();
    // 25 from the tapped ball and 10 from this one, without a frame in between.
    EXPECT_EQ(viewer.energy, 35);
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, TheTreasureButtonRefusesWithoutATreasureAndAgainstAPlayerAndCastsWhenFull) {
    kqCombatWnd* wnd = start();
    untilFighting();
    EXPECT_FALSE(wnd->spriteLegendIcon()->isVisible());
    wnd->onLegendTouch();
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(bubbles()[0], getStringTable(500137));

    viewer.templateId = 1;
    // The new template is set behind the screen's back, so the screen has to be told to look
    // again.
    wnd->refreshLegend();
    EXPECT_TRUE(wnd->spriteLegendIcon()->isVisible());
    EXPECT_FLOAT_EQ(wnd->barLegendEnergy()->getPercentage(), 0);
    // The bar moves to a new value over 0.35 s.
    viewer.energy = 40;
    // 0.35 s is about 10.5 frames at 30 a second: after 5 the bar is on its way, after 15 it has
    // arrived.
    frames(5);
    EXPECT_GT(wnd->barLegendEnergy()->getPercentage(), 0);
    EXPECT_LT(wnd->barLegendEnergy()->getPercentage(), 40);
    frames(10);
    EXPECT_FLOAT_EQ(wnd->barLegendEnergy()->getPercentage(), 40);
    EXPECT_FALSE(wnd->legendIsCanTouch());
    EXPECT_FALSE(wnd->spriteLegendHalo()->isVisible());
    // A touch at 40 of 100 must not cast.
    wnd->onLegendTouch();
    EXPECT_EQ(viewer.casts, 0);

    viewer.energy = 100;
    frames(1);
    EXPECT_TRUE(wnd->legendIsCanTouch());
    EXPECT_TRUE(wnd->spriteLegendHalo()->isVisible());
    // The tap casts and empties the treasure, and the cast picture it brings up is gone within 20
    // frames.
    h.tapNode(wnd->btnLegend());
    EXPECT_EQ(viewer.casts, 1);
    EXPECT_TRUE(wnd->spriteLegendCast()->isVisible());
    frames(20);
    EXPECT_FALSE(wnd->spriteLegendCast()->isVisible());
    // Both treasures are asked to cast by themselves each running frame, none while paused.
    const int checks = enemy.autoChecks;
    // One question for each running frame, so three more here and none in the three paused frames
    // after.
    frames(3);
    EXPECT_EQ(enemy.autoChecks, checks + 3);
    g_CombatSystem->pause();
    frames(3);
    EXPECT_EQ(enemy.autoChecks, checks + 3);
    g_CombatSystem->resume();

    // The type is changed on the running battle, which is enough to make the screen treat it as a
    // fight against a player.
    g_CombatSystem->combatType = COMBAT_TYPE_ARENA;
    // The cast above emptied the treasure. Filled again, it can only be refused for the kind of
    // battle, not for want of energy.
    viewer.energy = 100;
    bubbles().clear();
    wnd->onLegendTouch();
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(bubbles()[0], g_CombatSystem->getPvPCombatTypeDesc() + getStringTable(500138));
    EXPECT_EQ(viewer.casts, 1);
    // Put back before the finish, so the battle ends as the kind it was started as.
    g_CombatSystem->combatType = COMBAT_TYPE_LOCALTEST;
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, FormationBadgesShowForASideWithAFormationAndALevel) {
    Json info = battletest::fiveAgainstFive({}, 5);
    info["SelfHeroList"]["FightSideList"][0]["FormationInfo"] = {{"FormationId", 2003}, {"FormationLevel", 2}};
    kqCombatWnd* wnd = start(info);
    // The right side's wave has formation 0.
    EXPECT_TRUE(wnd->showFormationEffect());
    EXPECT_TRUE(wnd->nodeFormation()[0]->isVisible());
    EXPECT_FALSE(wnd->nodeFormation()[1]->isVisible());
    frames(60);
    EXPECT_FALSE(wnd->nodeFormation()[0]->isVisible());
    // The formation id stays 2003 and only the level goes to 0, which shows that an id without a
    // level brings up no badge.
    info["SelfHeroList"]["FightSideList"][0]["FormationInfo"]["FormationLevel"] = 0;
    g_CombatSystem->finish();
    wnd = start(info);
    EXPECT_FALSE(wnd->showFormationEffect());
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, TheRoundAndWaveLabelsFollowTheBattle) {
    kqCombatWnd* wnd = start();
    EXPECT_EQ(wnd->lbWave()->getString(), "1/1");
    untilFighting();
    // Round 1 could be the label's starting text, so the test waits for round 2, for at most 1800
    // frames.
    for (int k = 0; k < 30 * 60 && g_CombatRound->getCurRound() < 2; ++k) director()->stepFrame();
    // One more frame, so that the label has caught up with the round.
    frames(1);
    EXPECT_EQ(wnd->lbRound()->getString(), std::to_string(g_CombatRound->getCurRound()) + "/30");
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, ThePanelsSlideInWhenTheControlsFirstShow) {
    kqCombatWnd* wnd = start();
    EXPECT_FALSE(wnd->popPanelOver());
    untilFighting();
    // The frame the controls came up in: the panels are on their way.
    EXPECT_FALSE(wnd->popPanelOver());
    // The slide is over within 12 frames of the controls coming up.
    frames(12);
    EXPECT_TRUE(wnd->popPanelOver());
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, TheBossPanelFollowsTheBattlesBossAndTheWarningWaitsForABossLevel) {
    // In the prologue the boss is Lu Bu; here he stands on the right side.
    g_Self->setName("");
    const battletest::HeroValues v{};
    // One hero a side, with the boss on the right at place 2, so the panel has to find him by his
    // template and not by being first.
    Json info = battletest::battleInfo(battletest::side({battletest::wave({battletest::hero(battletest::kZhaoyun, 1, v)})}),
                                       battletest::side({battletest::wave({battletest::hero(battletest::kLvbu, 2, v)})}));
    kqCombatWnd* wnd = start(info);
    wnd->refreshBoss();
    kqFighter* boss = fighterOf(g_CombatSystem->getHeroByTemplateId(ForceType::Right, kqCombatData::kqLvbuBossTemplate));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(wnd->lbBossName()->getString(), boss->getHeroName());
    // Half of the full health should read as 50; the tolerance of 1 allows for a maximum that does
    // not halve evenly.
    boss->setHp(boss->state().maxHp() / 2);
    frames(1);
    EXPECT_NEAR(wnd->barBossHp()->getPercentage(), 50, 1);
    // This is no boss level, so the call must leave the warning hidden although a boss stands on
    // the field.
    wnd->showBossWarning();
    EXPECT_FALSE(wnd->spriteBossWarning()->isVisible());
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, ThePauseWindowHoldsTheBattleAndItsExitLeavesIt) {
    kqCombatWnd* wnd = start();
    untilFighting();
    ASSERT_TRUE(wnd->layerPause()->isVisible());
    h.tapNode(wnd->btnPause());
    auto* pause = main->getWnd<kqCombatPauseWnd>(kqWnd::CombatPause);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isShow());
    EXPECT_TRUE(g_CombatSystem->isPaused());
    h.tapNode(pause->btnContinue());
    EXPECT_FALSE(pause->isShow());
    EXPECT_FALSE(g_CombatSystem->isPaused());
    // The same window is opened a second time, now to leave: the exit closes both windows and must
    // not leave the battle system paused.
    wnd->onPause();
    h.tapNode(pause->btnExit());
    EXPECT_FALSE(pause->isShow());
    EXPECT_FALSE(wnd->isShow());
    EXPECT_FALSE(g_CombatSystem->isPaused());
    // The pause button can be taken away.
    wnd = start();
    wnd->showUI();
    wnd->hidePause();
    EXPECT_FALSE(wnd->layerPause()->isVisible());
    // Hiding and showing the controls again must not bring the pause button back once it was taken
    // away.
    wnd->hideUI();
    wnd->showUI();
    EXPECT_FALSE(wnd->layerPause()->isVisible());
    g_CombatSystem->finish();
}

TEST_F(CombatScreenPartsTest, TheWinWindowShowsTheGradeAndAwardsAndSendsItsEventsOnceAndNoneForAReplaysReturn) {
    watch({kqGameEvent::Event_BalanceOver_Win, kqGameEvent::Event_ArenaBattleEnd, kqGameEvent::Event_BalanceOver_WndClose,
           kqGameEvent::Event_Update_Bag});
    main->getOrMakeWnd(kqWnd::Embattle);
    struct Case {
        int type;
        bool next;
        std::vector<std::string> sent;
    };
    const std::string win = kqGameEvent::Event_BalanceOver_Win, mine = kqGameEvent::Event_ArenaBattleEnd,
                      close = kqGameEvent::Event_BalanceOver_WndClose, bag = kqGameEvent::Event_Update_Bag;
    // A replay sends no win event. Its return sends just the closing and the bag update, while its
    // next also sends the event handed to the window. After a local battle both buttons send all
    // four, in this order.
    const Case cases[] = {
        {COMBAT_TYPE_LOCALTEST, false, {win, mine, close, bag}},
        {COMBAT_TYPE_LOCALTEST, true, {win, mine, close, bag}},
        {COMBAT_TYPE_ARENARECORD, false, {close, bag}},
        {COMBAT_TYPE_ARENARECORD, true, {mine, close, bag}},
    };
    for (const Case& c : cases) {
        kqCombatWnd* wnd = start();
        // Changed after the start, so each case runs the same local battle and differs only in the
        // type the result window sees.
        g_CombatSystem->combatType = c.type;
        // The result of 2 becomes two stars. Of the three rewards one is shown: the text entry is
        // not a list, and the last has a count of 0.
        kqWnd::showBalance(*main, kqBattleOutcome::fromAnswer(Json{
                                      {"Result", 2}, {"RewardData", Json::parse(R"([[1, -1, 200], "bad", [3, 0]])")}}));
        auto* result = main->getWnd<kqBalanceWinWnd>(kqWnd::BalanceWin);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->isShow());
        EXPECT_EQ(result->shownStars(), 2);
        EXPECT_EQ(result->shownAwards(), 1);
        // Shown again with an event of the caller's own, which the buttons are then expected to
        // send along with the window's.
        kqWnd::showBalanceWin(*main, kqBattleOutcome{2}, std::string(mine));
        // Cleared just before the tap, so that what opening the window may have sent is not
        // compared.
        events.clear();
        h.tapNode(c.next ? result->btnNext() : result->btnReturn());
        EXPECT_EQ(events, c.sent) << c.type << " " << c.next;
        EXPECT_FALSE(result->isShow());
        EXPECT_FALSE(wnd->isShow());
        events.clear();
        // Both buttons once more on the closed window: its events were sent by the tap and must
        // not be sent a second time.
        result->onReturn();
        result->onNext();
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(CombatScreenPartsTest, TheLoseWindowGoesBackWithItsEventsAndOffersNoRetryOutsideTheCampaign) {
    watch({kqGameEvent::Event_BalanceOver_Lose, kqGameEvent::Event_BalanceOver_WndClose});
    main->getOrMakeWnd(kqWnd::Embattle);
    kqCombatWnd* wnd = start();
    kqWnd::showBalance(*main, kqBattleOutcome{0});
    auto* result = main->getWnd<kqBalanceLoseWnd>(kqWnd::BalanceLose);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isShow());
    EXPECT_FALSE(result->btnRetry()->isVisible());
    // Going to the heroes also leaves the battle: the lose and closing events are sent in that
    // order, the battle screen hides and the hero window opens.
    h.tapNode(result->btnHeroes());
    EXPECT_EQ(events, (std::vector<std::string>{kqGameEvent::Event_BalanceOver_Lose, kqGameEvent::Event_BalanceOver_WndClose}));
    EXPECT_FALSE(wnd->isShow());
    const kqBaseWnd* heroes = main->getWnd(kqWnd::Hero);
    ASSERT_NE(heroes, nullptr);
    EXPECT_TRUE(heroes->isShow());
}

TEST_F(CombatScreenPartsTest, AfterACampaignLevelRetryAndNextOpenTheLevelsDialog) {
    const Json level = {{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10001}};
    // The level's ids travel in the battle's record, and with them the lose window offers the
    // retry it hid after a local battle.
    start(defaultBattle(), level);
    kqWnd::showBalance(*main, kqBattleOutcome{0});
    auto* lose = main->getWnd<kqBalanceLoseWnd>(kqWnd::BalanceLose);
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(lose->btnRetry()->isVisible());
    h.tapNode(lose->btnRetry());
    const kqBaseWnd* dialog = main->getWnd(kqWnd::Level);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShow());
    // Closed again, so that the last check can pass only if the win window's next button opens the
    // dialog anew.
    main->getWnd(kqWnd::Level)->hide();
    start(defaultBattle(), level);
    kqWnd::showBalance(*main, kqBattleOutcome{3});
    auto* win = main->getWnd<kqBalanceWinWnd>(kqWnd::BalanceWin);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->shownStars(), 3);
    h.tapNode(win->btnNext());
    EXPECT_TRUE(main->getWnd(kqWnd::Level)->isShow());
}

TEST_F(CombatScreenPartsTest, TheDamageStatisticsListEachSidesHeroesWithTheirDamage) {
    start();
    untilFighting();
    // 640 frames of fighting, long enough for damage to be dealt before the window is opened.
    frames(32 * 20);
    kqWnd::showDamageStat(*main);
    auto* stat = main->getWnd<kqDamageStatWnd>(kqWnd::DamageStat);
    ASSERT_NE(stat, nullptr);
    EXPECT_TRUE(stat->isShow());
    double total = 0;
    for (size_t column = 0; column < 2; ++column) {
        // Columns count from 0 and sides from 1, so column 0 lists side 1 and column 1 lists side
        // 2.
        const std::vector<kqHero*> heroes = g_CombatSystem->getHeros(static_cast<int>(column) + 1);
        // Stops the test on a mismatch, because the loop below indexes the rows by the heroes'
        // count.
        ASSERT_EQ(stat->rows()[column].size(), heroes.size());
        for (size_t k = 0; k < heroes.size(); ++k) {
            EXPECT_EQ(stat->rows()[column][k].damage, fighterOf(heroes[k])->getDamageStat());
            EXPECT_EQ(stat->rows()[column][k].name, fighterOf(heroes[k])->getHeroName());
            total += fighterOf(heroes[k])->getDamageStat();
        }
        EXPECT_TRUE(stat->nodeRows()[column][0]->isVisible());
    }
    // Without this, rows and heroes that all stood at 0 would agree and prove nothing.
    EXPECT_GT(total, 0);
    g_CombatSystem->finish();
}

// The heroes' pictures are larger than a row: each stands in its row's head place, as tall as the
// row, so that it covers neither the name beside it nor the row above or below.
TEST_F(CombatScreenPartsTest, EachHerosPictureInTheDamageStatisticsStaysInItsRow) {
    start();
    untilFighting();
    frames(32 * 5);
    kqWnd::showDamageStat(*main);
    auto* stat = main->getWnd<kqDamageStatWnd>(kqWnd::DamageStat);
    ASSERT_NE(stat, nullptr);
    int pictures = 0;
    for (size_t column = 0; column < 2; ++column)
        for (engine::Node* row : stat->nodeRows()[column]) {
            // Rows without a hero are hidden and have no picture to measure.
            if (!row->isVisible()) continue;
            const engine::Rect place = row->getWorldBoundingBox();
            // Both boxes are in world coordinates, so they can be compared although the picture is
            // a child of the row; half a unit is allowed for rounding.
            const engine::Rect picture = row->getChildByTag(1)->getWorldBoundingBox();
            EXPECT_LE(picture.size.height, place.size.height + 0.5f) << column;
            EXPECT_GE(picture.minY(), place.minY() - 0.5f) << column;
            EXPECT_LE(picture.maxY(), place.maxY() + 0.5f) << column;
            ++pictures;
        }
    // Guards the loop above, which would pass without a single check if no row were visible.
    EXPECT_GE(pictures, 2);
    // Draws the frame and checks the window's texts within the screen's size; every fault found
    // becomes a failure of its own, so one run lists them all.
    for (const std::string& fault : e2etest::layoutFaults(h.draw(), stat, engine::Director::getInstance()->getWinSize()))
        ADD_FAILURE() << fault;
    g_CombatSystem->finish();
}

}  // namespace
