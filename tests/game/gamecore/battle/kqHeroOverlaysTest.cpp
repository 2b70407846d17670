// The hero's overlays: the HP bar's 2 s after each change, the count-down and the shadow.
#include "game/gamecore/battle/kqHeroParts.hpp"

#include <gtest/gtest.h>

#include "engine/Action.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battle/kqHeroStates.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

// Checks what the screen shows for a hero against what happens to it in the fight. The tests
// change the fighter or its buffs and then look at the parts reached through kqHeroView::of: three
// buff layers (head, front, ground), the HP and shield bars, the count-down label, the shadow and
// the whole figure. Some parts follow only when their update or the view's frame is called, while
// tweens, fades and the bar's 2 s need runActions to pass time. A layer keeps a visual only while
// its buff is on the hero, so most tests first put real buffs on with carry.
class HeroOverlaysTest : public combattest::CombatFormulaTest {
protected:
    HeroOverlaysTest() { config->put<kqBuffTable>(); }
    // Runs before the base fixture is torn down, so the buffs are cleared while what the fixture
    // holds is still there, and none is left in the global buff system for the next test.
    ~HeroOverlaysTest() override { g_BuffSystem->clear(); }
    // A buff of a kind that shows no visual by itself, put on the hero.
    void carry(kqHero* hero, int buffId) {
        kqBuffRecord& r = config->edit<kqBuffTable>().records[buffId];
        r.id = buffId;
        r.buffType = BUFF_TYPE_PROPERTY_HIT;
        r.param1 = r.param2 = 0;
        // Long enough that a buff ends here only when a test removes it.
        r.round = 99;
        r.replaceadd = BUFF_ADD;
        // A failed ASSERT leaves only this helper; the calling test goes on without the buff.
        ASSERT_TRUE(g_BuffSystem->createBuff(nullptr, hero, buffId));
    }
};

TEST_F(HeroOverlaysTest, TheOlderVisualComesBackWhenTheNewerEndsIfItsBuffLives) {
    kqHero* hero = addHero(ForceType::Left, 1);
    kqHeroBuff& head = kqHeroView::of(hero)->buffHead;
    // All three buffs are on the hero before anything is shown, so what comes back later depends
    // on the layer's memory alone.
    for (int id : {101, 102, 103}) carry(hero, id);
    head.showBuffEffect(101, "xuanyun");
    ASSERT_TRUE(head.skeleton) << "loaded from effect/spine/buff/xuanyun/xuanyun.json";
    EXPECT_EQ(head.curJsonFile, "effect/spine/buff/xuanyun/xuanyun.json");
    head.showBuffEffect(102, "hunmi");
    head.showBuffEffect(103, "mabi");
    g_BuffSystem->removeBuff(hero, 103);
    // Removing the buff does not touch the layer by itself. Its next update finds 103 gone and
    // brings back 102, which was showing before it and is still carried.
    head.update(0);
    EXPECT_EQ(head.getBuffId(), 102);
    EXPECT_EQ(head.getSequenceName(), "hunmi");
    EXPECT_EQ(head.curJsonFile, "effect/spine/buff/hunmi/hunmi.json");
    g_BuffSystem->removeBuff(hero, 102);
    head.update(0);
    // Buff 101 is still on the hero here, but the layer remembers one older visual and no more.
    EXPECT_FALSE(head.isShowing()) << "one level only: the first never comes back";

    // Two at one place, the older gone first: the newer's end hides the node.
    kqHeroBuff& front = kqHeroView::of(hero)->buffFront;
    front.showBuffEffect(101, "tiejia");
    carry(hero, 104);
    front.showBuffEffect(104, "sb_xwpf_2");
    // The older buff ends while the newer one covers it, so nothing changes on screen. When 104
    // goes too, the remembered visual has no buff left and cannot come back.
    g_BuffSystem->removeBuff(hero, 101);
    front.update(0);
    EXPECT_EQ(front.getBuffId(), 104);
    g_BuffSystem->removeBuff(hero, 104);
    front.update(0);
    EXPECT_FALSE(front.isShowing());
}

TEST_F(HeroOverlaysTest, AVisualFadesInAndTheSameOneShownAgainRestartsNothing) {
    kqHero* hero = addHero(ForceType::Left, 1);
    carry(hero, 101);
    carry(hero, 203);
    kqHeroBuff& front = kqHeroView::of(hero)->buffFront;
    front.showBuffEffect(101, "tiejia");
    ASSERT_TRUE(front.skeleton);
    // Kept only to compare identities: a reload would put another object into the layer.
    engine::SkeletonAnimation* loaded = front.skeleton.get();
    EXPECT_FALSE(loaded->isVisible());
    front.update(0.1);
    EXPECT_FALSE(loaded->isVisible()) << "shown only after more than 0.1 s";
    // The wait adds up over the updates: 0.1 s is not enough yet, 0.11 s is.
    front.update(0.01);
    EXPECT_TRUE(loaded->isVisible());
    front.showBuffEffect(101, "tiejia");
    EXPECT_TRUE(loaded->isVisible()) << "nothing restarted";
    // Another buff with the same look keeps the loaded skeleton; Zhoutai's guard shows later.
    front.showBuffEffect(203, "tiejia");
    // The new buff starts the wait again on the same skeleton, and a longer one: still hidden at
    // 0.2 s, visible at 0.34 s.
    EXPECT_EQ(front.skeleton.get(), loaded);
    front.update(0.2);
    EXPECT_FALSE(loaded->isVisible());
    front.update(0.14);
    EXPECT_TRUE(loaded->isVisible());
}

TEST_F(HeroOverlaysTest, PlaceAndDrawingOrderOfTheVisuals) {
    kqHero* hero = addHero(ForceType::Left, 1);
    kqHero* boss = addHero(ForceType::Left, 2);
    boss->anim->setScale(1.4f);
    // Each buff used in the table is carried by both heroes, otherwise the update in the loop
    // would find it missing and end the visual.
    for (int id : {1, 34, 101, 205}) {
        carry(hero, id);
        carry(boss, id);
    }
    struct Case {
        kqHero* who;
        int pos, buffId;
        const char* sequence;
        float x, y;
        int z;
    };
    // Over the head the height is 20 for a hero of normal scale, 60 for the one scaled to 1.4 and
    // 120 for one particular sequence. A ground visual is drawn at the bottom, but the rows with
    // buffs 1 and 205 come out above the top order, as does buff 34 at the head.
    const Case cases[] = {
        {hero, BUFF_POS_HEAD, 101, "xuanyun", 0, 20, ZORDER_TOP - 1},
        {boss, BUFF_POS_HEAD, 101, "xuanyun", 0, 60, ZORDER_TOP - 1},
        {hero, BUFF_POS_HEAD, 101, "sunce_phyattack_2", 0, 120, ZORDER_TOP - 1},
        {hero, BUFF_POS_HEAD, 34, "buff_td_jisi", 0, 20, ZORDER_TOP + 1},
        {hero, BUFF_POS_FRONT, 101, "buff_zhaoyun_skill3_2", -10, 0, ZORDER_TOP - 1},
        {hero, BUFF_POS_GROUND, 101, "buff_sh_liuxue", 0, 0, ZORDER_BOTTOM},
        {hero, BUFF_POS_GROUND, 1, "buff_mutengchanrao", 0, 0, ZORDER_TOP + 1},
        {hero, BUFF_POS_GROUND, 205, "zhangchunhua_skill3_2", 0, 0, ZORDER_TOP + 1},
    };
    for (const Case& c : cases) {
        // Any place other than head and front falls to the ground layer.
        kqHeroBuff& layer = c.pos == BUFF_POS_HEAD    ? kqHeroView::of(c.who)->buffHead
                            : c.pos == BUFF_POS_FRONT ? kqHeroView::of(c.who)->buffFront
                                                      : kqHeroView::of(c.who)->buffGround;
        // The rows use the same layers one after the other, so each call must also undo the last
        // one's place: the hero's head layer goes from 120 back to 20.
        layer.showBuffEffect(c.buffId, c.sequence);
        layer.update(0);
        EXPECT_FLOAT_EQ(layer.node->getPosition().x, c.x) << c.sequence;
        EXPECT_NEAR(layer.node->getPosition().y, c.y, 1e-3) << c.sequence;
        EXPECT_EQ(layer.node->getLocalZOrder(), c.z) << c.sequence;
    }
}

TEST_F(HeroOverlaysTest, AFrontVisualTurnsWithTheHeroButTheChanshiLeftShieldNever) {
    kqHero* hero = addHero(ForceType::Left, 1);
    carry(hero, 101);
    kqHeroBuff& front = kqHeroView::of(hero)->buffFront;
    front.showBuffEffect(101, "tiejia");
    front.update(0);
    EXPECT_FLOAT_EQ(front.getRotationY(), hero->getRotationY());
    // The expected turn is read from the hero again rather than written as a number, so the check
    // holds whichever way he now faces.
    hero->setMeihuo(true);
    front.update(0);
    EXPECT_FLOAT_EQ(front.getRotationY(), hero->getRotationY());
    // The hero still has the turn from before, yet this sequence is held at 0.
    front.showBuffEffect(101, "chanshi_skill1_2");
    front.update(0);
    EXPECT_FLOAT_EQ(front.getRotationY(), 0);
}

TEST_F(HeroOverlaysTest, AVisualWithoutItsSkeletonShowsNothingUntilItsBuffEnds) {
    kqHero* hero = addHero(ForceType::Left, 1);
    carry(hero, 101);
    kqHeroBuff& head = kqHeroView::of(hero)->buffHead;
    head.showBuffEffect(101, "no_such_look");
    // The layer counts as showing although it has nothing to draw, because the visual's life hangs
    // on the buff and not on the skeleton.
    EXPECT_TRUE(head.isShowing());
    EXPECT_FALSE(head.skeleton);
    const int logs = countLogs("no_such_look");
    EXPECT_GE(logs, 1);
    // Another buff id with the same look: the layer remembers the file that failed, so no second
    // load is tried and no further line is logged.
    head.showBuffEffect(102, "no_such_look");
    EXPECT_EQ(countLogs("no_such_look"), logs) << "the same file is not tried again";
    // Buff 102 was never put on the hero, so with 101 gone neither the current visual nor the
    // older one has a living buff.
    g_BuffSystem->removeBuff(hero, 101);
    head.update(0);
    EXPECT_FALSE(head.isShowing());
}

TEST_F(HeroOverlaysTest, TheBarsTweenOverPointTwoSecondsFromTheirLastValue) {
    combattest::Values v;
    v.hp = 1000;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    kqHeroView::of(hero)->hud.update(0);
    // Longer than the 0.2 s tween, so the bar is at rest on 100 before the first change.
    runActions(0.3);
    ASSERT_TRUE(kqHeroView::of(hero)->hud.hpFg);
    EXPECT_FLOAT_EQ(kqHeroView::of(hero)->hud.hpFg->getPercentage(), 100);
    // From 1000 to 400 HP the bar goes from 100 to 40 and passes 70 at half time.
    hero->addAndDecHp(-600);
    runActions(0.1);
    EXPECT_NEAR(kqHeroView::of(hero)->hud.hpFg->getPercentage(), 70, 1);
    runActions(0.1);
    EXPECT_FLOAT_EQ(kqHeroView::of(hero)->hud.hpFg->getPercentage(), 40);
    // A change in mid-tween starts from the value last asked for.
    hero->addAndDecHp(-200);
    runActions(0.1);
    // Another 200 HP less asks for 20, and halfway from 40 that is 30.
    EXPECT_NEAR(kqHeroView::of(hero)->hud.hpFg->getPercentage(), 30, 1);
    runActions(0.1);
    EXPECT_FLOAT_EQ(kqHeroView::of(hero)->hud.hpFg->getPercentage(), 20);
    // The shield bar likewise, from 0 when the first shield comes.
    hero->setPhysicShield(100);
    // The shield is read by the bars' update, which shows its bar and starts the tween to 100.
    kqHeroView::of(hero)->hud.update(0);
    EXPECT_TRUE(kqHeroView::of(hero)->hud.isShieldVisible());
    runActions(0.2);
    EXPECT_FLOAT_EQ(kqHeroView::of(hero)->hud.msFg->getPercentage(), 100);
}

TEST_F(HeroOverlaysTest, TheEnemyBossOfABossLevelIsKnownAtCreation) {
    class BossLevel : public combattest::TestCombatSystem {
    public:
        bool isBossLevel() const override { return true; }
        std::pair<int, int> getBossIdSkillId() const override { return {kPlainTemplate, 0}; }
    };
    auto* level = new BossLevel();
    level->combatType = COMBAT_TYPE_LEVEL;
    g_CombatSystem = level;
    // The hero list moves to the new level before the old system is deleted. Both g_CombatSystem
    // and the fixture's own pointer must end on the new level, or one of them would point to a
    // deleted object.
    std::swap(level->heroes, system->heroes);
    delete system;
    system = level;
    // The heroes are added only now, since the flag is read below without any update of the bars.
    // One matches the boss id on the right, one has it on the left, and one on the right has
    // another id.
    kqHero* boss = addHero(ForceType::Right, 1);
    kqHero* mirror = addHero(ForceType::Left, 1);
    kqHero* other = addHero(ForceType::Right, 2, {}, 1003);
    EXPECT_TRUE(kqHeroView::of(boss)->hud.isBoss);
    EXPECT_FALSE(kqHeroView::of(mirror)->hud.isBoss) << "only on the enemy side";
    EXPECT_FALSE(kqHeroView::of(other)->hud.isBoss);
}

TEST_F(HeroOverlaysTest, EachHpChangeShowsTheBarForTwoMoreSeconds) {
    combattest::Values v;
    v.hp = 1000;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    hero->addAndDecHp(-100);
    EXPECT_TRUE(kqHeroView::of(hero)->hud.isHpVisible());
    EXPECT_EQ(kqHeroView::of(hero)->hud.getLastHpPercent(), 90);
    runActions(1.5);
    hero->addAndDecHp(-100);
    // 3.4 s after the first change but 1.9 s after the second. Had the second not restarted the
    // time, the bar would be gone already; 0.2 s more makes 2.1 s and hides it.
    runActions(1.9);
    EXPECT_TRUE(kqHeroView::of(hero)->hud.isHpVisible()) << "2 s from the second change";
    runActions(0.2);
    EXPECT_FALSE(kqHeroView::of(hero)->hud.isHpVisible());
    EXPECT_FALSE(kqHeroView::of(hero)->hud.isShieldVisible()) << "no shields";

    // The blow that kills hides the bar at once.
    hero->addAndDecHp(-100);
    EXPECT_TRUE(kqHeroView::of(hero)->hud.isHpVisible());
    hero->addAndDecHp(-5000);
    EXPECT_FALSE(kqHeroView::of(hero)->hud.isHpVisible());
}

TEST_F(HeroOverlaysTest, TheBossOfABossLevelShowsNoHpBar) {
    kqHero* hero = addHero(ForceType::Right, 1);
    // Set by hand, because the fixture's own level names no boss.
    kqHeroView::of(hero)->hud.isBoss = true;
    hero->addAndDecHp(-10);
    EXPECT_FALSE(kqHeroView::of(hero)->hud.isHpVisible());
}

TEST_F(HeroOverlaysTest, TheCountDownReadsThreeTwoOneAndEnds) {
    kqHero* hero = addHero(ForceType::Left, 1);
    kqHeroCountdown& c = *hero->countdown;
    kqHeroView& view = *kqHeroView::of(hero);
    EXPECT_TRUE(c.isEnd()) << "before any start";
    c.start(3);
    EXPECT_EQ(c.getShown(), 3);
    // The screen's figures follow the count each frame.
    view.frame(0);
    ASSERT_TRUE(view.lbTime);
    EXPECT_TRUE(view.lbTime->isVisible());
    EXPECT_EQ(view.lbTime->getString(), "3");
    // The count runs 1.3 times as fast as the time passed in: 0.7 s counts as 0.91. The figure is
    // 3 less the whole seconds counted, so 1.04 shows 2 and 2.99 still shows 1, and at 3.016 the
    // count is over.
    c.update(0.7);  // 0.91 counted
    EXPECT_EQ(c.getShown(), 3);
    c.update(0.1);  // 1.04
    EXPECT_EQ(c.getShown(), 2);
    view.frame(0);
    EXPECT_EQ(view.lbTime->getString(), "2");
    EXPECT_FALSE(c.isEnd());
    c.update(1.5);  // 2.99
    EXPECT_EQ(c.getShown(), 1);
    c.update(0.02);  // 3.016
    EXPECT_TRUE(c.isEnd());
    view.frame(0);
    EXPECT_FALSE(view.lbTime->isVisible());
    c.start(3);
    view.frame(0);
    // Clearing ends the count early; the label follows on the next frame, just as it does after a
    // full count.
    c.clear();
    view.frame(0);
    EXPECT_FALSE(view.lbTime->isVisible());
}

// The screen's figure copies what the fighter is, and its coming on and off the stage is the
// fighter's coming on and off the field (its timed steps wait while it is off).
TEST_F(HeroOverlaysTest, TheFigureCopiesTheFightersPlaceAndLookAndCarriesItOnAndOffTheField) {
    kqHero* hero = addHero(ForceType::Left, 1);
    engine::Node* figure = figureOf(hero);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure, kqHeroView::of(hero)->figure());
    EXPECT_EQ(figureParentOf(hero), scene.get());
    EXPECT_TRUE(hero->isRunning());
    hero->setPosition(123, 45);
    hero->setLocalZOrder(7);
    hero->setVisible(false);
    hero->setScaleX(-1.5f);
    hero->setCascadeOpacityEnabled(true);
    hero->setOpacity(40);
    // No frame is run between the setters and these checks: the figure follows the fighter at
    // once.
    EXPECT_EQ(figure->getPosition(), engine::Vec2(123, 45));
    EXPECT_EQ(figure->getLocalZOrder(), 7);
    EXPECT_FALSE(figure->isVisible());
    EXPECT_FLOAT_EQ(figure->getScaleX(), -1.5f);
    EXPECT_EQ(figure->getOpacity(), 40);
    putOnField(hero, scene.get(), 3);
    EXPECT_EQ(figure->getParent(), scene.get());
    EXPECT_EQ(figure->getLocalZOrder(), 3) << "already on the stage: only reordered";
    EXPECT_TRUE(hero->isRunning());
    hero->leaveField();
    // The figure is off the stage but not destroyed; the same node is put back below.
    EXPECT_EQ(figure->getParent(), nullptr);
    EXPECT_EQ(figureParentOf(hero), nullptr);
    EXPECT_FALSE(hero->isRunning()) << "off the stage is off the field";
    putOnField(hero, scene.get(), 0);
    EXPECT_TRUE(hero->isRunning());
}

// A death fades the whole figure (a fighter whose body the fight does not time) after its wait,
// and a revival brings it back; the look is the screen's, the hide the fight's.
TEST_F(HeroOverlaysTest, ADeathFadesTheFigureOutAndARevivalFadesItBackIn) {
    kqHero* hero = addHero(ForceType::Left, 1);
    engine::Node* figure = figureOf(hero);
    ASSERT_TRUE(figure);
    ASSERT_FALSE(hero->anim->hasBody()) << "the plain fixture has no skeleton";
    hero->setHp(0);
    hero->setCurrState(HeroState_Die);
    EXPECT_EQ(figure->getOpacity(), 255);
    // A die sequence of length 0 is hidden after 4 s, and the 0.05 s lets the last step finish.
    // The fade itself starts only at 3 s, which is why the figure is still at 255 above.
    runActions(kqHeroState_Die::timesFor(0).hidden + 0.05);
    EXPECT_EQ(figure->getOpacity(), 0);
    hero->setHp(1);
    hero->setCurrState(HeroState_Revive);
    runActions(0.2);
    EXPECT_EQ(figure->getOpacity(), 255);
}

TEST_F(HeroOverlaysTest, TheShadowHidesWhileAGroundVisualShows) {
    kqHero* hero = addHero(ForceType::Left, 1);
    ASSERT_TRUE(kqHeroView::of(hero)->shadow.spriteShadow);
    kqHeroView::of(hero)->shadow.update(0);
    EXPECT_TRUE(kqHeroView::of(hero)->shadow.spriteShadow->isVisible());
    // Buff 1 is not on the hero, but the ground layer is not updated in this test, so it never
    // looks for the buff and the visual counts as showing.
    kqHeroView::of(hero)->buffGround.showBuffEffect(1, "buff_mutengchanrao");
    kqHeroView::of(hero)->shadow.update(0);
    EXPECT_FALSE(kqHeroView::of(hero)->shadow.spriteShadow->isVisible());
}

}  // namespace
