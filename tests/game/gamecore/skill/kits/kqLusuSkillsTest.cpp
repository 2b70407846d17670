// Lusu's skills, made by the registry from his classes: his MP for every HP loss by level, with
// his skill's own name over him; the big skill's plain exchange with the ally who has the least MP
// (the first in cell order when all are full); the silence only on a blow that lands; the gift's
// kind by the source's main values; and the turn-start MP only while his own bar is full.
#include <gtest/gtest.h>

#include "engine/Label.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/skill/kits/kqLusuKit.hpp"
#include "game/gamecore/skill/kqLusu.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace lusutest {

constexpr int kLusuHero = 1041, kSilence = 5;

class LusuSkillsTest : public herokittest::HeroSkillsTest {
protected:
    LusuSkillsTest() : HeroSkillsTest({kLusuHero}) {
        kqBuffRecord& silence = config->edit<kqBuffTable>().records[kSilence];
        silence.id = kSilence;
        silence.buffType = BUFF_TYPE_CONTROL_CHENMO;
        silence.round = 2;
        addSkillRecord(SKILLID_LUSU_4, ESkillDamageType::Magic);
        // The record needs a name of its own, because the HP loss test compares the label over his
        // head with it.
        config->edit<kqSkillTable>().records[SKILLID_LUSU_4].name = "Phản Hồi";
        // The strike and the big skill are given magic damage records, which is why the tests that
        // need their blows to hurt set magicAttack.
        for (int slot : {0, 1}) addSkillRecord(kqSkillIdOf(kLusuHero, slot), ESkillDamageType::Magic);
    }
    // Only hp, magicAttack and energyBack are taken from the given values. Other fields, such as
    // physicAttack, don't reach him through this helper.
    kqHero* lusu(int cell, int level, combattest::Values v = {}) {
        kqHero* hero = fighter(ForceType::Left, cell, kLusuHero, level, v.hp);
        auto& x = hero->heroBattleData->HeroExtraAttrInfo;
        x.MagicAttack = v.magicAttack;
        x.EnergyBack = v.energyBack;
        // The battle values are worked out again after the attributes are edited; withMain below
        // keeps the same order.
        hero->caclServerProperty(*hero->heroBattleData);
        return hero;
    }
    kqHero* withMp(int side, int cell, double mp, combattest::Values v = {}) {
        kqHero* hero = addHero(side, cell, v);
        hero->setMp(mp);
        return hero;
    }
    // A hero whose main values are these.
    kqHero* withMain(int cell, double force, double intelligence, double tili) {
        kqHero* hero = addHero(ForceType::Left, cell);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        main.Force = force;
        main.Intelligence = intelligence;
        main.Tili = tili;
        hero->caclServerProperty(*hero->heroBattleData);
        return hero;
    }
};

TEST_F(LusuSkillsTest, EachHpLossGivesHimTheLevelsMpRoundedUpAndAHealOrANoughtGivesNothing) {
    // The gain is half the level rounded up: level 3 gives 2 and level 10 gives 5. The table is
    // indexed by level - 1.
    const int gains[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    for (int level = 1; level <= 10; ++level) {
        kqHero* hero = lusu(1, level);
        // The passive must run at his show before any loss, since it is what turns hasMpOnDamage
        // on in his kit.
        hero->execPassiveSkill(EPassiveTriggerType::InitShow);
        ASSERT_TRUE(hero->kitAs<kqLusuKit>()->hasMpOnDamage());
        hero->addAndDecHp(-100);
        EXPECT_EQ(hero->state().mp(), gains[level - 1]) << "level " << level;
        // A missing label is read as empty text, so the check fails with a message instead of
        // reading through a null pointer.
        EXPECT_EQ(kqHeroView::of(hero)->lbSkillName ? kqHeroView::of(hero)->lbSkillName->getString() : "", "Phản Hồi") << "his skill's own name";
        // A change of 0 and a heal go through the same method as a loss, and neither may add MP.
        hero->addAndDecHp(0);
        hero->addAndDecHp(50);
        EXPECT_EQ(hero->state().mp(), gains[level - 1]);
        clearField();
    }
}

TEST_F(LusuSkillsTest, ABlowThatMissesGivesHimNoMp) {
    kqHero* hero = lusu(1, 10);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    // He is immune to both kinds, so the blow does nothing whichever kind the enemy's skill has.
    // At level 10 a real loss would have given 5 MP, so 0 shows that none was counted.
    hero->setImmunePhysic(true);
    hero->setImmuneMagic(true);
    combattest::Values strong;
    strong.physicAttack = strong.magicAttack = 5000;
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    EXPECT_EQ(g_CombatFormula->calcDamage(enemy, hero, skillOf(enemy, 1)).damage, 0);
    EXPECT_EQ(hero->state().mp(), 0);
}

// Everyone on his side has 100 MP, so the lowest cell decides, though Lusu himself was made first
// and stands in cell 3. The ally's 100 and the enemy's 40 change places; the blow's own MP then
// finds the enemy's bar full.
TEST_F(LusuSkillsTest, WithEveryAllyFullTheBigSkillSwapsPlainlyWithTheFirstInCellOrder) {
    combattest::Values v;
    v.magicAttack = 1000;
    kqHero* hero = lusu(3, 10, v);
    hero->setMp(100);
    combattest::Values returning;
    // An MP return of 50 would push the ally above 40 if the exchange went through the ordinary
    // gain, so this value makes an exact 40 a real proof.
    returning.energyBack = 50;
    kqHero* first = withMp(ForceType::Left, 1, 100, returning);
    kqHero* second = withMp(ForceType::Left, 2, 100, returning);
    withMp(ForceType::Right, 1, 10);
    kqHero* richest = withMp(ForceType::Right, 2, 40);
    auto* big = dynamic_cast<kqLusu_1*>(slot(hero, 1));
    big->execSuperSkill();
    ASSERT_EQ(big->targetList, std::vector<kqHero*>{richest});
    // The partner is picked when the cast starts, while the MP changes hands only as the actions
    // run.
    EXPECT_EQ(big->minMpFriend, first);
    runActions(4);
    EXPECT_EQ(first->state().mp(), 40) << "a plain exchange, with no MP return";
    EXPECT_EQ(second->state().mp(), 100);
    EXPECT_EQ(richest->state().mp(), 100) << "his ally's full bar, the blow's MP capped";
    EXPECT_LT(richest->state().hp(), richest->state().maxHp());
    EXPECT_FALSE(big->isActioning());
}

TEST_F(LusuSkillsTest, TheBigSkillSwapsWithTheAllyWhoHasTheLeastMp) {
    combattest::Values v;
    v.magicAttack = 1000;
    kqHero* hero = lusu(1, 1, v);
    hero->setMp(100);
    withMp(ForceType::Left, 2, 30);
    // The poorest stands in the later cell, so cell order would pick the wrong ally. After the
    // exchange it holds the enemy's 70, and the enemy holds its 5 plus whatever the blow gives.
    kqHero* poorest = withMp(ForceType::Left, 3, 5);
    kqHero* enemy = withMp(ForceType::Right, 1, 70);
    auto* big = dynamic_cast<kqLusu_1*>(slot(hero, 1));
    big->execSuperSkill();
    EXPECT_EQ(big->minMpFriend, poorest);
    runActions(4);
    EXPECT_EQ(poorest->state().mp(), 70);
    EXPECT_GT(enemy->state().mp(), 5) << "5 swapped in, then the blow's MP";
    EXPECT_LT(enemy->state().mp(), 70);
}

TEST_F(LusuSkillsTest, HisStrikeSilencesTheEnemyWithTheMostMpOnlyWhenItLands) {
    combattest::Values v;
    v.magicAttack = 1000;
    // Immunity changes only the outcome, not the aim: on both passes the enemy with 60 MP is
    // chosen over the one with 10, but the silence needs a blow that did damage.
    for (bool immune : {false, true}) {
        kqHero* hero = lusu(1, 1, v);
        withMp(ForceType::Right, 1, 10);
        kqHero* richest = withMp(ForceType::Right, 2, 60);
        richest->setImmunePhysic(immune);
        richest->setImmuneMagic(immune);
        slot(hero, 0)->execNormalSkill();
        ASSERT_EQ(slot(hero, 0)->targetList, std::vector<kqHero*>{richest});
        runActions(3);
        EXPECT_EQ(buffOn(richest, kSilence) != nullptr, !immune) << (immune ? "immune" : "struck");
        clearField();
    }
}

TEST_F(LusuSkillsTest, TheGiftFollowsTheSourcesMainValues) {
    struct Case {
        double force, intelligence, tili;
        kqLusu_2::Gift gift;
    };
    // Physic needs force above intelligence, so a tie at 40 goes to magic. Stamina needs tili
    // above both: 50 against 50 stays magic and 51 wins. In the last case the values below 0 count
    // as 0, so all three tie and magic is left; compared as they are, the tili of 0 would be the
    // greatest.
    for (const Case& c : {Case{50, 40, 10, kqLusu_2::Gift::Physic}, Case{40, 50, 10, kqLusu_2::Gift::Magic},
                          Case{40, 40, 10, kqLusu_2::Gift::Magic}, Case{40, 50, 50, kqLusu_2::Gift::Magic},
                          Case{40, 50, 51, kqLusu_2::Gift::Stamina}, Case{-10, -20, 0, kqLusu_2::Gift::Magic}}) {
        EXPECT_EQ(kqLusu_2::giftOf(*withMain(1, c.force, c.intelligence, c.tili)), c.gift)
            << c.force << " " << c.intelligence << " " << c.tili;
        clearField();
    }
}

TEST_F(LusuSkillsTest, TheGiftAddsAShareOfTheSourcesBaseValuesToEveryTarget) {
    combattest::Values v;
    v.physicAttack = 1000;
    v.physicDefend = 500;
    // The physic values reach only the ally, as the helper for Lusu doesn't copy them.
    kqHero* hero = lusu(1, 10, v);
    kqHero* ally = addHero(ForceType::Left, 2, v);
    auto& main = *ally->heroBattleData->HeroMainAttrInfo;
    main.Force = 100;
    ally->caclServerProperty(*ally->heroBattleData);
    // Lusu's own main values are 0, so the gift is magic when he is the source: only the ally's
    // gives attack.
    auto* gift = dynamic_cast<kqLusu_2*>(slot(hero, 2));
    gift->execNormalSkill();
    ASSERT_NE(gift->friendHero, nullptr);
    // The source may be either of the two, so the expected values follow the one the skill picked.
    const bool physic = gift->friendHero == ally;
    runActions(3);
    // With the ally as source, its attack grows by a tenth of its own 1000; with Lusu as source it
    // stays at 1000.
    EXPECT_EQ(ally->state().value(kqFightValue::PhysicAttack), physic ? 1100 : 1000);
    EXPECT_EQ(ally->state().value(kqFightValue::PhysicDefend), physic ? 1050 : 500);
}

TEST_F(LusuSkillsTest, TheTurnStartMpGoesToAnAllyOnlyWhileHisBarIsFull) {
    kqHero* hero = lusu(1, 10);
    kqHero* ally = withMp(ForceType::Left, 2, 0);
    // One point short of a full bar gives nothing; at 100 the ally gains 20. The MP is not taken
    // from Lusu, who still has 100 afterwards.
    hero->setMp(99);
    slot(hero, 3)->execPassiveSkill();
    EXPECT_EQ(ally->state().mp(), 0);
    hero->setMp(100);
    slot(hero, 3)->execPassiveSkill();
    EXPECT_EQ(ally->state().mp(), 20);
    EXPECT_EQ(hero->state().mp(), 100);
    EXPECT_FALSE(slot(hero, 3)->isActioning());
}

TEST_F(LusuSkillsTest, AloneTheTurnStartMpFindsNobodyAndShowsNoBubble) {
    kqHero* hero = lusu(1, 10);
    hero->setMp(100);
    slot(hero, 3)->execPassiveSkill();
    EXPECT_TRUE(slot(hero, 3)->targetList.empty());
    // The bubble sprite may never have been made, so either a null pointer or a hidden sprite
    // counts as no bubble.
    EXPECT_FALSE(kqHeroView::of(hero)->spriteSkillBubble && kqHeroView::of(hero)->spriteSkillBubble->isVisible());
}

}  // namespace lusutest
