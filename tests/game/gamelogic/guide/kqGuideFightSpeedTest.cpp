// The battle speed lesson over a real battle on the main scene's battle screen: offered by the
// manager in the fight, it pauses the battle under the finger on the speed button, and the tap
// resumes it one speed faster, stored as shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideFightSpeed.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"
#include "tests/game/gamelogic/guide/GuideBattleTestSupport.hpp"

namespace {

using battletest::Json;
using namespace ELevelMode;

// Runs the lesson against a live battle. The fixture owns the layout and lends it out through
// g_Layout, and a test calls fight() before it relies on the battle screen. Some tests let the
// guide manager offer its own lesson, others create one directly to look at a single decision.
class GuideFightSpeedTest : public guidebattletest::GuidedBattleTest {
protected:
    GuideFightSpeedTest() : GuidedBattleTest(7, "Lưu Bị") {
        // The unique_ptr owns the layout and g_Layout only borrows it, so the global must be
        // cleared before the fixture's members are destroyed.
        layout.reset(createLayout());
        g_Layout = layout.get();
        currentStage(10003);
        // Starts each test without a mark. A mark left over would end the lesson at its start.
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "fightspeed", "");
    }
    ~GuideFightSpeedTest() override {
        // The battle is finished while the layout is still reachable. The members go only after
        // this body has run, so the layout outlives both the battle and the global pointer to it.
        if (g_CombatSystem) g_CombatSystem->finish();
        g_Layout = nullptr;
    }

    void setLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    // The normal mode's current stage: every stage of force 1 before it won (and for a later
    // force, all fifteen of force 1 and those of that force before it).
    void currentStage(int levelId) {
        Json info = Json::object();
        for (int force = 1; force <= levelId / 10000; ++force) {
            // The id is split into force and stage: 10003 gives force 1 and 3 - 1 = 2 won stages,
            // 10001 and 10002. For 20002 force 1 is filled with all fifteen stages and force 2
            // with stage 1 only.
            const int last = force < levelId / 10000 ? 15 : levelId % 100 - 1;
            for (int stage = 1; stage <= last; ++stage)
                campaigntest::holdLevel(info, ELevelMode_Normal, force, force * 10000 + stage, 3);
        }
        (*g_GameData)["GameLevelInfo"] = info;
        // The records were swapped underneath the handler, so it is taken through its entry step
        // again. The table test below does this once per row on the same role.
        g_Self->kWarPathHandler->onAfterEnterGame();
    }

    kqCombatWnd* screen() const { return main->getWnd<kqCombatWnd>(kqWnd::Combat); }
    kqGuideWnd* overlay() const { return main->getWnd<kqGuideWnd>(kqWnd::Guide); }
    bool overlayShown() const { return overlay() && overlay()->isShow(); }

    // A local battle on the screen, stepped until it fights with its panels in place.
    void fight() {
        // The talk and scene ids are set before startBattle, as is the system's last time, so
        // nothing of an earlier battle carries over into this one.
        data().combatTalkId = 0;
        data().combatSceneId = 1;
        g_CombatSystem->lastTime = -1;
        // Hit points of 50000 against an attack of 10 keep both sides standing through the long
        // waits of these tests, while each hit still shows in the total.
        Json record = {{"BattleInfo", battletest::fiveAgainstFive({.hp = 50000, .attack = 10, .defend = 60}, 99)}};
        ASSERT_TRUE(g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, record));
        g_CombatSystem->setAutoCombat(false);
        // Steps until the fight phase and the round have both begun. The limit of 30 * 60 = 1800
        // frames turns a battle that never gets there into a failed assertion instead of an
        // endless loop.
        for (int k = 0; k < 30 * 60 && !(g_CombatSystem->isFightSubStateFight() && screen()->roundStarted()); ++k)
            director()->stepFrame();
        ASSERT_TRUE(screen()->roundStarted());
        // The panels slide in after the round has started, and the lesson's start test waits for
        // them, so a few more frames are played before the check.
        frames(12);
        ASSERT_TRUE(screen()->popPanelOver());
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) director()->stepFrame();
    }
    // The manager's tick, which comes at most every 0.2 s.
    void tick() {
        // Frames and manager updates alternate, enough of them that an update falls beyond the
        // manager's gap whatever was left of it when the call began.
        for (int frame = 0; frame < 8; ++frame) {
            director()->stepFrame();
            g_Guide->update(0);
        }
    }
    // Both sides' hit points added up.
    static double totalHp() {
        double sum = 0;
        // One figure for the whole field: equal readings mean that nobody was hurt in between, and
        // a lower one that the battle is moving.
        for (int side : {1, 2})
            for (const kqHero* hero : kqCombatCalls::heros(side)) sum += fighterOf(hero)->state().hp();
        return sum;
    }
    // The manager's own instance of the lesson, not one made by a test.
    kqGuideBase* lesson() const { return g_Guide->getGuideStep(GUIDE_STEP_FIGHT_SPEED); }
    std::optional<std::string> stored() const {
        return kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + "fightspeed");
    }

    std::unique_ptr<kqLayout> layout;
};

TEST_F(GuideFightSpeedTest, InTheFightTheBattlePausesOnTheSpeedButtonAndTheTapResumesItAt1Point3StoredAsShown) {
    fight();
    tick();
    // An assertion and not an expectation, as the rest of the test reads the overlay this lesson
    // opens.
    ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_FIGHT_SPEED) << "registered and offered out of sequence";
    EXPECT_TRUE(g_CombatSystem->isPaused());
    ASSERT_TRUE(overlayShown());
    // On this wide frame: 85 left of the speed layer and 110 above it.
    const engine::Vec2 layer = screen()->layerMuilt()->getPosition();
    EXPECT_EQ(overlay()->layerFinger()->getPosition(), (engine::Vec2{layer.x - 85, layer.y + 110}));
    EXPECT_EQ(overlay()->btnTouchFunc()->getContentSize(), (engine::Size{135, 100}));
    EXPECT_EQ(overlay()->lbDlgContent(overlay()->leftShow())->getString(), getStringTable(600011));
    // If the text were missing from the table, the comparison above would set an empty string
    // against an empty string and pass.
    EXPECT_FALSE(getStringTable(600011).empty());
    // The battle stands still under the finger until the tap.
    const double hp = totalHp();
    // Fifteen calls of eight frames each, 120 frames with the manager updating throughout: neither
    // the passing of time nor the manager itself may lift the pause or move the hit points.
    for (int k = 0; k < 15; ++k) tick();
    EXPECT_TRUE(g_CombatSystem->isPaused());
    EXPECT_EQ(totalHp(), hp);
    EXPECT_EQ(stored().value_or(""), "");
    h.tapNode(overlay()->btnTouchFunc());
    frames(1);
    EXPECT_FALSE(g_CombatSystem->isPaused());
    EXPECT_DOUBLE_EQ(g_CombatSystem->getSpeed(), 1.3);
    EXPECT_DOUBLE_EQ(screen()->speed(), 1.3);
    EXPECT_EQ(stored(), "1");
    EXPECT_FALSE(overlayShown());
    tick();
    // The tap hides the overlay and resumes the battle at once, but the manager holds the lesson
    // as current until its next update finds it over.
    EXPECT_EQ(g_Guide->curGuideId(), 0) << "stopped at the next tick";
    EXPECT_TRUE(lesson()->isOver());
    // And the battle goes on.
    frames(90);
    EXPECT_LT(totalHp(), hp);
}

TEST_F(GuideFightSpeedTest, TheStartTestWaitsBelowLevel6AndMarksItselfOverPastItsLevelsSpeedOrStage) {
    // Two flags give three outcomes: neither set means the lesson keeps waiting, starts alone that
    // it may run, over alone that its moment has passed for good.
    struct Case {
        const char* what;
        int level;
        double speed;
        int stage;
        bool starts, over;
    };
    // The rows sit on both sides of each limit: levels 6 to 10 start, 5 waits and 11 is over;
    // stage 10014 still starts and 10015 doesn't; any speed above 1 in the table ends it.
    const Case cases[] = {
        {"level 5", 5, 1, 10003, false, false},        {"level 6", 6, 1, 10003, true, false},
        {"level 10", 10, 1, 10003, true, false},       {"level 11", 11, 1, 10003, false, true},
        {"a battle at 1.3", 7, 1.3, 10003, false, true}, {"a battle at 1.6", 7, 1.6, 10003, false, true},
        {"stage 10014 current", 7, 1, 10014, true, false}, {"stage 10015 current", 7, 1, 10015, false, true},
        {"a later force", 7, 1, 20002, false, true},
    };
    fight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevel(c.level);
        currentStage(c.stage);
        g_CombatSystem->setSpeed(c.speed);
        // A new lesson for each row, because one that has found its moment stays ready and would
        // carry that answer into the next row.
        auto guide = kqGuideBase::create<kqGuideFightSpeed>();
        // Asked before isOver() on purpose: it is the start test that marks the lesson over.
        EXPECT_EQ(guide->isCanExec(), c.starts);
        EXPECT_EQ(guide->isOver(), c.over);
    }
    g_CombatSystem->setSpeed(1);
}

TEST_F(GuideFightSpeedTest, OutsideTheFightItWaitsAndOnceTheMomentWasFoundItStaysReady) {
    auto guide = kqGuideBase::create<kqGuideFightSpeed>();
    EXPECT_FALSE(guide->isCanExec()) << "no battle screen";
    // The battle is set up by hand here, since fight() would run past the ready phase that this
    // test wants to look at.
    data().combatTalkId = 0;
    data().combatSceneId = 1;
    g_CombatSystem->lastTime = -1;
    Json record = {{"BattleInfo", battletest::fiveAgainstFive({.hp = 50000, .attack = 10, .defend = 60}, 99)}};
    ASSERT_TRUE(g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, record));
    EXPECT_FALSE(guide->isCanExec()) << "the ready phase, the panels not in";
    EXPECT_FALSE(guide->isOver());
    for (int k = 0; k < 30 * 60 && !screen()->popPanelOver(); ++k) director()->stepFrame();
    ASSERT_TRUE(screen()->popPanelOver());
    EXPECT_EQ(kqCombatCalls::combatStateId(), CombatState_Fight);
    EXPECT_TRUE(guide->isCanExec());
    // Gone from view (a talk hides the controls): the moment found stays found.
    screen()->hideUI();
    EXPECT_TRUE(guide->isCanExec());
    EXPECT_FALSE(guide->isOver());
}

TEST_F(GuideFightSpeedTest, AStoredMarkEndsItAtItsStartWithNothingShownAndTheBattleRunning) {
    // The second mark shows that it needn't be "1" to count as taught. Both end up as "1" after
    // start().
    for (const char* mark : {"1", "x"}) {
        SCOPED_TRACE(mark);
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "fightspeed", mark);
        auto guide = kqGuideBase::create<kqGuideFightSpeed>();
        guide->start();
        EXPECT_TRUE(guide->isOver());
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(stored(), "1");
    }
    // The mark is still "1" from the loop. With a battle running, the start test passes all the
    // same, and start() is what reads the mark and ends the lesson without pausing.
    fight();
    auto guide = kqGuideBase::create<kqGuideFightSpeed>();
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    EXPECT_TRUE(guide->isOver());
    EXPECT_FALSE(g_CombatSystem->isPaused());
    EXPECT_FALSE(overlayShown());
}

TEST_F(GuideFightSpeedTest, TheFingerStandsLeftOfTheSpeedLayerByHowTheFrameFitsTheDesign) {
    struct Case {
        double width, height;
        bool ratio4_3;
        float left;
    };
    // The finger's distance follows the frame's shape, not its size: 1024 by 768 and 2048 by 1536
    // both give 60, while at a height of 640 a width of 960 gives 155 and 1136 gives 85.
    const Case cases[] = {{960, 640, false, 155}, {1024, 768, true, 60}, {1136, 640, false, 85}, {2048, 1536, true, 60}};
    fight();
    const engine::Vec2 layer = screen()->layerMuilt()->getPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Only the layout's numbers are changed. The battle screen isn't laid out again, so the
        // layer's position read before the loop holds for every row.
        layout->FRAME_WIDTH = c.width;
        layout->FRAME_HEIGHT = c.height;
        layout->bWHRatio4_3 = c.ratio4_3;
        auto guide = kqGuideBase::create<kqGuideFightSpeed>();
        ASSERT_TRUE(guide->isCanExec());
        guide->start();
        ASSERT_TRUE(overlayShown());
        EXPECT_EQ(overlay()->layerFinger()->getPosition(), (engine::Vec2{layer.x - c.left, layer.y + 110}));
        guide->stop();
        // The lesson paused the battle at its start and no tap came to resume it, so it is set
        // running again for the next row.
        g_CombatSystem->resume();
    }
}

}  // namespace
