// The Taoists: one revival attempt in 30 rounds, spent even when its roll fails, bringing no HP
// back in the prologue; the buff of a Taoist risen by its level; the five strikes. The shield
// cavalry: the shortened charge and the heal-back share fixed when made.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"
#include "game/gamecore/skill/kqDaoshi.hpp"
#include "game/gamecore/skill/kqDunqibing.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

// Runs the Taoist's passives by firing their triggers by hand, his five strikes by stepping the
// action clock, and the shield cavalry's passive at its entry. Draws are pinned where a chance
// decides, and the watch tells whether a roll was made at all. The revival needs a combat round to
// count from, so the fixture lends its own through a global pointer. That pointer and the headless
// role name outlive a test unless the destructor resets them.
constexpr int kDaoshi = 27, kDunqibing = 8;

class DaoshiSkillsTest : public kittest::TroopSkillsTest {
protected:
    DaoshiSkillsTest() : TroopSkillsTest({kDaoshi, kDunqibing}) {
        addBuff(33, 2003, 3);
        // The value differs from the strengths expected below (0.15, 0.23 and 0.25), so a buff
        // made from the bare row, or a row not restored, would be noticed.
        config->edit<kqBuffTable>().records[33].param1 = 0.2;
        g_CombatRound = &round;
    }
    // The global would otherwise point at a destroyed round, and a role name set by the prologue
    // case would leak into later tests.
    ~DaoshiSkillsTest() override {
        g_CombatRound = nullptr;
        kqCombatGlobal::setHeadlessRoleName(std::nullopt);
    }
    kqCombatRound round;
};

TEST_F(DaoshiSkillsTest, AFailedRevivalRollUsesUpTheAttempt) {
    kqHero* taoist = fighter(ForceType::Left, 1, kDaoshi, 1);
    auto* revive = dynamic_cast<kqDaoshi_2*>(slot(taoist, 2));
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(taoist->getReviveSequence(), "skill2");
    taoist->setHp(0);
    // Level 1: a chance of 0.5, (r * 10) <= 500.
    drawNext({atLeast(51)});
    taoist->execPassiveSkill(EPassiveTriggerType::Died_End);
    ASSERT_EQ(watch.rolls.size(), 1u);
    EXPECT_EQ(watch.rolls[0].perMille, 500);
    EXPECT_TRUE(taoist->isDie());
    // The same trigger again in the same round: the failed attempt still counts, so the passive
    // stops before it rolls.
    taoist->execPassiveSkill(EPassiveTriggerType::Died_End);
    EXPECT_EQ(watch.rolls.size(), 1u) << "no second roll";
    // The flag marks a revival that passed, not an attempt that was spent.
    EXPECT_FALSE(revive->isTriggered);
}

TEST_F(DaoshiSkillsTest, ARevivalRaisesToFullHpButInThePrologueBringsNoneBackYetCounts) {
    // The prologue case comes last because the role name, once set, stays until the destructor
    // clears it.
    for (const bool prologue : {false, true}) {
        if (prologue) kqCombatGlobal::setHeadlessRoleName("");
        kqHero* taoist = fighter(prologue ? ForceType::Right : ForceType::Left, 2, kDaoshi, 10);
        auto* revive = dynamic_cast<kqDaoshi_2*>(slot(taoist, 2));
        taoist->setHp(0);
        // A draw of 60 counts as 600 per mille and still passes at level 10, where level 1 would
        // already fail above 50.
        drawNext({atMost(60)});
        taoist->execPassiveSkill(EPassiveTriggerType::Died_End);
        EXPECT_TRUE(revive->isTriggered) << prologue;
        EXPECT_EQ(taoist->state().hp(), prologue ? 0 : taoist->state().maxHp()) << prologue;
    }
}

TEST_F(DaoshiSkillsTest, TheScriptedBattlesTaoistRisesWithoutARoll) {
    kqHero* taoist = fighter(ForceType::Right, 1, kDaoshi, 1);
    // No draw is pinned here: with this flag the passive skips the chance, which the empty roll
    // list confirms.
    taoist->firstGuideRvive = true;
    taoist->setHp(0);
    taoist->execPassiveSkill(EPassiveTriggerType::Died_End);
    EXPECT_TRUE(watch.rolls.empty());
    EXPECT_FALSE(taoist->isDie());
}

TEST_F(DaoshiSkillsTest, ARisenTaoistGetsBuff33OfItsLevelsStrength) {
    struct Case {
        int level;
        double strength;
    };
    // The strength grows by 0.01 a level from 0.15 to 0.23 at level 9, then by 0.02 to 0.25 at
    // level 10.
    for (const Case& c : {Case{1, 0.15}, Case{9, 0.23}, Case{10, 0.25}}) {
        kqHero* taoist = fighter(ForceType::Left, 3, kDaoshi, c.level);
        ASSERT_NE(dynamic_cast<kqDaoshi_3*>(slot(taoist, 3)), nullptr);
        taoist->execPassiveSkill(EPassiveTriggerType::Revived);
        const auto buff = g_BuffSystem->getHeroBuff(taoist, 33);
        ASSERT_TRUE(buff) << c.level;
        EXPECT_DOUBLE_EQ(buff->getParam1(), c.strength);
        EXPECT_EQ(config->edit<kqBuffTable>().records[33].param1, 0.2) << "the row is given back its value";
        EXPECT_TRUE(watch.rolls.empty()) << "made, never rolled";
        // The buffs go before their carrier is freed, so that none is left pointing at him.
        g_BuffSystem->clear();
        taoist->free();
    }
}

TEST_F(DaoshiSkillsTest, WithOneEnemyLeftAllFiveStrikesHitIt) {
    kqHero* taoist = fighter(ForceType::Left, 1, kDaoshi, 10);
    kqHero* last = addHero(ForceType::Right, 5);
    kqBaseSkill* big = slot(taoist, 1);
    ASSERT_NE(dynamic_cast<kqDaoshi_1*>(big), nullptr);
    big->execSuperSkill();
    runActions(25.0 / 30 - 0.02);
    EXPECT_TRUE(watch.blows.empty());
    // The strikes at 25/30, 37/30, 49/30, 61/30 and 73/30 s.
    for (int n = 1; n <= 5; ++n) {
        // The first step crosses 25/30 s and ends 0.02 s past it; steps of 12/30 s keep that
        // margin, so one strike falls into each.
        runActions(n == 1 ? 0.04 : 12.0 / 30);
        EXPECT_EQ(watch.blows.size(), static_cast<size_t>(n));
    }
    for (const auto& blow : watch.blows) {
        EXPECT_EQ(blow.target, last);
        EXPECT_DOUBLE_EQ(blow.ratio, 0.5);
    }
    runActions(2);
    EXPECT_FALSE(big->isActioning());
    EXPECT_EQ(watch.blows.size(), 5u);
}

TEST_F(DaoshiSkillsTest, TheShieldCavalrysChargeIsShortenedAndItsHealBackShareFixedWhenMade) {
    kqHero* rider = fighter(ForceType::Left, 1, kDunqibing, 1);
    auto* attack = dynamic_cast<kqDunqibing_0*>(slot(rider, 0));
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->needlessFrame, 14.0 / 30);
    EXPECT_EQ(attack->hitFrame, 0.25);
    EXPECT_DOUBLE_EQ(attack->getDamageRatio(nullptr), 0.9);
    rider->heroBattleData->HeroMainAttrInfo->SkillLevel[2] = 10;  // a level changed later counts for nothing
    // The entry trigger is what puts the modifiers on the rider, with the share of level 1 (0.05)
    // that the skill took when it was made.
    rider->execPassiveSkill(EPassiveTriggerType::InitEnter);
    EXPECT_EQ(rider->state().modifier(kqModifier::Damage2HpBackRate), 100);
    EXPECT_DOUBLE_EQ(rider->state().modifier(kqModifier::Damage2HpBackPercent), 0.05);
    EXPECT_EQ(rider->getDamage2HpBackSkill(), slot(rider, 2));
    // A true level 10 gives 0.15, the value the first rider would show had his passive read the
    // changed level.
    kqHero* veteran = fighter(ForceType::Left, 2, kDunqibing, 10);
    veteran->execPassiveSkill(EPassiveTriggerType::InitEnter);
    EXPECT_DOUBLE_EQ(veteran->state().modifier(kqModifier::Damage2HpBackPercent), 0.15);
}

}  // namespace
