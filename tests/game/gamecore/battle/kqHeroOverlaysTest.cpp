// The hero's overlays: the HP bar's 2 s after each change, the count-down and the shadow.
#include "game/gamecore/battle/kqHeroParts.hpp"

#include <gtest/gtest.h>

#include "engine/Action.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

class HeroOverlaysTest : public combattest::CombatFormulaTest {
protected:
};

TEST_F(HeroOverlaysTest, EachHpChangeShowsTheBarForTwoMoreSeconds) {
    combattest::Values v;
    v.hp = 1000;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    hero->addAndDecHp(-100);
    EXPECT_TRUE(hero->hud->isHpVisible());
    EXPECT_EQ(hero->hud->getLastHpPercent(), 90);
    runActions(1.5);
    hero->addAndDecHp(-100);
    runActions(1.9);
    EXPECT_TRUE(hero->hud->isHpVisible()) << "2 s from the second change";
    runActions(0.2);
    EXPECT_FALSE(hero->hud->isHpVisible());
    EXPECT_FALSE(hero->hud->isShieldVisible()) << "no shields";

    // The blow that kills hides the bar at once.
    hero->addAndDecHp(-100);
    EXPECT_TRUE(hero->hud->isHpVisible());
    hero->addAndDecHp(-5000);
    EXPECT_FALSE(hero->hud->isHpVisible());
}

TEST_F(HeroOverlaysTest, TheBossOfABossLevelShowsNoHpBar) {
    kqHero* hero = addHero(ForceType::Right, 1);
    hero->hud->isBoss = true;
    hero->addAndDecHp(-10);
    EXPECT_FALSE(hero->hud->isHpVisible());
}

TEST_F(HeroOverlaysTest, TheCountDownReadsThreeTwoOneAndEnds) {
    kqHero* hero = addHero(ForceType::Left, 1);
    kqHeroCountdown& c = *hero->countdown;
    EXPECT_TRUE(c.isEnd()) << "before any start";
    c.start(3);
    EXPECT_EQ(c.getShown(), 3);
    ASSERT_TRUE(c.lbTime);
    EXPECT_TRUE(c.lbTime->isVisible());
    EXPECT_EQ(c.lbTime->getString(), "3");
    c.update(0.7);  // 0.91 counted
    EXPECT_EQ(c.getShown(), 3);
    c.update(0.1);  // 1.04
    EXPECT_EQ(c.getShown(), 2);
    EXPECT_FALSE(c.isEnd());
    c.update(1.5);  // 2.99
    EXPECT_EQ(c.getShown(), 1);
    c.update(0.02);  // 3.016
    EXPECT_TRUE(c.isEnd());
    EXPECT_FALSE(c.lbTime->isVisible());
    c.start(3);
    c.clear();
    EXPECT_FALSE(c.lbTime->isVisible());
}

TEST_F(HeroOverlaysTest, TheShadowHidesWhileAGroundVisualShows) {
    kqHero* hero = addHero(ForceType::Left, 1);
    ASSERT_TRUE(hero->shadow->spriteShadow);
    hero->shadow->update(0);
    EXPECT_TRUE(hero->shadow->spriteShadow->isVisible());
    hero->buffGround->showBuffEffect(1, "buff_mutengchanrao");
    hero->shadow->update(0);
    EXPECT_FALSE(hero->shadow->spriteShadow->isVisible());
}

}  // namespace
