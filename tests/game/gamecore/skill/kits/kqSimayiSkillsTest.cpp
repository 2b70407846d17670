// Simayi's skills, made by the registry from his classes: the big skill's ratio on an unmarked
// and a marked enemy, its mark put whether the blow lands or not and shown locked on, where a
// magic-defence buff made at another moment is not; the double cast on every enemy when five
// or fewer live; the reflection of half a blow; the turn-end chance of buff 22.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/skill/kqSimayi.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

// His id, the buff row of the big skill's mark, and the row his turn-end passive gives.
constexpr int kSimayi = 1014, kMark = 45, kGuard = 22;

class SimayiSkillsTest : public herokittest::HeroSkillsTest {
protected:
    SimayiSkillsTest() : HeroSkillsTest({kSimayi}) {
        // Both rows get the same strength and length and differ in type. The mark is an ordinary
        // magic-defence buff, so its type alone does not tell it from another one.
        for (auto [id, type] : {std::pair{kMark, BUFF_TYPE_PROPERTY_MAGICDEFEND}, std::pair{kGuard, 2009}}) {
            kqBuffRecord& buff = config->edit<kqBuffTable>().records[id];
            buff.id = id;
            buff.buffType = type;
            buff.param1 = -0.1;
            buff.round = 2;
        }
    }
    // Fills all six slots with the given level as it stands, even 0, -1 or 11, so that any
    // clamping is done by the skills. The ids and levels must be in the battle data before
    // loadSkill makes the skills from them.
    kqHero* simayi(int level) {
        combattest::Values v;
        v.magicAttack = v.physicAttack = 1000;
        kqHero* hero = addHero(ForceType::Left, 5, v, kSimayi);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        for (size_t s = 0; s < 6; ++s) {
            main.SkillId[s] = kqSkillIdOf(kSimayi, static_cast<int>(s));
            main.SkillLevel[s] = level;
        }
        hero->loadSkill();
        return hero;
    }
};

TEST_F(SimayiSkillsTest, EverySlotIsItsOwnClassAndLevelsOutsideTenClamp) {
    kqHero* hero = simayi(10);
    EXPECT_NE(dynamic_cast<kqSimayi_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqSimayi_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqSimayi_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqSimayi_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqSimayi_4*>(slot(hero, 4)), nullptr);
    EXPECT_NE(dynamic_cast<kqSimayi_5*>(slot(hero, 5)), nullptr);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 0.5);
    EXPECT_DOUBLE_EQ(slot(hero, 2)->getDamageRatio(nullptr), 1.2);
    EXPECT_EQ(slot(hero, 3)->buffId1, kGuard);
    // The chance behind the 600 per mille used in the turn-end test.
    EXPECT_DOUBLE_EQ(slot(hero, 3)->buffId1Rate, 0.6);
    EXPECT_EQ(slot(hero, 3)->passiveTriggerType, EPassiveTriggerType::MyRoundEnd);
    clearField();
    // Levels 0 and -1 give the lowest values, 0.4 and 1.2; level 11 gives the same 0.5 and 1.5 as
    // level 10.
    for (auto [level, normal, big] : {std::tuple{0, 0.4, 1.2}, std::tuple{-1, 0.4, 1.2}, std::tuple{11, 0.5, 1.5}}) {
        kqHero* h = simayi(level);
        EXPECT_DOUBLE_EQ(slot(h, 0)->getDamageRatio(nullptr), normal) << level;
        EXPECT_DOUBLE_EQ(slot(h, 1)->getDamageRatio(nullptr), big) << level;
        clearField();
    }
}

TEST_F(SimayiSkillsTest, HisBigSkillMarksItsTargetAndStrikesAMarkedOneAtTwo) {
    kqHero* hero = simayi(10);
    // A million HP, so that the enemy outlives both casts and can carry the mark from the first to
    // the second.
    kqHero* enemy = plain(ForceType::Right, 1, 1e6);
    auto* big = slot(hero, 1);
    big->execSuperSkill();
    // Asked right after the cast, before any action has run. The mark comes with the blow, so the
    // first cast still counts the enemy as unmarked.
    EXPECT_DOUBLE_EQ(big->getDamageRatio(enemy), 1.5) << "not marked yet";
    runActions(3);
    ASSERT_NE(buffOn(enemy, kMark), nullptr);
    EXPECT_EQ(kqHeroView::of(enemy)->buffHead.getSequenceName(), "suoding") << "the mark shows locked on";
    big->execSuperSkill();
    // The mark of the first cast is still on him, so the ratio is 2 instead of 1.5.
    EXPECT_DOUBLE_EQ(big->getDamageRatio(enemy), 2);
    runActions(3);
}

TEST_F(SimayiSkillsTest, TheMarkComesEvenWhenTheBlowMisses) {
    kqHero* hero = simayi(1);
    kqHero* enemy = plain(ForceType::Right, 1, 1e6);
    // The hit roll at 950 per mille fails.
    drawNext({[](int r) { return (r * 10) % 1000 > 950; }});
    slot(hero, 1)->execSuperSkill();
    runActions(3);
    // Untouched HP proves that the blow missed, so the mark below cannot have come from a hit.
    EXPECT_EQ(enemy->state().hp(), 1e6);
    EXPECT_NE(buffOn(enemy, kMark), nullptr);
}

TEST_F(SimayiSkillsTest, AMagicDefenceBuffMadeOutsideTheBigSkillsBlowIsNotLockedOn) {
    kqHero* hero = simayi(1);
    kqHero* enemy = plain(ForceType::Right, 1, 1e6);
    // The same row 45 from the same hero, but made directly and not during his big skill. The buff
    // exists, and just the locked-on show is absent.
    g_BuffSystem->createBuff(hero, enemy, kMark, 0, 0);
    ASSERT_NE(buffOn(enemy, kMark), nullptr);
    EXPECT_NE(kqHeroView::of(enemy)->buffHead.getSequenceName(), "suoding");
}

TEST_F(SimayiSkillsTest, HisDoubleCastStrikesEveryEnemyWhenFiveOrFewerLive) {
    // One, three and the limit of five itself.
    for (int count : {1, 3, 5}) {
        kqHero* hero = simayi(10);
        std::vector<kqHero*> enemies;
        for (int cell = 1; cell <= count; ++cell) enemies.push_back(plain(ForceType::Right, cell, 1e6));
        slot(hero, 0)->execNormalSkill();
        // The targets are chosen at the cast, before any action runs.
        EXPECT_EQ(slot(hero, 0)->targetList.size(), static_cast<size_t>(count));
        runActions(3);
        EXPECT_FALSE(slot(hero, 0)->isActioning());
        // The cast has to end with the hero no longer marked as moving.
        EXPECT_FALSE(hero->movingPos);
        clearField();
    }
}

TEST_F(SimayiSkillsTest, HeSendsHalfABlowBackWithTheLevelsChance) {
    kqHero* hero = simayi(10);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    // At level 10 the chance is 0.3; the part sent back is the 0.5 below.
    EXPECT_DOUBLE_EQ(hero->state().modifier(kqModifier::ReflectRate), 0.3);
    EXPECT_DOUBLE_EQ(hero->state().modifier(kqModifier::ReflectPercent), 0.5);
}

TEST_F(SimayiSkillsTest, HisTurnEndGivesBuff22WhenItsRollPasses) {
    for (bool passes : {true, false}) {
        kqHero* hero = simayi(10);
        // One condition serves both cases. When it should pass it asks for a draw within 600 per
        // mille, such as 60; when it should fail, for one above, such as 61, which gives 610.
        drawNext({[passes](int r) { return passes == ((r * 10) % 1000 <= 600); }});
        hero->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
        EXPECT_EQ(buffOn(hero, kGuard) != nullptr, passes);
        // The buff and the hero are cleared away, so the failing case cannot find the buff of the
        // passing one.
        clearField();
    }
}

}  // namespace
