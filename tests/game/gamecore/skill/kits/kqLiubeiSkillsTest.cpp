// Liubei's skills, made by the registry from his classes: the LiXian's HP cost by level and its
// extra action (also when the cost kills him), the Jieyi link that moves an ally's losses to him
// and its end at his next cast, the twin swords switched on by his passive, and buff 46 on the
// Shu heroes, his own stronger for its one creation.
#include "game/gamecore/skill/kits/kqLiubeiKit.hpp"
#include "game/gamecore/skill/kqLiubei.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

constexpr int kLiubei = 1015, kShu = 1001, kWei = 1016, kShuBuff = 46;

class LiubeiSkillsTest : public herokittest::HeroSkillsTest {
protected:
    LiubeiSkillsTest() : HeroSkillsTest({kLiubei}) {
        // The record holds the ordinary strength of 0.05. The buff test later compares both the
        // buffs created and this record with it.
        kqBuffRecord& buff = config->edit<kqBuffTable>().records[kShuBuff];
        buff.id = kShuBuff;
        buff.buffType = BUFF_TYPE_PROPERTY_PHYSICATTACK;
        buff.param1 = 0.05;
        buff.round = 30;
        for (int id : {kShu, kWei}) addTemplate(id);
        // Country decides who gets buff 46, so two Shu templates and one Wei template are enough
        // to show both sides of the choice.
        config->edit<kqHeroTable>().records[kLiubei].country = ECountryType::ECountryType_Shu;
        config->edit<kqHeroTable>().records[kShu].country = ECountryType::ECountryType_Shu;
        config->edit<kqHeroTable>().records[kWei].country = ECountryType::ECountryType_Wei;
    }

    // The level goes to the fighter as a whole; a level of 0 stands for a Liubei whose passive is
    // not learnt.
    kqHero* liubei(int cell, int level, double hp = 100000) { return fighter(ForceType::Left, cell, kLiubei, level, hp); }
    kqHero* ally(int cell, double hp, int templateId = kShu) { return plain(ForceType::Left, cell, hp, templateId); }
};

TEST_F(LiubeiSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* hero = liubei(1, 1);
    EXPECT_NE(dynamic_cast<kqLiubei_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqLiubei_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqLiubei_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqLiubei_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqLiubei_4*>(slot(hero, 4)), nullptr);
    EXPECT_NE(dynamic_cast<kqLiubei_5*>(slot(hero, 5)), nullptr);
    EXPECT_TRUE(slot(hero, 2)->isAutoSkill);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->hitFrame, 0.25);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 1.2);
    EXPECT_DOUBLE_EQ(slot(hero, 5)->getDamageRatio(nullptr), 1);
}

// The cost is a share of his present HP, not of his maximum: 0.2 at level 1, 0.12 at level 9 and
// 0.1 at level 10. With 8000 HP left that is 1600, 960 and 800, though his maximum is a million.
// With 1 HP left, a tenth would be 0.1, yet he pays the whole 1 and dies.
TEST_F(LiubeiSkillsTest, LiXianPaysItsShareOfHisHpAndTheHealthiestAllyActsAgain) {
    struct Case {
        int level;
        double hp, cost;
        bool dies;
    };
    for (const Case& c : {Case{10, 8000, 800, false}, Case{1, 8000, 1600, false}, Case{9, 8000, 960, false},
                          Case{10, 1, 1, true}}) {
        kqHero* hero = liubei(1, c.level, 1e6);
        // He is made with a maximum of 1e6 and then brought down to the case's HP, which keeps
        // present and maximum HP apart.
        hero->addAndDecHp(c.hp - hero->state().hp());
        kqHero* weak = ally(2, 500);
        // Two allies tie at 5000, and the one in the lower cell must win the extra action. Exactly
        // one ally may be marked.
        kqHero* healthy = ally(3, 5000);
        kqHero* alsoHealthy = ally(4, 5000);
        slot(hero, 2)->execNormalSkill();
        EXPECT_TRUE(slot(hero, 2)->isActioning());
        runActions(8);
        EXPECT_DOUBLE_EQ(c.hp - hero->state().hp(), c.cost) << c.level << " " << c.hp;
        EXPECT_EQ(hero->isDie(), c.dies);
        EXPECT_TRUE(healthy->needRedo) << "the first of the healthiest, even when the cost killed him";
        EXPECT_FALSE(alsoHealthy->needRedo);
        EXPECT_FALSE(weak->needRedo);
        EXPECT_TRUE(slot(hero, 2)->targetList.empty()) << "the sacrifice strikes nobody";
        EXPECT_FALSE(slot(hero, 2)->isActioning());
        // The next case puts fighters in the same cells, so the field is emptied first.
        clearField();
    }
}

// With no ally to act again there is no sacrifice. At level 10 that would have cost 10000 of his
// 100000, while the strike takes 5000, so the exact loss tells the two paths apart.
TEST_F(LiubeiSkillsTest, AloneHeStrikesInsteadOfPaying) {
    kqHero* hero = liubei(1, 10);
    combattest::Values enemyValues;
    kqHero* enemy = addHero(ForceType::Right, 1, enemyValues);
    // Both HP values are read before the cast, as the checks below measure the change from them.
    const double hp = hero->state().hp(), enemyHp = enemy->state().hp();
    slot(hero, 2)->execNormalSkill();
    runActions(4);
    EXPECT_EQ(hero->state().hp(), hp - 5000) << "the strike paid only the twin swords' 0.05 of his maximum";
    EXPECT_LT(enemy->state().hp(), enemyHp);
    EXPECT_EQ(slot(hero, 2)->targetList.size(), 1u);
}

// One link exists at a time. While it holds, the linked ally keeps its HP and Liubei loses the
// amount instead: 700 off the ally leaves it at 3000 and him at 9300. His next cast first drops
// the old link, then heals him, and makes the new link only later in the action.
TEST_F(LiubeiSkillsTest, JieyiMovesTheWeakestAllysLossesToHimUntilHisNextCast) {
    kqHero* hero = liubei(1, 1, 10000);
    kqHero* weakest = ally(2, 3000);
    kqHero* other = ally(3, 6000);
    slot(hero, 1)->execSuperSkill();
    runActions(4);
    ASSERT_EQ(weakest->getXiShouOwner(), hero);
    EXPECT_EQ(other->getXiShouOwner(), nullptr);
    EXPECT_EQ(hero->state().hp(), 10000) << "healed at the cast's start, from full";
    weakest->addAndDecHp(-700);
    EXPECT_EQ(weakest->state().hp(), 3000);
    EXPECT_EQ(hero->state().hp(), 9300);
    // The other becomes the weakest: the first link ends before the second is made.
    other->addAndDecHp(-5000);
    // He goes from 9300 to 4300, which leaves room for the heal of 2500 to show in full; at the
    // first cast he was at his maximum and nothing could be seen.
    hero->addAndDecHp(-5000);
    slot(hero, 1)->execSuperSkill();
    // Checked before any time has run, so the old link must end in execSuperSkill itself.
    EXPECT_EQ(weakest->getXiShouOwner(), nullptr);
    EXPECT_EQ(hero->state().hp(), 4300 + 2500) << "a heal of 0.25 of his maximum, at once";
    runActions(4);
    EXPECT_EQ(other->getXiShouOwner(), hero);
    // The former partner now bears its own loss, 3000 to 2300, which proves that the old link is
    // really gone.
    weakest->addAndDecHp(-700);
    EXPECT_EQ(weakest->state().hp(), 2300);
}

// Without an ally the heal waits for the hit time, unlike the cast with a partner, which heals at
// once. At level 10 it is 0.35 of his 10000, so 4000 becomes 7500.
TEST_F(LiubeiSkillsTest, AloneHisBigSkillHealsHimAndLinksNobody) {
    kqHero* hero = liubei(1, 10, 10000);
    hero->addAndDecHp(-6000);
    slot(hero, 1)->execSuperSkill();
    EXPECT_EQ(hero->state().hp(), 4000) << "the heal lands at the hit time";
    runActions(4);
    EXPECT_EQ(hero->state().hp(), 4000 + 3500);
}

TEST_F(LiubeiSkillsTest, HisPassiveTurnsTheTwinSwordsOn) {
    // The kit is there even at level 0; only the twin swords flag depends on the passive.
    kqHero* without = liubei(1, 0);
    ASSERT_NE(without->kitAs<kqLiubeiKit>(), nullptr);
    EXPECT_FALSE(without->kitAs<kqLiubeiKit>()->hasTwinSwords()) << "no third skill";
    kqHero* with = liubei(2, 10, 10000);
    ASSERT_TRUE(with->kitAs<kqLiubeiKit>()->hasTwinSwords());
    // Full HP at level 10: a hit gains 0.1 of his maximum and costs him 0.05 of it.
    double damage = 100;
    // The damage is passed by reference and raised in place: 100 + 0.1 * 10000 = 1100. The same
    // call takes 0.05 * 10000 = 500 from his HP.
    with->kitAs<kqLiubeiKit>()->adjustDealtDamage(*with, damage);
    EXPECT_DOUBLE_EQ(damage, 1100);
    EXPECT_EQ(with->state().hp(), 9500);
}

TEST_F(LiubeiSkillsTest, Buff46GoesToTheShuHeroesAndHisOwnIsStrongerForItsCreationOnly) {
    kqHero* hero = liubei(1, 10);
    kqHero* shu = ally(2, 1000);
    kqHero* wei = ally(3, 1000, kWei);
    // The enemy uses the Shu template too, so country alone would let it in; only the side keeps
    // it out.
    kqHero* enemy = addHero(ForceType::Right, 1, {}, kShu);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    ASSERT_NE(buffOn(hero, kShuBuff), nullptr);
    EXPECT_DOUBLE_EQ(buffOn(hero, kShuBuff)->getParam1(), 0.15);
    ASSERT_NE(buffOn(shu, kShuBuff), nullptr);
    EXPECT_DOUBLE_EQ(buffOn(shu, kShuBuff)->getParam1(), 0.05);
    EXPECT_EQ(buffOn(wei, kShuBuff), nullptr);
    EXPECT_EQ(buffOn(enemy, kShuBuff), nullptr) << "his own side only";
    // His own buff has 0.15 while the ally's has 0.05. Reading the shared record afterwards shows
    // that his stronger value was not left behind in it, where later creations would pick it up.
    EXPECT_DOUBLE_EQ(config->find<kqBuffTable>()->getRecord(kShuBuff)->param1.value_or(0), 0.05)
        << "the record keeps its own value";
}

}  // namespace
