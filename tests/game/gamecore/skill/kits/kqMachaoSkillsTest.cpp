// Machao's skills, made by the registry from his classes: the charge whose armour break falls on
// an enemy drawn anew; the big skill's three missiles, each drawn at its launch, and its end 43/30 s
// after its start whatever still flies; the counter-attack chance; and the reward switched on by
// a turn's skill that shows nothing.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/skill/kits/kqMachaoKit.hpp"
#include "game/gamecore/skill/kqMachao.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace machaotest {

constexpr int kMachaoHero = 1043, kArmourBreak = 6, kFly = 500;

// The targets of every blow, in order.
struct BlowCounter : kqBattleWatch {
    // Stores one entry per blow, repeats included, so three blows on one enemy give three equal
    // pointers. The pointers are not owned and are only compared.
    void onBlow(const kqHero&, const kqHero& target, double, const kqDamageOutcome&) override { struck.push_back(&target); }
    std::vector<const kqHero*> struck;
};

// The missiles need a skill record whose flyEffectId names an existing effect row, so the
// constructor adds both and links them. It also attaches blows, through which the tests see who
// was struck.
class MachaoSkillsTest : public herokittest::HeroSkillsTest {
protected:
    MachaoSkillsTest() : HeroSkillsTest({kMachaoHero}) {
        kqBuffRecord& breakRow = config->edit<kqBuffTable>().records[kArmourBreak];
        breakRow.id = kArmourBreak;
        breakRow.buffType = BUFF_TYPE_PROPERTY_PHYSICDEFEND;
        breakRow.param1 = -0.1;
        breakRow.round = 3;
        addSkillRecord(SKILLID_MACHAO_1, ESkillDamageType::Physic);
        kqEffectRecord& fly = addEffect(kFly, effecttest::kSkeletonFx);
        fly.dummy = "fxdummy_none";
        config->edit<kqSkillTable>().records[SKILLID_MACHAO_1].flyEffectId = kFly;
        // The system holds a plain pointer to this member, so the destructor sets it back to null
        // before blows is destroyed.
        system->watch = &blows;
    }
    ~MachaoSkillsTest() override {
        system->watch = nullptr;
        // A test may end with missiles still in flight, and these must not carry over into the
        // next one.
        g_EffectSystem->clear();
    }
    kqHero* machao(int level) {
        kqHero* hero = fighter(ForceType::Left, 2, kMachaoHero, level);
        auto& x = hero->heroBattleData->HeroExtraAttrInfo;
        // Raising the attack in the battle data is followed by caclServerProperty, which works the
        // hero's properties out again from that data.
        x.PhysicAttack = 2000;
        hero->caclServerProperty(*hero->heroBattleData);
        return hero;
    }
    BlowCounter blows;
};

TEST_F(MachaoSkillsTest, EverySlotIsItsOwnClassWithItsLadder) {
    kqHero* hero = machao(10);
    EXPECT_NE(dynamic_cast<kqMachao_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqMachao_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqMachao_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqMachao_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqMachao_4*>(slot(hero, 4)), nullptr);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 0.9);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->getDamageRatio(nullptr), 0.6);
    EXPECT_DOUBLE_EQ(slot(hero, 2)->getDamageRatio(nullptr), 0.7);
    EXPECT_EQ(slot(hero, 2)->buffId1, 32);
    EXPECT_FALSE(slot(hero, 4)->isPassiveSkill);
}

// With a single enemy the draw for the strike and the draw for the break must agree. The buff is
// checked before any time runs, which pins it to the start of the charge.
TEST_F(MachaoSkillsTest, AgainstOneEnemyTheChargeStrikesAndBreaksTheSameOne) {
    kqHero* hero = machao(1);
    kqHero* enemy = addHero(ForceType::Right, 5);
    slot(hero, 0)->execNormalSkill();
    EXPECT_NE(buffOn(enemy, kArmourBreak), nullptr) << "the break comes as the charge starts";
    runActions(3);
    EXPECT_EQ(blows.struck, std::vector<const kqHero*>{enemy});
    EXPECT_FALSE(slot(hero, 0)->isActioning());
}

// One armour break is made per charge, on an enemy drawn separately from the struck one. If the
// draws are even, both agree in all 12 tries with a chance of (1/3)^12, about two in a million.
TEST_F(MachaoSkillsTest, TheBreakIsDrawnApartFromTheStrike) {
    kqHero* hero = machao(1);
    std::vector<kqHero*> enemies;
    for (int cell : {1, 2, 3}) enemies.push_back(addHero(ForceType::Right, cell));
    // Enough tries to see the two draws fall apart at least once.
    bool apart = false;
    for (int i = 0; i < 12 && !apart; ++i) {
        // Clears the break left by the previous try, so that broken counts only what this charge
        // made.
        for (kqHero* enemy : enemies) enemy->removeBuff(kArmourBreak);
        slot(hero, 0)->execNormalSkill();
        kqHero* struck = slot(hero, 0)->targetList.front();
        int broken = 0;
        for (kqHero* enemy : enemies) broken += buffOn(enemy, kArmourBreak) != nullptr;
        EXPECT_EQ(broken, 1);
        apart = buffOn(struck, kArmourBreak) == nullptr;
        // Lets the charge finish before the next try starts it again.
        runActions(3);
    }
    EXPECT_TRUE(apart);
}

// Each missile draws its own target at launch; with one enemy all three draws find the same one,
// so it appears three times.
TEST_F(MachaoSkillsTest, AgainstOneEnemyAllThreeMissilesStrikeIt) {
    kqHero* hero = machao(10);
    kqHero* enemy = addHero(ForceType::Right, 5);
    slot(hero, 1)->execSuperSkill();
    run(120);
    EXPECT_EQ(blows.struck, (std::vector<const kqHero*>{enemy, enemy, enemy}));
}

// 43/30 s is about 1.433 s. The first update stops at 1.4 and the second brings the total to 1.44,
// so the end falls between them. The skill is updated directly, without running the rest of the
// battle.
TEST_F(MachaoSkillsTest, TheBigSkillCountsAsEndedFortyThreeThirtiethsOfASecondAfterItsStart) {
    kqHero* hero = machao(10);
    addHero(ForceType::Right, 5);
    kqBaseSkill* big = slot(hero, 1);
    big->execSuperSkill();
    big->update(1.4);
    EXPECT_TRUE(big->actioning) << "43/30 s is not yet past";
    big->update(0.04);
    EXPECT_FALSE(big->actioning);
}

TEST_F(MachaoSkillsTest, WithoutEnemiesTheBigSkillDoesNothing) {
    kqHero* hero = machao(10);
    slot(hero, 1)->execSuperSkill();
    EXPECT_FALSE(slot(hero, 1)->actioning);
    run(60);
    EXPECT_TRUE(blows.struck.empty());
}

// The entrance gives the chance of 0.25 but not the reward, which stays off until slot 4 is used.
// That use must end at once and strike nobody.
TEST_F(MachaoSkillsTest, HisShowGivesHimTheCounterAttackChanceAndSlot4TheReward) {
    kqHero* hero = machao(10);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_DOUBLE_EQ(hero->rebackFightRate, 0.25);
    ASSERT_FALSE(hero->kitAs<kqMachaoKit>()->hasCounterReward());
    slot(hero, 4)->execNormalSkill();
    EXPECT_FALSE(slot(hero, 4)->isActioning()) << "the turn ends at once";
    EXPECT_TRUE(hero->kitAs<kqMachaoKit>()->hasCounterReward());
    EXPECT_TRUE(blows.struck.empty());
}

}  // namespace machaotest
