// The heroes' own battle rules that the hero applies itself once a kit switches them on: the
// stances of Hubenjun and Dianwei, Daqiao's calm mind, Xiaoqiao's MP gift, Zhangchunhua's short
// immunity and Taishici's charge.
#include <gtest/gtest.h>

#include <cmath>

#include "game/gamecore/skill/kits/kqDaqiaoKit.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

class HeroMechanicsTest : public BattleSystemTest {
protected:
    HeroMechanicsTest() { g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}}); }
    kqHero* left(size_t i) { return g_CombatSystem->getHeros(ForceType::Left)[i]; }
    kqHero* right(size_t i) { return g_CombatSystem->getHeros(ForceType::Right)[i]; }
};

TEST_F(HeroMechanicsTest, HubenjunAttacksFromFiftyPercentRoundedUpAndDefendsBelow) {
    kqHero* hero = left(0);
    hero->hasGongShouZiRu = true;
    hero->gszrSkillLevelRatio = 0.05;
    struct Case {
        double hpShare;
        bool attack;
    } cases[] = {{1, true}, {0.495, true}, {0.489, false}, {0.1, false}};
    for (const Case& c : cases) {
        hero->curHp = hero->maxHp * c.hpShare;
        hero->updateHubenjunGongShouZiRu();
        EXPECT_EQ(hero->gszrPhysicAttack, c.attack ? 0.05 : 0) << c.hpShare;
        EXPECT_EQ(hero->gszrPhysicDefend, c.attack ? 0 : 0.05) << c.hpShare;
        EXPECT_EQ(hero->gszrMagicDefend, c.attack ? 0 : 0.05) << c.hpShare;
    }
}

TEST_F(HeroMechanicsTest, DianweiAttacksWhileThreeEnemiesLiveAndDefendsAfter) {
    kqHero* hero = left(0);
    hero->dianweiTuwei = true;
    hero->dianweiTuweiRatio = 0.2;
    right(0)->curHp = 0;
    right(1)->curHp = 0;
    hero->update(0);
    EXPECT_EQ(hero->dianweiTuweiPhysicAttackAdd, 0.2);
    EXPECT_EQ(hero->dianweiTuweiDefendAdd, 0);
    right(2)->curHp = 0;
    hero->update(0);
    EXPECT_EQ(hero->dianweiTuweiPhysicAttackAdd, 0);
    EXPECT_EQ(hero->dianweiTuweiDefendAdd, 0.2);
    EXPECT_EQ(hero->getSkillPhysicDefend(), hero->buffPhysicDefendAdd + 0.2);
}

TEST_F(HeroMechanicsTest, DaqiaosBaseDefenceGrowsAsHerMpFalls) {
    kqHero* hero = left(0);
    hero->kit = std::make_unique<kqDaqiaoKit>();
    hero->kitAs<kqDaqiaoKit>()->enableCalmMind(0.5);
    hero->curMp = 100;
    hero->update(0);
    const double full = hero->physicDefend;
    EXPECT_EQ(full, hero->basePhysicDefend + hero->absPhysicDefend);
    hero->curMp = 40;
    hero->update(0);
    EXPECT_DOUBLE_EQ(hero->physicDefend, full + 0.6 * 0.5 * hero->basePhysicDefend);
    EXPECT_DOUBLE_EQ(hero->magicDefend, hero->baseMagicDefend * (1 + 0.3));
}

TEST_F(HeroMechanicsTest, XiaoqiaoGivesTheAllyWithTheMostMpBelowAHundred) {
    kqHero* xiaoqiao = left(0);
    xiaoqiao->xqTianxian = true;
    xiaoqiao->xqTianxianMpFactor = 5;
    const double mp[] = {100, 80, 95, 100, 100};
    for (size_t i = 0; i < 5; ++i) left(i)->curMp = mp[i];
    xiaoqiao->checkXiaoqiaoTianxian();
    EXPECT_EQ(left(2)->curMp, 100);
    EXPECT_EQ(left(1)->curMp, 80);
    // Everyone full: nothing.
    left(1)->curMp = 100;
    xiaoqiao->checkXiaoqiaoTianxian();
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(left(i)->curMp, 100);
}

TEST_F(HeroMechanicsTest, ZhangchunhuasShortImmunityEndsAfterTwoSecondsAndRestoresHers) {
    kqHero* hero = left(0);
    hero->enterZCHSiji();
    EXPECT_FALSE(hero->isImmunePhysic());  // not her rule yet
    hero->zchSijiEnable = true;
    hero->setImmuneMagic(true);
    hero->enterZCHSiji();
    EXPECT_TRUE(hero->isImmunePhysic() && hero->isImmuneMagic());
    hero->updateZCHSiji(1.9);
    EXPECT_TRUE(hero->zchSiji);
    hero->updateZCHSiji(0.1);
    EXPECT_FALSE(hero->zchSiji);
    EXPECT_FALSE(hero->isImmunePhysic());
    EXPECT_TRUE(hero->isImmuneMagic());
}

TEST_F(HeroMechanicsTest, TaishicisChargeAppliesOnceAndStunsHimWhenItEnds) {
    kqHero* hero = left(0);
    const double violent = hero->absViolent, attack = hero->buffPhysicAttackAdd;
    hero->setTscXuli(100);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 58));
    hero->checkTscXuli();
    hero->checkTscXuli();
    EXPECT_EQ(hero->absViolent, violent + 100);
    EXPECT_EQ(hero->buffPhysicAttackAdd, attack + 0.5);
    hero->removeTscXuli();
    EXPECT_EQ(hero->absViolent, violent);
    EXPECT_EQ(hero->buffPhysicAttackAdd, attack);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 1));
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 58));
    EXPECT_FALSE(hero->tscXuling);
}

TEST_F(HeroMechanicsTest, KillAndCounterRewardsAddUpAndHealFromTheBaseMaximum) {
    kqHero* hero = left(0);
    hero->curHp = 100;
    const double attack = hero->buffPhysicAttackAdd;
    hero->checkTscCanDoubleAttack();
    hero->checkTscShejianjiqiao();
    hero->checkMachaoRebackFightGift();
    EXPECT_EQ(hero->curHp, 100);  // none of them is his rule yet
    hero->tscCanDoubleAttack = hero->tscShejianjiqiao = hero->machaoRebackFightGift = true;
    hero->tscCanDoubleHpBackRatio = 0.1;
    hero->tscShejianjiqiaoPhyAttackAdd = 0.2;
    hero->machaoRebackFightGiftRatio = 0.05;
    hero->checkTscCanDoubleAttack();
    EXPECT_TRUE(hero->needRedo);
    EXPECT_EQ(hero->curHp, 100 + std::ceil(hero->baseMaxHp * 0.1));
    hero->checkTscShejianjiqiao();
    hero->checkTscShejianjiqiao();
    hero->checkMachaoRebackFightGift();
    EXPECT_DOUBLE_EQ(hero->buffPhysicAttackAdd, attack + 0.4 + 0.05);
}

TEST_F(HeroMechanicsTest, TheFireMarkIsMadeOnceAndHiddenAtDeath) {
    kqHero* hero = left(0);
    hero->addXdssFx();
    ASSERT_TRUE(hero->xdssFx);
    engine::Node* mark = hero->xdssFx.get();
    EXPECT_EQ(mark->getParent(), hero);
    hero->removeXdssFx();
    EXPECT_FALSE(mark->isVisible());
    hero->addXdssFx();
    EXPECT_EQ(hero->xdssFx.get(), mark);
    EXPECT_TRUE(mark->isVisible());
}

}  // namespace
