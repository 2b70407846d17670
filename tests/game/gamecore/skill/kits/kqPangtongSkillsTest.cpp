// Pangtong's skills, made by the registry from his classes: the big skill's HP cost by level
// and the ally it raises (one of two, none in the first battle), its heal when nobody has
// fallen; the kill of his strike that heals the weakest ally; his blessing's strength in the
// shared row for its creations only, with the bubble switch as it was; his one rise from death
// and its heal of the others.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/skill/kqPangtong.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

constexpr int kPangtong = 1047, kBlessingRow = 46;

// Besides the heroes this fixture owns a cure formula and a round counter and lends them to the
// globals the skills read. The globals hold plain pointers, so they are good only while the
// fixture lives.
class PangtongSkillsTest : public herokittest::HeroSkillsTest {
protected:
    PangtongSkillsTest() : HeroSkillsTest({kPangtong}) {
        kqBuffRecord& buff = config->edit<kqBuffTable>().records[kBlessingRow];
        buff.id = kBlessingRow;
        buff.buffType = BUFF_TYPE_PROPERTY_PHYSICATTACK;
        buff.param1 = 0.05;
        buff.round = 30;
        // The unique_ptr keeps ownership and the global only borrows, so the object has to exist
        // before its address is handed over.
        cure.reset(kqCombatFormulaCure::create());
        g_CombatFormulaCure = cure.get();
        g_CombatRound = &round;
    }
    // The body runs before the members are destroyed, so the globals are cleared while what they
    // point to still exists. The role name is process-wide as well, and left set it would carry
    // the first battle into the next test.
    ~PangtongSkillsTest() override {
        kqCombatGlobal::setHeadlessRoleName(std::nullopt);
        g_CombatRound = nullptr;
        g_CombatFormulaCure = nullptr;
    }

    // He is made with maxHp as his maximum and then moved by the difference to hp, so a cost
    // counted from current HP can be told from one counted from the maximum.
    kqHero* pangtong(int level, double hp, double maxHp = 10000) {
        kqHero* hero = fighter(ForceType::Left, 5, kPangtong, level, maxHp);
        hero->addAndDecHp(hp - hero->state().hp());
        return hero;
    }
    // Losing the whole maximum takes him to 0, which makes him a dead ally still standing in the
    // side's list of cells.
    kqHero* fallen(int cell, double maxHp) {
        kqHero* hero = plain(ForceType::Left, cell, maxHp);
        hero->addAndDecHp(-maxHp);
        return hero;
    }

    std::unique_ptr<kqCombatFormulaCure> cure;
    kqCombatRound round;
};

TEST_F(PangtongSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* hero = pangtong(10, 10000);
    EXPECT_NE(dynamic_cast<kqPangtong_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqPangtong_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqPangtong_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqPangtong_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqPangtong_4*>(slot(hero, 4)), nullptr);
    // He has five slots, 0 to 4, so the sixth must stay empty.
    EXPECT_EQ(slot(hero, 5), nullptr);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 0.5);
    EXPECT_EQ(slot(hero, 0)->getTargetType(), ETargetType::Condition_MinHpPercent);
    EXPECT_EQ(slot(hero, 0)->buffId1, 36);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->getDamageRatio(nullptr), 0.4);
    EXPECT_DOUBLE_EQ(slot(hero, 2)->getDamageRatio(nullptr), 1.1);
    // The rise hangs on this trigger, which is why the tests at the end fire Died_End by hand
    // after killing him.
    EXPECT_EQ(slot(hero, 4)->passiveTriggerType, EPassiveTriggerType::Died_End);
    EXPECT_EQ(hero->getReviveSequence(), "skill4");
}

TEST_F(PangtongSkillsTest, HisBigSkillPaysItsShareOfHisHpToRaiseAFallenAlly) {
    struct Case {
        int level;
        double hp, cost;
        bool prologue;
    };
    // The cost is a share of current HP, not of the 10000 maximum: of 1000 HP, 0.2 at level 10 is
    // 200, 0.3 at level 1 is 300 and 0.22 at level 9 is 220. With 1 HP left the share would be
    // 0.2, yet he pays a whole 1 and dies of it.
    for (const Case& c : {Case{10, 1000, 200, false}, Case{1, 1000, 300, false}, Case{9, 1000, 220, false},
                          Case{10, 1, 1, false}, Case{10, 1000, 200, true}}) {
        // Set again in each case, so that no case takes over the prologue setting of the one
        // before.
        kqCombatGlobal::setHeadlessRoleName(c.prologue ? std::optional<std::string>("") : std::nullopt);
        kqHero* hero = pangtong(c.level, c.hp);
        kqHero* ally = fallen(1, 1001);
        slot(hero, 1)->execSuperSkill();
        EXPECT_TRUE(slot(hero, 1)->isActioning());
        runActions(4);
        EXPECT_FALSE(slot(hero, 1)->isActioning());
        EXPECT_DOUBLE_EQ(c.hp - hero->state().hp(), c.cost) << c.level << " " << c.hp;
        if (c.prologue) {
            EXPECT_TRUE(ally->isDie()) << "the first battle gives the fallen no HP";
        } else {
            // 0.3 of 1001 is 300.3, and the ally rises with 301. The odd maximum is there to show
            // the rounding up.
            EXPECT_EQ(ally->state().hp(), std::ceil(1001 * 0.3)) << "his cost kills him and the ally still rises";
            EXPECT_FALSE(ally->isDie());
        }
        // True just for the case with 1 HP, where the cost is all he has.
        EXPECT_EQ(hero->isDie(), c.hp == c.cost);
        clearField();
    }
}

TEST_F(PangtongSkillsTest, OfTwoFallenAlliesOneRises) {
    kqHero* hero = pangtong(10, 1000);
    kqHero* first = fallen(1, 1000);
    kqHero* second = fallen(2, 1000);
    slot(hero, 1)->execSuperSkill();
    runActions(4);
    // The two answers must differ, so exactly one has risen. Which of them it is stays open.
    EXPECT_NE(first->isDie(), second->isDie());
    // One cost of 200 is paid, though two have fallen.
    EXPECT_EQ(hero->state().hp(), 800);
}

TEST_F(PangtongSkillsTest, WithNobodyFallenHisBigSkillHealsEveryAllyAndCostsNothing) {
    // The hero is built by hand here, since pangtong() takes no attack values and the heal is a
    // share of his attack.
    combattest::Values v;
    v.physicAttack = v.magicAttack = 1000;
    v.hp = 10000;
    kqHero* hero = addHero(ForceType::Left, 5, v, kPangtong);
    auto& main = *hero->heroBattleData->HeroMainAttrInfo;
    // The id and the level go into the battle data before loadSkill, which makes the skills from
    // them. Just the big skill is given, so no other slot can add to the heal.
    main.SkillId[1] = kqSkillIdOf(kPangtong, 1);
    main.SkillLevel[1] = 10;
    hero->loadSkill();
    // All three are 5000 short of their maximum, far more than the largest heal, so the cap cannot
    // hide part of it.
    hero->addAndDecHp(-5000);
    kqHero* a = plain(ForceType::Left, 1, 10000);
    kqHero* b = plain(ForceType::Left, 2, 10000);
    a->addAndDecHp(-5000);
    b->addAndDecHp(-5000);
    slot(hero, 1)->execSuperSkill();
    runActions(4);
    for (kqHero* healed : {hero, a, b}) {
        // 0.4 of his attack with the 0.9 to 1.1 variance, perhaps critical.
        EXPECT_GE(healed->state().hp() - 5000, 360);
        // 0.4 of 1000 is 400, so the range is 360 to 440, or up to 660 with a critical. The caster
        // is held to it too: had he paid a fifth of his 5000, he would end below where he began.
        EXPECT_LE(healed->state().hp() - 5000, 440 * 1.5);
    }
}

TEST_F(PangtongSkillsTest, AKillOfHisStrikeHealsTheWeakestAllyByHalfItsMaximum) {
    for (bool kills : {true, false}) {
        combattest::Values v;
        v.physicAttack = v.magicAttack = 1000;
        kqHero* hero = addHero(ForceType::Left, 5, v, kPangtong);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        main.SkillId[2] = kqSkillIdOf(kPangtong, 2);
        main.SkillLevel[2] = 10;
        hero->loadSkill();
        kqHero* weak = plain(ForceType::Left, 1, 1000);
        // At 100 of 1000 he has the lowest share of HP on his side, which makes him the one to
        // heal.
        weak->addAndDecHp(-900);
        // With 1 HP the enemy dies of the strike; with a million he outlives it, and the same cast
        // must then heal nobody.
        kqHero* enemy = plain(ForceType::Right, 1, kills ? 1 : 1e6);
        slot(hero, 2)->execNormalSkill();
        runActions(3);
        EXPECT_EQ(enemy->isDie(), kills);
        // Half of his 1000 maximum on top of 100 gives 600.
        EXPECT_EQ(weak->state().hp(), kills ? 600 : 100) << (kills ? "a kill" : "no kill");
        clearField();
    }
}

TEST_F(PangtongSkillsTest, HisBlessingGivesTheLevelsStrengthAndLeavesTheRowAndTheBubbleSwitchAsTheyWere) {
    // Both starting values are tried, because a skill that simply left the switch on, or off,
    // would pass with one of them.
    for (bool bubblesBefore : {true, false}) {
        kqHero* hero = pangtong(10, 10000);
        kqHero* ally = plain(ForceType::Left, 1, 1000);
        g_ShowBubble = bubblesBefore;
        hero->execPassiveSkill(EPassiveTriggerType::InitShow);
        for (kqHero* blessed : {hero, ally}) {
            const auto buff = buffOn(blessed, kBlessingRow);
            ASSERT_NE(buff, nullptr);
            // The level 10 strength, twice the 0.05 written in the row.
            EXPECT_DOUBLE_EQ(buff->getParam1(), 0.1);
        }
        // The row is shared by whatever else makes buff 46, so his strength must not stay in it
        // once the blessing is given.
        EXPECT_EQ(config->find<kqBuffTable>()->getRecord(kBlessingRow)->param1, 0.05);
        EXPECT_EQ(g_ShowBubble, bubblesBefore);
        clearField();
    }
}

TEST_F(PangtongSkillsTest, HeRisesOnceWithHalfHisHpAndHealsTheOthers) {
    kqHero* hero = pangtong(10, 1000, 1000);
    kqHero* ally = plain(ForceType::Left, 1, 1000);
    ally->addAndDecHp(-900);
    round.setCurRound(2);
    hero->addAndDecHp(-1000);
    ASSERT_TRUE(hero->isDie());
    hero->execPassiveSkill(EPassiveTriggerType::Died_End);
    // Half of his 1000 maximum.
    EXPECT_EQ(hero->state().hp(), 500);
    EXPECT_EQ(hero->getCurrStateId(), HeroState_Revive);
    // 100 + 0.3 × 1000 = 400; the heal goes to the ally in the same call that raises him.
    EXPECT_EQ(ally->state().hp(), 400) << "0.3 of its maximum at level 10";

    // He is taken out of the revive state and the round moved far on, so that neither can be the
    // reason he stays down the second time.
    hero->setCurrState(HeroState_Fight);
    round.setCurRound(40);
    // He rose with 500, so this kills him again.
    hero->addAndDecHp(-500);
    hero->execPassiveSkill(EPassiveTriggerType::Died_End);
    EXPECT_TRUE(hero->isDie()) << "his second death is final";
    // Still 400: the second death brings no second heal either.
    EXPECT_EQ(ally->state().hp(), 400);
}

TEST_F(PangtongSkillsTest, InTheFirstBattleHeStaysDeadAndTheOthersAreStillHealed) {
    kqCombatGlobal::setHeadlessRoleName("");
    kqHero* hero = pangtong(1, 1000, 1000);
    kqHero* ally = plain(ForceType::Left, 1, 1000);
    ally->addAndDecHp(-900);
    hero->addAndDecHp(-1000);
    hero->execPassiveSkill(EPassiveTriggerType::Died_End);
    EXPECT_TRUE(hero->isDie());
    // 100 + 0.03 × 1000 = 130.
    EXPECT_EQ(ally->state().hp(), 130) << "0.03 of its maximum at level 1";
    // The passive counts as used even though it raised nobody.
    EXPECT_TRUE(static_cast<kqPangtong_4*>(slot(hero, 4))->isTriggered);
}

}  // namespace
