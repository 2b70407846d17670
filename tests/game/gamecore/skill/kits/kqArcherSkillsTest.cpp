// The archer troops: the archers' straight shot and their three arcing arrows that deal one
// damage and make the target bleed; the horse archers' second volley at its level's chance,
// asked before every normal attack, and their volley at up to five random enemies.
#include <gtest/gtest.h>

#include <set>

#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqGongjianshou.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

// Fields archer and horse archer troops through the registry the fixture builds, casts their
// skills, and judges them by what the fixture's watch wrote down: rolls, blows and buffs. The base
// constructor must be given both template ids, since it writes their skill rows before it makes
// the registry. A test then fields a fighter, starts a skill and runs the battle on, because the
// blows land later than the call. The watch only gathers, so a test that casts in a loop empties
// it between cases.
constexpr int kGongjianshou = 11, kGongqibing = 7;

class ArcherSkillsTest : public kittest::TroopSkillsTest {
protected:
    ArcherSkillsTest() : TroopSkillsTest({kGongjianshou, kGongqibing}) { addBuff(28, 2016, 3); }
};

TEST_F(ArcherSkillsTest, TheThreeArcingArrowsDealOneDamageAndMakeTheTargetBleed) {
    kqHero* archer = fighter(ForceType::Left, 1, kGongjianshou, 10);
    kqBaseSkill* shot = slot(archer, 0);
    ASSERT_NE(dynamic_cast<kqBaseDoubleMissileAttack*>(shot), nullptr);
    EXPECT_EQ(shot->hitFrame, 12.0 / 30);
    EXPECT_EQ(shot->missilePathType, EPathType::Line);
    kqBaseSkill* big = slot(archer, 1);
    ASSERT_NE(dynamic_cast<kqGongjianshou_1*>(big), nullptr);
    EXPECT_EQ(big->missilePathType, EPathType::Bezier);
    EXPECT_EQ(big->hitBubbleCount, 3);
    kqHero* front = addHero(ForceType::Right, 1);
    big->execSuperSkill();
    run(150);
    ASSERT_EQ(watch.blows.size(), 1u) << "one damage for three arrows";
    EXPECT_EQ(watch.blows[0].target, front);
    // Three bubbles are shown, yet the formula is asked once, so the whole 1.1 stands in a single
    // blow rather than in three parts.
    EXPECT_DOUBLE_EQ(watch.blows[0].ratio, 1.1);
    EXPECT_EQ(madeOn(front, 28), 1) << "the bleeding, with certainty";
    EXPECT_FALSE(big->isActioning());
}

TEST_F(ArcherSkillsTest, TheHorseArchersSecondVolleyComesAtItsLevelsChance) {
    struct Case {
        int level;
        bool passes;
        double chance;
        size_t blows;
    };
    // Level 11 expects the 500 of level 10, so the chance stops rising there.
    for (const Case& c : {Case{10, true, 500, 2}, Case{10, false, 500, 1}, Case{1, true, 300, 2}, Case{11, false, 500, 1}}) {
        kqHero* rider = fighter(ForceType::Left, 2, kGongqibing, c.level);
        ASSERT_NE(dynamic_cast<kqBaseAddAttackSkill*>(slot(rider, 2)), nullptr);
        kqHero* front = addHero(ForceType::Right, 2);
        watch.rolls.clear();
        watch.blows.clear();
        // The draw is compared as r * 10 with the per-mille chance: 500 passes up to 50 and 300 up
        // to 30, while 51 gives 510 and fails.
        drawNext({c.passes ? atMost(static_cast<int>(c.chance / 10)) : atLeast(51)});
        slot(rider, 0)->execNormalSkill();
        // The roll is there before any time has run, so the second volley is settled as the attack
        // starts, not at its hit.
        ASSERT_FALSE(watch.rolls.empty());
        EXPECT_EQ(watch.rolls[0].perMille, c.chance) << c.level;
        run(90);
        EXPECT_EQ(watch.blows.size(), c.blows) << c.level << c.passes;
        for (const auto& blow : watch.blows) {
            EXPECT_EQ(blow.target, front);
            EXPECT_DOUBLE_EQ(blow.ratio, c.level >= 10 ? 1 : 0.9);
        }
        // Dead, they are neither chosen nor choose again.
        rider->setHp(0);
        front->setHp(0);
    }
}

TEST_F(ArcherSkillsTest, TheHorseArchersVolleyTakesUpToFiveDifferentEnemies) {
    kqHero* rider = fighter(ForceType::Left, 3, kGongqibing, 10);
    for (int cell = 1; cell <= 3; ++cell) addHero(ForceType::Right, cell);
    kqBaseSkill* big = slot(rider, 1);
    EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), 0.5);
    big->execSuperSkill();
    // The targets are chosen within the call itself; with three enemies the list stays at three
    // instead of naming one twice.
    EXPECT_EQ(big->targetList.size(), 3u);
    run(120);
    for (int cell = 4; cell <= 7; ++cell) addHero(ForceType::Right, cell);
    big->execSuperSkill();
    ASSERT_EQ(big->targetList.size(), 5u) << "five of seven";
    // A set drops repeats, so a size of five proves that no enemy was drawn twice.
    EXPECT_EQ(std::set<kqHero*>(big->targetList.begin(), big->targetList.end()).size(), 5u);
}

}  // namespace
