// Huangyueying's skills, made by the registry from her classes: the big skill's cycle of five buffs
// running on from cast to cast, a dodger included; the HP each debuff on her costs; and the killing
// blow passed on to the ally with the most HP.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqHuangyueying.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace huangyueyingtest {

// Sets Huangyueying on a small field, drives one skill or one formula call, and reads the outcome
// back from the fighters' HP and buffs. The fixture writes the buff rows first, and each test then
// makes her at the level it needs. Where several cases share a test body, the field is cleared
// between them, because they use the same cells again. Rolls are fixed through drawNext, so a
// chance passes or fails by choice.
constexpr int kHuangyueyingHero = 1026, kSilence = 5;

class HuangyueyingSkillsTest : public herokittest::HeroSkillsTest {
protected:
    HuangyueyingSkillsTest() : HeroSkillsTest({kHuangyueyingHero}) {
        for (int id : {17, 18, 60, 61, 62}) {
            kqBuffRecord& row = config->edit<kqBuffTable>().records[id];
            row.id = id;
            row.buffType = BUFF_TYPE_PROPERTY_PHYSICATTACK;
            row.param1 = -0.01;
            row.round = 5;
        }
        kqBuffRecord& silence = config->edit<kqBuffTable>().records[kSilence];
        silence.id = kSilence;
        silence.buffType = BUFF_TYPE_CONTROL_CHENMO;
        silence.round = 2;
        // The cleansing test needs a buff that may be cleared: with this off, silence could stay
        // on her after its cost is paid.
        silence.canClear = true;
    }
    kqHero* huangyueying(int level, double hp = 100000) {
        return fighter(ForceType::Left, 2, kHuangyueyingHero, level, hp);
    }
    // Gives the first buff found in the cycle's order, or 0 when there is none. An older buff
    // could hide a newer one, so the caller strips the cycle's buffs before each cast.
    static int cycleBuffOn(const kqHero* hero) {
        for (int id : kqHuangyueying_1::kCycle)
            if (hero->hasBuff(id)) return id;
        return 0;
    }
};

TEST_F(HuangyueyingSkillsTest, HerBigSkillHandsTheCycleOnFromCastToCastADodgerIncluded) {
    kqHero* hero = huangyueying(1);
    std::vector<kqHero*> enemies;
    for (int cell : {1, 2, 3}) enemies.push_back(addHero(ForceType::Right, cell));
    // Immune to both damage types, the second enemy still has to receive its buff and use up a
    // place in the cycle: 18 in the first cast, 62 in the second.
    enemies[1]->setImmunePhysic(true);
    enemies[1]->setImmuneMagic(true);
    auto* big = dynamic_cast<kqHuangyueying_1*>(slot(hero, 1));
    ASSERT_NE(big, nullptr);
    // Three targets use three of the five buffs, so the second cast starts at the fourth, 61, and
    // wraps round to 17 for its third target.
    for (const std::vector<int>& expected : {std::vector<int>{17, 18, 60}, std::vector<int>{61, 62, 17}}) {
        for (kqHero* enemy : enemies)
            for (int id : kqHuangyueying_1::kCycle) enemy->removeBuff(id);
        big->execSuperSkill();
        // Buffs go out in the order the skill chose its targets, which need not be the order of
        // the cells, so expectations are matched against this list.
        const std::vector<kqHero*> order = big->targetList;
        ASSERT_EQ(order.size(), 3u);
        runActions(4);
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(cycleBuffOn(order[i]), expected[i]) << i;
        EXPECT_FALSE(big->isActioning());
    }
}

TEST_F(HuangyueyingSkillsTest, EachDebuffOnHerCostsTheLevelsShareOfHerMaximumAndIsCleansed) {
    struct Case {
        int level;
        double hp, after;
    };
    // The cost is 15 % of the maximum at level 1, 7 % at level 9 and 5 % at level 10. In the last
    // case 15 % of 1000 is 150, which kills her at 150 HP; a share of her current HP would have
    // cost only 22.5.
    for (const Case& c : {Case{1, 1000, 850}, Case{10, 1000, 950}, Case{9, 1000, 930}, Case{1, 150, 0}}) {
        kqHero* hero = huangyueying(c.level, 1000);
        hero->setHp(c.hp);
        kqHero* enemy = addHero(ForceType::Right, 1);
        g_BuffSystem->createBuff(enemy, hero, kSilence, 0, 0);
        EXPECT_EQ(hero->state().hp(), c.after) << "level " << c.level;
        EXPECT_EQ(hero->isDie(), c.after == 0);
        if (!hero->isDie()) EXPECT_FALSE(hero->hasBuff(kSilence)) << "cleansed";
        clearField();
    }
}

TEST_F(HuangyueyingSkillsTest, APassingRollHandsAKillingBlowToTheHealthiestAlly) {
    kqHero* hero = huangyueying(10, 1000);
    hero->setHp(100);
    kqHero* healthiest = plain(ForceType::Left, 3, 5000);
    plain(ForceType::Left, 4, 3000);
    // A value of r = 80 gives 800 and passes, while 81 gives 810 and fails.
    drawNext({[](int r) { return (r * 10) % 1000 <= 800; }});
    // The blow of 700 exceeds her 100 HP. It comes back as 0 for her, the ally with 5000 falls to
    // 4300, and she gains 100 HP herself.
    EXPECT_EQ(kqCombatFormula::calcImmuneDeathAttackRate(hero, 700), 0);
    EXPECT_EQ(healthiest->state().hp(), 4300);
    EXPECT_EQ(hero->state().hp(), 200);
}

TEST_F(HuangyueyingSkillsTest, AsTheHealthiestOfHerSideOrOnAFailedRollSheTakesTheBlow) {
    for (bool healthiest : {true, false}) {
        kqHero* hero = huangyueying(10, 100000);
        kqHero* ally = plain(ForceType::Left, 3, 5000);
        if (!healthiest) hero->setHp(100);
        // Each case blocks the hand-over for one reason alone: in the first the roll passes but no
        // ally has more HP than she has, in the second the ally is healthier but the roll fails.
        drawNext({healthiest ? [](int r) { return (r * 10) % 1000 <= 800; } : [](int r) { return (r * 10) % 1000 > 800; }});
        // One point above her HP makes the blow deadly in both cases, 100001 and then 101; it must
        // come back unchanged.
        const double blow = hero->state().hp() + 1;
        EXPECT_EQ(kqCombatFormula::calcImmuneDeathAttackRate(hero, blow), blow);
        EXPECT_EQ(ally->state().hp(), 5000);
        clearField();
    }
}

}  // namespace huangyueyingtest
