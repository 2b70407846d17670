// The dark layer under a big skill's caster with its timers (the rule alone, as a fight no
// screen watches has it) and the screen's layer that watches it, and the battle preloader's
// tasks and pace.
#include "game/gamecore/battle/kqDarkNode.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatPreLoad.hpp"
#include "game/gamecore/battleview/kqDarkLayers.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/battleview/DarkLayerTestSupport.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"
#include "game/gamecore/battleview/kqCombatPreLoadView.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"

namespace {

// A battle system that records the heroes it resumes.
class ResumeRecorder : public combattest::TestCombatSystem {
public:
    // Notes the hero in place of the base class's work, so a test can tell which hero was resumed,
    // how often and in what order.
    void resumeExclude(kqHero* caster) override { resumed.push_back(caster); }
    std::vector<kqHero*> resumed;
};

// Swaps the fixture's battle system for the recorder and gives each test its own dark node. A test
// that does not call kqDarkLayers::watch runs the rule without the screen's layer.
class DarkNodeTest : public effecttest::EffectTest {
protected:
    DarkNodeTest() {
        recorder = new ResumeRecorder();
        // The heroes are taken over before the old system is deleted. Afterwards the global and
        // the fixture's own pointer must both name the recorder, or the helpers and the game code
        // would work on different systems.
        recorder->heroes = system->heroes;
        delete g_CombatSystem;
        g_CombatSystem = system = recorder;
        dark = kqDarkNode::create();
    }
    ~DarkNodeTest() override { dark->free(); }
    // Adds a hero whose initial and current order are both z. A test can then see the caster
    // raised to ZORDER_TOP and later put back to exactly z.
    kqHero* caster(int side, int cell, int z) {
        kqHero* hero = addHero(side, cell);
        hero->setInitZOrder(z);
        hero->setLocalZOrder(z);
        return hero;
    }
    ResumeRecorder* recorder = nullptr;
    kqDarkNode* dark = nullptr;
};

TEST_F(DarkNodeTest, TheFirstShowingFadesInAndTheNextCasterTakesTheLayerAtOnce) {
    kqHero* first = caster(ForceType::Left, 1, 11);
    kqHero* second = caster(ForceType::Right, 2, 12);
    // Has to come before the first showing, as the layer looked up below belongs to the watching
    // side.
    kqDarkLayers::watch(*dark);
    dark->showDarkNode(first);
    engine::Node* layer = darktest::layerUnder(figureOf(first), darktest::kHeroLayer);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(dark->isDarking());
    EXPECT_EQ(layer->getLocalZOrder(), ZORDER_BOTTOM);
    EXPECT_EQ(first->getLocalZOrder(), ZORDER_TOP);
    // The first showing starts fully transparent and reaches its full darkness within a tenth of a
    // second of actions.
    EXPECT_EQ(layer->getOpacity(), 0);
    runActions(0.1);
    EXPECT_EQ(layer->getOpacity(), kqDarkNode::kDarkOpacity);

    // No hide comes in between: the same layer node moves from the first figure to the second and
    // keeps its opacity, with no new fade.
    dark->showDarkNode(second);
    EXPECT_EQ(layer->getParent(), figureOf(second));
    EXPECT_EQ(darktest::layerUnder(figureOf(first), darktest::kHeroLayer), nullptr);
    EXPECT_EQ(layer->getOpacity(), kqDarkNode::kDarkOpacity);
    EXPECT_EQ(first->getLocalZOrder(), 11) << "the first caster gets its order back";
    EXPECT_EQ(second->getLocalZOrder(), ZORDER_TOP);

    // Every way the rule takes the layer away takes the picture away, and freeing the rule too.
    dark->checkHide();
    EXPECT_EQ(layer->getParent(), nullptr);
    dark->showDarkNode(first);
    EXPECT_EQ(layer->getParent(), figureOf(first));
    EXPECT_EQ(layer->getOpacity(), kqDarkNode::kDarkOpacity) << "dark at once from its second showing";
    dark->resetSection();
    EXPECT_EQ(layer->getParent(), nullptr);
    dark->showDarkNode(second);
    ASSERT_EQ(layer->getParent(), figureOf(second));
    // Holds a reference of its own, so the layer can still be asked for its parent after the rule
    // that showed it has been freed.
    const engine::RefPtr<engine::Node> kept(layer);
    dark->free();
    // The fixture's destructor frees whatever dark points to, so a fresh node takes the place of
    // the freed one.
    dark = kqDarkNode::create();
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(darktest::layerUnder(figureOf(second), darktest::kHeroLayer), nullptr);
}

TEST_F(DarkNodeTest, HidingForAnotherHeroResumesAndReordersItButLeavesTheStageDim) {
    kqHero* castingHero = caster(ForceType::Left, 1, 11);
    kqHero* other = caster(ForceType::Left, 2, 12);
    dark->showDarkNode(castingHero);
    // Raised by hand, so that the return to 12 below can be seen to come from the hide.
    other->setLocalZOrder(ZORDER_TOP);
    dark->hideDarkNode(other);
    EXPECT_TRUE(dark->isDarking());
    EXPECT_EQ(other->getLocalZOrder(), 12);
    ASSERT_EQ(recorder->resumed.size(), 1u);
    EXPECT_EQ(recorder->resumed[0], other);

    // Hiding for the caster itself is what ends the darkness: the caster is forgotten and gets
    // back its order of 11.
    dark->hideDarkNode(castingHero);
    EXPECT_FALSE(dark->isDarking());
    EXPECT_EQ(dark->getHero(), nullptr);
    EXPECT_EQ(castingHero->getLocalZOrder(), 11);
}

TEST_F(DarkNodeTest, AForgottenHideComesAfterOneAndAHalfSecondsOrThreeAndAHalfWhileTheTreasureCasts) {
    struct Case {
        bool treasureCasting;
        double goneAfter;
    };
    // The two passes share one dark node, so the second also shows that a timed-out showing leaves
    // nothing behind that shortens the next.
    for (const Case& c : {Case{false, kqDarkNode::kHideAfter}, Case{true, kqDarkNode::kForceHideAfter}}) {
        kqHero* hero = caster(ForceType::Left, 1, 11);
        dark->setTreasureCastingTest([&] { return c.treasureCasting; });
        dark->showDarkNode(hero);
        double t = 0;
        // The bound of ten seconds ends the loop even if the darkness never goes, and the
        // comparison below then fails.
        while (dark->isDarking() && t < 10) {
            dark->update(0.05);
            t += 0.05;
        }
        // Time moves in steps of 0.05, so the hide may come up to one step late: a limit of 1.5
        // seconds is noticed at 1.5 or 1.55. The extra 0.001 covers the rounding of the summed
        // steps.
        EXPECT_NEAR(t, c.goneAfter, 0.051) << c.treasureCasting;
        EXPECT_EQ(hero->getLocalZOrder(), 11);
        EXPECT_EQ(dark->getHero(), nullptr);
        EXPECT_FALSE(recorder->resumed.empty());
        // Emptied so that the next pass cannot meet its check with the hero resumed in this one.
        recorder->resumed.clear();
    }
}

TEST_F(DarkNodeTest, AResetSectionForgetsTheCasterWithoutResumingIt) {
    kqHero* hero = caster(ForceType::Left, 1, 11);
    dark->showDarkNode(hero);
    dark->resetSection();
    EXPECT_FALSE(dark->isDarking());
    EXPECT_EQ(dark->getHero(), nullptr);
    EXPECT_TRUE(recorder->resumed.empty());
    // Five seconds in one step is longer than both hide delays, so a timer still running would
    // resume the hero here.
    dark->update(5);  // nothing remembered: no timer runs
    EXPECT_TRUE(recorder->resumed.empty());
}

// ---- Preloader ----------------------------------------------------------------------------------

class CombatPreLoadTest : public effecttest::EffectTest {
protected:
    CombatPreLoadTest() { preload.reset(kqCombatPreLoad::create()); }
    // Steps engine frames until the game clock has moved on by the given seconds. The preloader is
    // handed a step of 0 each time, so its delays have to come from the clock and not from the
    // steps it is given.
    void advanceClock(double seconds) {
        const double until = os_timenow() + seconds;
        while (os_timenow() < until) {
            director()->stepFrame();
            preload->update(0);
        }
    }
    std::unique_ptr<kqCombatPreLoad> preload;
};

TEST_F(CombatPreLoadTest, TheSkillsSkeletalEffectsBecomeTasksThatLoadOneAtATime) {
    addEffect(801, effecttest::kSkeletonFx);
    addEffect(802, effecttest::kLayoutFx);  // a layout is no skeletal effect
    addEffect(803, "effect/spine/none/none");  // loads never
    kqSkillRecord& r = config->edit<kqSkillTable>().records[kPhysicSkill];
    // Four effect fields name three effects. 801 is named twice but gives one task, 802 gives none
    // as a layout, and 803 gives the second task, hence the two tasks expected below.
    r.flyEffectId = 801;
    r.hitEffectId = 802;
    r.targetEffectId = 803;
    r.riseEffectId = 801;
    kqHero* hero = addHero(ForceType::Left, 1);
    // The hero needs the skill before start, because the tasks are looked for right after it.
    hero->skillList.push_back(std::make_unique<combattest::TestSkill>(hero, kPhysicSkill));
    preload->start();
    ASSERT_EQ(preload->tasks().size(), 2u);
    EXPECT_EQ(preload->tasks()[0].json, std::string(effecttest::kSkeletonFx) + ".json");
    EXPECT_TRUE(preload->isWorking());
    preload->update(0);
    EXPECT_FALSE(preload->tasks()[0].loaded) << "the first load waits a quarter of a second";
    // Past the quarter of a second but short of what a second load would need, so the first task
    // is loaded and the second is still waiting.
    advanceClock(0.3);
    EXPECT_TRUE(preload->tasks()[0].loaded);
    EXPECT_TRUE(preloadedTexture(*preload, 0));
    EXPECT_FALSE(preload->tasks()[1].loaded);
    advanceClock(10);
    EXPECT_FALSE(preload->isWorking()) << "ten seconds end it, loaded or not";
    EXPECT_FALSE(preload->tasks()[1].loaded);

    // Starting again makes the tasks anew and not loaded. Half a second is longer than the first
    // wait, so a task would have loaded by then had stop not ended the work.
    preload->start();
    preload->stop();
    advanceClock(0.5);
    EXPECT_FALSE(preload->tasks()[0].loaded) << "a stopped preloader loads nothing";
}

}  // namespace
