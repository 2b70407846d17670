// Lvbu's skills, made by the registry from his classes: the round-end passive's heal and extra
// action while a side is down to its last hero (the first battle's larger heal, none as the
// legion boss, once a round), his five dashes, his kill share; and, played as kq-battle plays
// them, his extra actions round by round and the first battle's rules chosen by the role name.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/skill/kits/kqLvbuKit.hpp"
#include "game/gamecore/skill/kqLvbu.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

constexpr int kLvbu = 1013;

// The role name is global and outlives a fixture. The destructor resets it even when an assertion
// ends a test early, so that no later test inherits the first battle's rules.
class LvbuSkillsTest : public herokittest::HeroSkillsTest {
protected:
    LvbuSkillsTest() : HeroSkillsTest({kLvbu}) {}
    ~LvbuSkillsTest() override { kqCombatGlobal::setHeadlessRoleName(std::nullopt); }
};

// The casts show that the registry built his own class for each slot. Ratios are read with a null
// target, so they are the plain shares at level 10.
TEST_F(LvbuSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* lvbu = fighter(ForceType::Left, 2, kLvbu, 10);
    EXPECT_NE(dynamic_cast<kqLvbu_0*>(slot(lvbu, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqLvbu_1*>(slot(lvbu, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqLvbu_2*>(slot(lvbu, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqLvbu_3*>(slot(lvbu, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqLvbu_4*>(slot(lvbu, 4)), nullptr);
    EXPECT_NE(dynamic_cast<kqLvbu_5*>(slot(lvbu, 5)), nullptr);
    // Times are in seconds at 30 frames a second, so frame 16 is about 0.533 s.
    EXPECT_DOUBLE_EQ(slot(lvbu, 0)->hitFrame, 16.0 / 30) << "not the stand-in's 0.3 s";
    EXPECT_EQ(slot(lvbu, 0)->getSubTargetType(), ESubTargetType::Column);
    EXPECT_DOUBLE_EQ(slot(lvbu, 0)->getDamageRatio(nullptr), 0.7);
    EXPECT_DOUBLE_EQ(slot(lvbu, 1)->getDamageRatio(nullptr), 0.6);
    EXPECT_DOUBLE_EQ(slot(lvbu, 2)->getDamageRatio(nullptr), 0.6);
    EXPECT_EQ(slot(lvbu, 3)->passiveTriggerType, EPassiveTriggerType::MyRoundEnd);
}

// He starts at 5000 of 10000 hp. Level 9 heals 0.09 of the maximum, to 5900; level 10 in the first
// battle heals 0.3, to 8000. The legion boss stays at 5000 but is still granted the extra action.
TEST_F(LvbuSkillsTest, AloneHeHealsAndActsOnceMoreAtMostOnceARound) {
    struct Case {
        const char* what;
        int level;
        bool prologue, boss;
        double healShare;
    };
    for (const Case& c : {Case{"level 10", 10, false, false, 0.1}, Case{"level 1", 1, false, false, 0.01},
                          Case{"level 9", 9, false, false, 0.09}, Case{"first battle, level 10", 10, true, false, 0.3},
                          Case{"first battle, level 1", 1, true, false, 0.2},
                          Case{"legion boss", 10, false, true, 0}}) {
        // The combat type is set before the hero is made, and the boss case also puts him on the
        // right; the isBigBoss assertion below confirms that the two together make him the boss.
        system->combatType = c.boss ? COMBAT_TYPE_LEGIONBOSS : COMBAT_TYPE_LEVEL;
        // Set in both directions for each case, because the value is global and a first battle
        // case would otherwise leak into the ones after it.
        kqCombatGlobal::setHeadlessRoleName(c.prologue ? std::optional<std::string>("") : std::nullopt);
        const int side = c.boss ? ForceType::Right : ForceType::Left;
        const int other = c.boss ? ForceType::Left : ForceType::Right;
        kqHero* lvbu = fighter(side, 2, kLvbu, c.level, 10000);
        // Two enemies stand, so it is his own side that is down to one hero.
        plain(other, 1, 1000);
        plain(other, 4, 1000);
        ASSERT_EQ(lvbu->isBigBoss(), c.boss);
        // Losing half leaves room for the largest heal of 3000, so the maximum hp does not cap any
        // expected value.
        lvbu->addAndDecHp(-5000);
        lvbu->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
        EXPECT_TRUE(slot(lvbu, 3)->isActioning()) << c.what;
        runActions(4);
        EXPECT_DOUBLE_EQ(lvbu->state().hp(), 5000 + 10000 * c.healShare) << c.what;
        EXPECT_TRUE(lvbu->needRedo) << c.what;
        // The test clears the flag itself, as no battle loop runs here to use it up. A second
        // grant in the same round would set it again and be seen below.
        lvbu->needRedo = false;
        lvbu->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
        runActions(4);
        EXPECT_FALSE(lvbu->needRedo) << c.what << ": never twice in one round";
        clearField();
    }
}

// With two heroes on each side, the passive neither heals nor grants. Once one enemy falls, the
// same call heals 0.1 of 10000 and takes him from 5000 to 6000.
TEST_F(LvbuSkillsTest, WithTwoOrMoreOnEachSideNothingHappens) {
    kqHero* lvbu = fighter(ForceType::Left, 2, kLvbu, 10, 10000);
    plain(ForceType::Left, 3, 1000);
    plain(ForceType::Right, 1, 1000);
    kqHero* last = plain(ForceType::Right, 4, 1000);
    lvbu->addAndDecHp(-5000);
    lvbu->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
    runActions(4);
    EXPECT_EQ(lvbu->state().hp(), 5000);
    EXPECT_FALSE(lvbu->needRedo);
    // His blow leaves one enemy standing: the same turn's end grants it.
    last->addAndDecHp(-1000);
    // The earlier call in this round granted nothing, and this one still succeeds: the limit of
    // once a round is used up by a grant, not by a check that found two or more on each side.
    lvbu->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
    runActions(4);
    EXPECT_EQ(lvbu->state().hp(), 6000);
    EXPECT_TRUE(lvbu->needRedo);
}

// Each enemy has 1e6 hp so that none falls during the dashes, which would change the set the later
// draws choose from.
TEST_F(LvbuSkillsTest, HisBigSkillDashesFiveTimesEachAtAnEnemyDrawnAnew) {
    kqHero* lvbu = fighter(ForceType::Left, 2, kLvbu, 10);
    std::vector<kqHero*> enemies = {plain(ForceType::Right, 1, 1e6), plain(ForceType::Right, 4, 1e6),
                                    plain(ForceType::Right, 8, 1e6)};
    auto* big = dynamic_cast<kqLvbu_1*>(slot(lvbu, 1));
    ASSERT_NE(big, nullptr);
    big->execSuperSkill();
    ASSERT_TRUE(big->isActioning());
    runActions(6);
    // hitIndex counts the dashes made and keeps its value after the skill has ended, so it can be
    // read here.
    EXPECT_EQ(big->hitIndex, 5);
    EXPECT_FALSE(big->isActioning());
    // The targets are random, so the loss is summed over all three enemies; no single one is sure
    // to be struck.
    double lost = 0;
    for (kqHero* enemy : enemies) lost += enemy->state().maxHp() - enemy->state().hp();
    EXPECT_GT(lost, 0);
    EXPECT_EQ(lvbu->getPosition(), lvbu->getFixPosition()) << "back in his cell";
}

// With no enemy to draw, the cast must not leave the skill in its acting state, and no dash is
// counted.
TEST_F(LvbuSkillsTest, AloneOnTheFieldHisBigSkillDoesNothing) {
    kqHero* lvbu = fighter(ForceType::Left, 2, kLvbu, 10);
    auto* big = dynamic_cast<kqLvbu_1*>(slot(lvbu, 1));
    big->execSuperSkill();
    EXPECT_FALSE(big->isActioning());
    EXPECT_EQ(big->hitIndex, 0);
}

// The bonus is switched on by the InitShow passive, and onKill is then called directly. Two kills
// at 0.15 each raise the ratio by 0.3.
TEST_F(LvbuSkillsTest, EachKillAtLevel10AddsPoint15ToHisPhysicalShare) {
    kqHero* lvbu = fighter(ForceType::Left, 2, kLvbu, 10);
    kqHero* enemy = plain(ForceType::Right, 1, 1000);
    auto* kit = lvbu->kitAs<kqLvbuKit>();
    ASSERT_NE(kit, nullptr);
    EXPECT_FALSE(kit->hasKillBonus()) << "until he takes the field";
    lvbu->execPassiveSkill(EPassiveTriggerType::InitShow);
    ASSERT_TRUE(kit->hasKillBonus());
    // Only the difference is compared, so whatever else already adds to his physical ratio drops
    // out of the result.
    const double before = lvbu->state().ratio(kqFightValue::PhysicAttack);
    kit->onKill(*lvbu, *enemy);
    kit->onKill(*lvbu, *enemy);
    // Compared with a tolerance, since adding 0.15 twice in floating point need not give exactly
    // 0.3.
    EXPECT_NEAR(lvbu->state().ratio(kqFightValue::PhysicAttack) - before, 0.3, 1e-12);
}

// ---- As kq-battle plays it ------------------------------------------------------------------------

class LvbuFightTest : public battletest::BattleSystemTest {
protected:
    // Lvbu with every skill at level 10, alone against two sturdy enemies (seed 1).
    static battletest::Json lvbuAlone(bool lvbuOnTheRight) {
        battletest::Json lvbu = battletest::hero(battletest::kLvbu, 2, {100000, 300, 100});
        // Covers slots 0 to 5; id and level are written together for each, the id coming from
        // kqSkillIdOf.
        for (int slot = 0; slot < 6; ++slot) {
            lvbu["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Id"] = kqSkillIdOf(kLvbu, slot);
            lvbu["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Level"] = 10;
        }
        const battletest::HeroValues sturdy{100000, 100, 100};
        battletest::Json one = battletest::side({battletest::wave({lvbu})});
        battletest::Json two = battletest::side({battletest::wave(
            {battletest::hero(battletest::kZhaoyun, 1, sturdy), battletest::hero(battletest::kZhaoyun, 4, sturdy)})});
        // The first side given to battleInfo is the left one, so swapping the arguments moves him
        // to the right without changing either line-up.
        return lvbuOnTheRight ? battletest::battleInfo(two, one, 1, 8) : battletest::battleInfo(one, two, 1, 8);
    }
};

// Plays three whole battles and counts, round by round, the extra actions granted to his side and
// the turns it took. The named and first battle runs are kept to be compared at the end.
TEST_F(LvbuFightTest, AloneHeGetsOneExtraActionARoundAndTheRoleNameChoosesTheFirstBattlesRules) {
    struct Case {
        const char* what;
        int combatType;
        bool right;
        std::optional<std::string> roleName;
    };
    battletest::Json named, prologue;
    for (const Case& c : {Case{"a named player's", COMBAT_TYPE_LEVEL, false, std::nullopt},
                          Case{"the first battle", COMBAT_TYPE_LEVEL, false, std::string()},
                          Case{"the legion boss", COMBAT_TYPE_LEGIONBOSS, true, std::nullopt}}) {
        battletest::Json input = {{"BattleInfo", lvbuAlone(c.right)}, {"combatType", c.combatType}, {"auto", true}};
        // The key is left out altogether when a case has no role name, so the input without it is
        // covered too.
        if (c.roleName) input["roleName"] = *c.roleName;
        const battletest::Json out = play(input);
        ASSERT_FALSE(out.contains("error")) << c.what << out.dump();
        const int lvbuSide = c.right ? ForceType::Right : ForceType::Left;
        int rounds = 0;
        for (const auto& round : out["log"]) {
            // Both counters start afresh each round because the limit is per round. He is alone on
            // his side, so filtering by side is enough to pick him out.
            int extra = 0, turns = 0;
            for (const auto& action : round["actions"]) {
                for (const auto& event : action["events"])
                    extra += event["kind"] == "extraAction" && event["hero"]["side"] == lvbuSide;
                // His big skill, cast when his MP is full, is no turn.
                turns += action["side"] == lvbuSide && action["skill"] != SKILLID_LVBU_1;
            }
            EXPECT_LE(extra, 1) << c.what << ", round " << round["round"];
            // Two is his regular turn plus the one granted; big skill casts were left out of the
            // count above.
            EXPECT_LE(turns, 2) << c.what << ": his turn and one more" << ", round " << round["round"];
            // Round 1 must show exactly one grant, while later rounds are only held to the upper
            // limit.
            if (round["round"] == 1) { EXPECT_EQ(extra, 1) << c.what << ": two enemies, and he is alone"; }
            ++rounds;
        }
        // The limit is meant to renew each round, so the battle has to last beyond the first for
        // the loop to show it.
        EXPECT_GT(rounds, 1) << c.what;
        // The boss battle is not kept. The two that are share line-up, sides, combat type and
        // seed, so a difference between their logs comes from the role name.
        if (!c.right) (c.roleName ? prologue : named) = out;
    }
    EXPECT_NE(prologue["log"], named["log"]) << "the first battle's rules are not a named player's";
    EXPECT_FALSE(kqCombatGlobal::isPrologueBattle()) << "the role name lasts for its battle only";
}

}  // namespace
