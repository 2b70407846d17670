// The heroes' own battle rules that their kits apply once their skills switch them on: the
// stances of Hubenjun and Dianwei, Daqiao's calm mind, Xiaoqiao's MP gift, Zhangchunhua's short
// immunity, Taishici's charge and kill rewards, Machao's counter reward and the fire mark.
#include <gtest/gtest.h>

#include <cmath>

#include "game/gamecore/skill/kits/kqDaqiaoKit.hpp"
#include "game/gamecore/skill/kits/kqDianweiKit.hpp"
#include "game/gamecore/skill/kits/kqHubenjunKit.hpp"
#include "game/gamecore/skill/kits/kqMachaoKit.hpp"
#include "game/gamecore/skill/kits/kqTaishiciKit.hpp"
#include "game/gamecore/skill/kits/kqXiandengsishiKit.hpp"
#include "game/gamecore/skill/kits/kqXiaoqiaoKit.hpp"
#include "game/gamecore/skill/kits/kqZhangchunhuaKit.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/battleview/kqXiandengsishiFireMark.hpp"

namespace {

using namespace battletest;

// Starts a level battle of five against five, puts the kit under test on one hero and then either
// calls the kit's methods directly or lets the hero's update reach it. A kit's rule is off until
// its enable method is called, and the amounts passed there are the ones the tests expect back
// from the hero's state and getters. left and right index the live battle's own hero lists, so a
// change made to one hero is seen by the rules that look at its allies or enemies.
class HeroMechanicsTest : public BattleSystemTest {
protected:
    HeroMechanicsTest() { g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}}); }
    kqHero* left(size_t i) { return g_CombatSystem->getHeros(ForceType::Left)[i]; }
    kqHero* right(size_t i) { return g_CombatSystem->getHeros(ForceType::Right)[i]; }
    // The hero given that kit, in place of its own.
    template <class Kit>
    Kit* giveKit(kqHero* hero) {
        // The hero owns the kit and the old one is destroyed here, so a pointer kept from an
        // earlier giveKit on the same hero is dead after this. The returned pointer only borrows.
        hero->kit = std::make_unique<Kit>();
        return hero->kitAs<Kit>();
    }
};

TEST_F(HeroMechanicsTest, HubenjunAttacksFromFiftyPercentRoundedUpAndDefendsBelow) {
    kqHero* hero = left(0);
    auto* kit = giveKit<kqHubenjunKit>(hero);
    kit->enableStance(0.05);
    // The three ratios are taken before the first update and serve as the plain values for every
    // case below.
    const double attack = hero->state().ratio(kqFightValue::PhysicAttack),
                 defend = hero->state().ratio(kqFightValue::PhysicDefend);
    const double magicDefend = hero->state().ratio(kqFightValue::MagicDefend);
    struct Case {
        double hpShare;
        bool attack;
    } cases[] = {{1, true}, {0.495, true}, {0.489, false}, {0.1, false}};
    // The HP share counts as a whole percent rounded up: 49.5 becomes 50 and still attacks, 48.9
    // becomes 49 and defends. The cases run on one hero, so the switch at 0.489 also shows that
    // the attack share is gone once the defence share comes.
    for (const Case& c : cases) {
        hero->setHp(hero->state().maxHp() * c.hpShare);
        // A step of 0 lets the stance follow the new HP without any time passing.
        hero->update(0);
        EXPECT_EQ(hero->getSkillPhysicDamage(), attack + (c.attack ? 0.05 : 0)) << c.hpShare;
        EXPECT_EQ(hero->getSkillPhysicDefend(), defend + (c.attack ? 0 : 0.05)) << c.hpShare;
        EXPECT_EQ(hero->getSkillMagicDefend(), magicDefend + (c.attack ? 0 : 0.05)) << c.hpShare;
    }
}

TEST_F(HeroMechanicsTest, DianweiAttacksWhileThreeEnemiesLiveAndDefendsAfter) {
    kqHero* hero = left(0);
    giveKit<kqDianweiKit>(hero)->enableStance(0.2);
    // Two of the five enemies at 0 HP leave three, which is still enough to attack. The third one
    // below leaves two and turns the stance to defence.
    right(0)->setHp(0);
    right(1)->setHp(0);
    hero->update(0);
    // The share is expected on top of the state's ratio as it is now, so the stance lives in what
    // the getter returns and is not written into the ratio itself.
    EXPECT_EQ(hero->getSkillPhysicDamage(), hero->state().ratio(kqFightValue::PhysicAttack) + 0.2);
    EXPECT_EQ(hero->getSkillPhysicDefend(), hero->state().ratio(kqFightValue::PhysicDefend));
    right(2)->setHp(0);
    hero->update(0);
    EXPECT_EQ(hero->getSkillPhysicDamage(), hero->state().ratio(kqFightValue::PhysicAttack));
    EXPECT_EQ(hero->getSkillPhysicDefend(), hero->state().ratio(kqFightValue::PhysicDefend) + 0.2);
    EXPECT_EQ(hero->getSkillMagicDefend(), hero->state().ratio(kqFightValue::MagicDefend) + 0.2);
}

TEST_F(HeroMechanicsTest, DaqiaosBaseDefenceGrowsAsHerMpFalls) {
    kqHero* hero = left(0);
    giveKit<kqDaqiaoKit>(hero)->enableCalmMind(0.5);
    // At 100 MP nothing is missing, so the defence is just base plus absolute. That makes it the
    // reference for the next step.
    hero->setMp(100);
    hero->update(0);
    const double full = hero->state().value(kqFightValue::PhysicDefend);
    EXPECT_EQ(full,
              hero->state().base(kqFightValue::PhysicDefend) + hero->state().absolute(kqFightValue::PhysicDefend));
    hero->setMp(40);
    hero->update(0);
    // With 40 MP, 0.6 of the MP is missing, and 0.6 * 0.5 adds 0.3 of the base defence. The growth
    // is taken from the base alone, not from the absolute part.
    EXPECT_DOUBLE_EQ(hero->state().value(kqFightValue::PhysicDefend),
                     full + 0.6 * 0.5 * hero->state().base(kqFightValue::PhysicDefend));
    EXPECT_DOUBLE_EQ(hero->state().value(kqFightValue::MagicDefend),
                     hero->state().base(kqFightValue::MagicDefend) * (1 + 0.3));
}

TEST_F(HeroMechanicsTest, XiaoqiaoGivesTheAllyWithTheMostMpBelowAHundred) {
    kqHero* xiaoqiao = left(0);
    auto* kit = giveKit<kqXiaoqiaoKit>(xiaoqiao);
    kit->enableMpGift(5);
    // Only 80 and 95 are below 100. The higher one gets the 5 and becomes 100, while 80 stays as
    // it is; those already at 100 are passed over although they have more.
    const double mp[] = {100, 80, 95, 100, 100};
    for (size_t i = 0; i < 5; ++i) left(i)->setMp(mp[i]);
    kit->giveMp(*xiaoqiao);
    EXPECT_EQ(left(2)->state().mp(), 100);
    EXPECT_EQ(left(1)->state().mp(), 80);
    // Everyone full: nothing.
    left(1)->setMp(100);
    kit->giveMp(*xiaoqiao);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(left(i)->state().mp(), 100);
}

TEST_F(HeroMechanicsTest, ZhangchunhuasShortImmunityEndsAfterTwoSecondsAndRestoresHers) {
    kqHero* hero = left(0);
    auto* kit = giveKit<kqZhangchunhuaKit>(hero);
    kit->enterShortImmunity(*hero);
    EXPECT_FALSE(hero->isImmunePhysic());  // not her rule yet
    kit->enableShortImmunity();
    // Magic immunity is on before the short immunity starts and physical immunity is off, so the
    // end has one of each to restore.
    hero->setImmuneMagic(true);
    kit->enterShortImmunity(*hero);
    EXPECT_TRUE(hero->isImmunePhysic() && hero->isImmuneMagic());
    hero->update(1.5);
    EXPECT_TRUE(kit->inShortImmunity());
    // 1.5 and 0.5 make exactly 2 s, and that is already enough to end it.
    hero->update(0.5);
    EXPECT_FALSE(kit->inShortImmunity());
    EXPECT_FALSE(hero->isImmunePhysic());
    // The end puts back what was there before instead of switching both off, so the immunity he
    // had already survives.
    EXPECT_TRUE(hero->isImmuneMagic());
}

TEST_F(HeroMechanicsTest, TaishicisChargeAppliesOnceAndStunsHimWhenItEnds) {
    kqHero* hero = left(0);
    auto* kit = giveKit<kqTaishiciKit>(hero);
    // Both values are kept from before the charge, because its end must bring back exactly these.
    const double violent = hero->state().absolute(kqFightValue::Violent),
                 attack = hero->state().ratio(kqFightValue::PhysicAttack);
    kit->startCharge(*hero, 100);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 58));
    // The damage pipeline asks his kit before each strike: the charge counts once.
    kit->beforeStrike(*hero, *right(0));
    kit->beforeStrike(*hero, *right(0));
    // Two strikes were announced, yet the bonus is 100 and 0.5, not 200 and 1.0.
    EXPECT_EQ(hero->state().absolute(kqFightValue::Violent), violent + 100);
    EXPECT_EQ(hero->state().ratio(kqFightValue::PhysicAttack), attack + 0.5);
    // Ending the charge takes both bonuses back and exchanges buff 58, which marks the charge, for
    // buff 1, the stun.
    kit->endCharge(*hero);
    EXPECT_EQ(hero->state().absolute(kqFightValue::Violent), violent);
    EXPECT_EQ(hero->state().ratio(kqFightValue::PhysicAttack), attack);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 1));
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 58));
    EXPECT_FALSE(kit->isCharging());
}

TEST_F(HeroMechanicsTest, KillAndCounterRewardsAddUpAndHealFromTheBaseMaximum) {
    kqHero* hero = left(0);
    kqHero* machao = left(1);
    // Low HP leaves room for the heals below to show in full.
    hero->setHp(100);
    machao->setHp(100);
    const double attack = hero->state().ratio(kqFightValue::PhysicAttack),
                 machaoAttack = machao->state().ratio(kqFightValue::PhysicAttack);
    auto* taishici = giveKit<kqTaishiciKit>(hero);
    auto* machaoKit = giveKit<kqMachaoKit>(machao);
    // Each reward is called once before it is enabled and must change nothing, so callers need not
    // ask first whether the hero has the rule.
    taishici->actAgain(*hero);
    taishici->archeryBonus(*hero);
    machaoKit->counterReward(*machao);
    EXPECT_EQ(hero->state().hp(), 100);  // none of them is their rule yet
    EXPECT_EQ(machao->state().hp(), 100);
    taishici->enableActAgain(0.1);
    taishici->enableArcheryBonus(0.2);
    machaoKit->enableCounterReward(0.05);
    taishici->actAgain(*hero);
    EXPECT_TRUE(hero->needRedo);
    // The heal is a share of the base maximum HP, not of the current maximum, and is rounded up to
    // a whole point.
    EXPECT_EQ(hero->state().hp(), 100 + std::ceil(hero->state().baseMaxHp() * 0.1));
    // This reward adds up with every call: two times 0.2 make the 0.4 expected below.
    taishici->archeryBonus(*hero);
    taishici->archeryBonus(*hero);
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::PhysicAttack), attack + 0.4);
    machaoKit->counterReward(*machao);
    EXPECT_DOUBLE_EQ(machao->state().ratio(kqFightValue::PhysicAttack), machaoAttack + 0.05);
    EXPECT_EQ(machao->state().hp(), 100 + std::ceil(machao->state().baseMaxHp() * 0.05));
}

TEST_F(HeroMechanicsTest, TheFireMarkIsMadeOnceAndHiddenAtDeath) {
    kqHero* hero = left(0);
    auto* kit = giveKit<kqXiandengsishiKit>(hero);
    kit->showFireMark(*hero);
    // The kit hands the mark out under a more general type; the cast reaches the screen object
    // whose node can be checked.
    auto* picture = dynamic_cast<kqFireMarkView*>(kit->fireMark());
    ASSERT_TRUE(picture);
    engine::Node* mark = picture->node();
    EXPECT_EQ(mark->getParent(), figureOf(hero));
    // Death only hides the mark. The node and the picture stay alive, so showing it again gives
    // the same object back and makes no second one.
    kit->onDeath(*hero);
    EXPECT_FALSE(mark->isVisible());
    kit->showFireMark(*hero);
    EXPECT_EQ(kit->fireMark(), picture);
    EXPECT_TRUE(mark->isVisible());
}

}  // namespace
