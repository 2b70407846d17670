// The dancers: the revival at death whose chance shrinks by 0.15 a roll down to half, the
// weakening of the last attacker after every death, the draining volley and the charm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqWuji.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

// Checks the dancers' skills one by one on a hand-built field, then their death passive once more
// in a whole battle read back from its log. In the first part the tests queue draws, trigger a
// skill and read the recorded rolls, whose order matters: revival first, weakening second. The
// revival's chance is state kept in the skill between deaths, so the loop over deaths must use one
// and the same dancer. The battle test depends on its seed and on the order of the logged events.
constexpr int kWuji = 23;

class WujiSkillsTest : public kittest::TroopSkillsTest {
protected:
    WujiSkillsTest() : TroopSkillsTest({kWuji}) { addBuff(7, 2007, 3); }
};

TEST_F(WujiSkillsTest, EachDeathRollsTheRevivalAtAShrinkingChanceAndTriesTheWeakening) {
    kqHero* dancer = fighter(ForceType::Left, 1, kWuji, 10);
    kqHero* attacker = addHero(ForceType::Right, 1);
    ASSERT_NE(dynamic_cast<kqWuji_3*>(slot(dancer, 3)), nullptr);
    EXPECT_EQ(dancer->getReviveSequence(), "skill3");
    // Set by hand, because the deaths here come from setHp and no blow names an attacker.
    dancer->lastAttacker = attacker;
    struct Death {
        bool rises;
        double chance;  // per mille
    };
    // A failed roll lowers the next chance as a success does; 0.55 is 0.5499999999999999.
    const Death deaths[] = {{true, 200},  {false, 170}, {true, 140},
                            {false, 200 * 0.5499999999999999}, {true, 100}, {false, 100}};
    // A risen dancer has half of its maximum HP, rounded up.
    const double half = std::ceil(dancer->state().maxHp() * 0.5);
    int weakened = 0;
    for (const Death& d : deaths) {
        dancer->setHp(0);
        // Cleared for each death, so that index 0 is this death's revival and index 1 its
        // weakening.
        watch.rolls.clear();
        // The revival's draw passes at (r * 10) <= chance; the weakening's at r <= 60.
        drawNext({d.rises ? atMost(static_cast<int>(d.chance / 10)) : atLeast(21), atMost(60)});
        // The level-10 chance of 200 is multiplied by a factor that starts at 1 and loses 0.15 a
        // roll: 200, 170, 140, about 110, then 100, where 0.4 is held at 0.5. A draw of 21 or more
        // counts as at least 210 and so fails at any of these.
        dancer->execPassiveSkill(EPassiveTriggerType::Died_End);
        ASSERT_EQ(watch.rolls.size(), 2u) << d.chance;
        EXPECT_DOUBLE_EQ(watch.rolls[0].perMille, d.chance);
        EXPECT_EQ(watch.rolls[0].passed, d.rises);
        EXPECT_EQ(dancer->state().hp(), d.rises ? half : 0) << d.chance;
        EXPECT_EQ(watch.rolls[1].perMille, 600) << "buff 7 on the last attacker after every death";
        // The expected count grows by one with each death, whether the dancer rose or not.
        EXPECT_EQ(madeOn(attacker, 7), ++weakened);
    }
    EXPECT_LT(deaths[3].chance, 110);
    // Exactly 0.5, as the factor stops at the bound itself and keeps no rounding remainder.
    EXPECT_EQ(dynamic_cast<kqWuji_3*>(slot(dancer, 3))->attenuation, 0.5);
}

TEST_F(WujiSkillsTest, ARisenDancerRollsNoRevivalAndADeadAttackerGetsNoTry) {
    kqHero* dancer = fighter(ForceType::Left, 1, kWuji, 1);
    kqHero* attacker = addHero(ForceType::Right, 1);
    dancer->lastAttacker = attacker;
    // Raised by another before its passive runs: only the weakening is tried, at 0.4.
    dancer->setHp(100);
    drawNext({atMost(40)});
    // With HP above 0 the revival is skipped, so the single queued draw goes to the weakening.
    dancer->execPassiveSkill(EPassiveTriggerType::Died_End);
    ASSERT_EQ(watch.rolls.size(), 1u);
    EXPECT_EQ(watch.rolls[0].perMille, 400);
    EXPECT_EQ(dynamic_cast<kqWuji_3*>(slot(dancer, 3))->attenuation, 1) << "no roll spent";
    // A last attacker that has died gets nothing; the revival still rolls (level 1: 100).
    watch.rolls.clear();
    attacker->setHp(0);
    dancer->setHp(0);
    dancer->execPassiveSkill(EPassiveTriggerType::Died_End);
    // The one roll left is the revival at its full level-1 chance of 100, since the first part
    // spent none. No draw is queued, so whether it passes is not checked.
    ASSERT_EQ(watch.rolls.size(), 1u);
    EXPECT_EQ(watch.rolls[0].perMille, 100);
    // The buff is still the one from the first part.
    EXPECT_EQ(madeOn(attacker, 7), 1);
}

TEST_F(WujiSkillsTest, TheVolleyDrainsTenMpFromEachEnemyItReachesEvenOnAMiss) {
    kqHero* dancer = fighter(ForceType::Left, 2, kWuji, 10);
    combattest::Values nimble;
    // Dodge this high makes the blow miss, which separates the drain from the damage.
    nimble.dodge = 1e9;
    std::vector<kqHero*> enemies = {addHero(ForceType::Right, 1), addHero(ForceType::Right, 2),
                                    addHero(ForceType::Right, 5), addHero(ForceType::Right, 9, nimble)};
    for (kqHero* enemy : enemies) enemy->setMp(50);
    kqBaseSkill* volley = slot(dancer, 2);
    ASSERT_NE(dynamic_cast<kqWuji_2*>(volley), nullptr);
    EXPECT_TRUE(volley->isAutoSkill);
    EXPECT_DOUBLE_EQ(volley->getDamageRatio(nullptr), 0.4);
    volley->execNormalSkill();
    EXPECT_EQ(volley->targetList.size(), 4u) << "up to five: all four";
    EXPECT_TRUE(volley->isActioning());
    // Nineteen frames are one short of the launch at frame 20.
    run(19);
    EXPECT_EQ(g_EffectSystem->effects().size(), 0u) << "the missiles leave at 20/30 s";
    bool endedWithFirst = false;
    for (int frame = 0; frame < 90 && !endedWithFirst; ++frame) {
        run(1);
        int drained = 0;
        // Adds 1 for each enemy already drained: from 50 MP a struck one is at 50 - 10 + 2 = 42
        // and a missed one at 40, so 42 covers both.
        for (kqHero* enemy : enemies) drained += enemy->state().mp() <= 42;
        // The loop stops at the first frame on which the volley has ended and at least one enemy
        // has lost its MP; 90 frames bound the wait.
        if (!volley->isActioning()) endedWithFirst = drained >= 1;
    }
    EXPECT_TRUE(endedWithFirst) << "it ends as its first missile ends";
    // Gives the missiles still in flight time to arrive, as the volley does not wait for them.
    run(60);
    // A blow taken gives its target 2 MP; the drain takes 10 whatever the blow did.
    for (int n : {0, 1, 2}) EXPECT_EQ(enemies[static_cast<size_t>(n)]->state().mp(), 42) << n;
    EXPECT_EQ(enemies[3]->state().mp(), 40);
    EXPECT_EQ(enemies[3]->state().hp(), enemies[3]->state().maxHp()) << "missed, drained all the same";
}

TEST_F(WujiSkillsTest, TheBigSkillCharmsByLevelAtNinetyPercentDamage) {
    struct Case {
        int level;
        double charm;
    };
    // The charm chance gains 0.02 a level from 0.7, so level 9 has 0.7 + 8 * 0.02 = 0.86. Level 10
    // jumps to 0.9 instead of 0.88, and level 11 stays there.
    for (const Case& c : {Case{1, 0.7}, Case{9, 0.86}, Case{10, 0.9}, Case{11, 0.9}}) {
        kqHero* dancer = fighter(ForceType::Left, 3, kWuji, c.level);
        kqBaseSkill* big = slot(dancer, 1);
        ASSERT_NE(dynamic_cast<kqWuji_1*>(big), nullptr);
        EXPECT_EQ(big->buffId1, 4);
        EXPECT_DOUBLE_EQ(big->buffId1Rate, c.charm) << c.level;
        EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), 0.9);
        EXPECT_EQ(big->getTargetType(), ETargetType::Condition_MinIntelligence);
        EXPECT_EQ(big->hitFrame, 15.0 / 30);
        kqBaseSkill* attack = slot(dancer, 0);
        ASSERT_NE(dynamic_cast<kqBaseDoubleMissileAttack*>(attack), nullptr);
        EXPECT_EQ(attack->hitFrame, 12.0 / 30);
        dancer->free();
    }
}

// ---- As kq-battle plays it ---------------------------------------------------------------------

class WujiFightTest : public battletest::BattleSystemTest {};

TEST_F(WujiFightTest, TheDancersDeathRollsItsRevivalAndThenItsKillersWeakening) {
    // A frail level-10 dancer beside two shieldmen against four: it dies in round 1; no
    // other fighter here rolls a chance of 200 or 600 per mille.
    using namespace battletest;
    Json dancer = hero(kWuji, 1);
    dancer["HeroBaseInfo"]["numScale"] = 0.3;
    // Level 10 in each of the four slots gives the rates looked for below: 200 for the first
    // revival and 600 for the weakening.
    for (int n = 0; n < 4; ++n) dancer["HeroMainAttrInfo"]["Skill" + std::to_string(n) + "Level"] = 10;
    Json self = side({wave({dancer, hero(kDaodunbing, 2), hero(kDaodunbing, 3)})});
    std::vector<Json> four;
    for (int cell : {1, 2, 3, 4}) four.push_back(hero(kDaodunbing, cell));
    const Json out = play(Json{{"BattleInfo", battleInfo(self, side({wave(four)}), 1, 30)}, {"auto", true}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    std::vector<double> rolls;
    int deaths = 0, weakened = 0;
    Json killer;
    for (const auto& round : out["log"])
        for (const auto& a : round["actions"]) {
            // Kills are read before the events of the same action, so the killer is known by the
            // time a buff event is compared with it.
            for (const auto& k : a["kills"])
                if (k["side"] == ForceType::Left && k["cell"] == 1) {
                    ++deaths;
                    killer = Json{{"side", a["side"]}, {"cell", a["cell"]}};
                }
            for (const auto& e : a["events"]) {
                // The rates are kept in log order and others are dropped, so the list also proves
                // that the revival rolls before the weakening.
                if (e["kind"] == "roll" && (e["rate"] == 200 || e["rate"] == 600)) rolls.push_back(e["rate"]);
                if (e["kind"] == "buff" && e["id"] == 7) {
                    EXPECT_EQ(e["carrier"], killer) << "the one that struck it last";
                    ++weakened;
                }
            }
        }
    ASSERT_EQ(deaths, 1);
    EXPECT_EQ(rolls, (std::vector<double>{200, 600}));
    EXPECT_EQ(weakened, 1) << "seed 1 passes the 600";
}

}  // namespace
