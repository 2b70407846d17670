// Diaochan's skills, made by the registry from her classes: the big skill's form chosen at its
// blow by the living enemy men (Lijian on two men for a share of their maximum HP, never
// critical; Biyue's charm and heal; Duwu's MP), a man's death before the blow changing it, a
// hero of an unknown sex counting as no man; the heal of the men around her and its silence
// without one; the rise of her blows from her creation; the strike that always gives buff 43.
#include <gtest/gtest.h>

#include <cmath>

#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/skill/kqDiaochan.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

// Sets Diaochan against men, women and a hero of unknown sex, and tells the three forms of her big
// skill apart by their traces: HP lost, the charm buff, or MP gained. The sex belongs to the
// template row, so the constructor prepares one template for each kind and the helpers field
// fighters from them. Her skills are made when she is loaded, so a level has to be given
// beforehand. A cast chooses its form only at the blow, which is why time must run before anything
// is checked. Chance is handled by trying several seeds and checking bounds instead of pinning
// draws.
constexpr int kDiaochan = 1005, kMan = 9101, kWoman = 9102, kUnknown = 9103, kCharm = 4, kStrikeBuff = 43;

class DiaochanSkillsTest : public herokittest::HeroSkillsTest {
protected:
    DiaochanSkillsTest() : HeroSkillsTest({kDiaochan}) {
        for (int id : {kMan, kWoman, kUnknown}) addTemplate(id);
        auto& heroes = config->edit<kqHeroTable>().records;
        heroes[kDiaochan].gender = ESex::ESex_Female;
        heroes[kMan].gender = ESex::ESex_Male;
        heroes[kWoman].gender = ESex::ESex_Female;
        heroes[kUnknown].gender = 7;  // outside the known values
        // The charm and the strike's buff need rows of their own, or the buff system would have
        // nothing to make them from.
        for (auto [id, type] : {std::pair{kCharm, BUFF_TYPE_CONTROL_MEIHUO}, std::pair{kStrikeBuff, 2007}}) {
            kqBuffRecord& buff = config->edit<kqBuffTable>().records[id];
            buff.id = id;
            buff.buffType = type;
            buff.round = 1;
        }
    }

    // Writes the ids and the level into all six slots before loadSkill, which makes the skills
    // from them. The values are passed in because several tests need her own HP, attack or
    // critical figures.
    kqHero* diaochan(int level, combattest::Values v = {}) {
        kqHero* hero = addHero(ForceType::Left, 5, v, kDiaochan);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        for (size_t s = 0; s < 6; ++s) {
            main.SkillId[s] = kqSkillIdOf(kDiaochan, static_cast<int>(s));
            main.SkillLevel[s] = level;
        }
        hero->loadSkill();
        return hero;
    }
    // The default of a million HP outlasts a share strike, which takes at most 0.3 * 1.1 * 1.25 =
    // 0.4125 of the maximum, so a man struck stays alive and is still counted.
    kqHero* enemy(int cell, int templateId, double hp = 1e6, double force = 100) {
        combattest::Values v;
        v.hp = hp;
        v.force = force;
        return addHero(ForceType::Right, cell, v, templateId);
    }
    // Three seconds cover both the blow, where the form is chosen, and the end of the skill, so
    // casts can follow one another.
    void cast(kqHero* hero) {
        slot(hero, 1)->execSuperSkill();
        runActions(3);
    }
};

// A cast that gives null would mean the registry had fallen back to some other class for that
// slot.
TEST_F(DiaochanSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* hero = diaochan(10);
    EXPECT_NE(dynamic_cast<kqDiaochan_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqDiaochan_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqDiaochan_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqDiaochan_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqDiaochan_4*>(slot(hero, 4)), nullptr);
    EXPECT_NE(dynamic_cast<kqDiaochan_5*>(slot(hero, 5)), nullptr);
    EXPECT_EQ(slot(hero, 0)->getSubTargetType(), ESubTargetType::Column);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->hitFrame, 0.25);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 0.5);
    EXPECT_EQ(slot(hero, 5)->sequenceName, "skill5");
    EXPECT_DOUBLE_EQ(slot(hero, 5)->getDamageRatio(nullptr), 1);
    EXPECT_EQ(slot(hero, 2)->passiveTriggerType, EPassiveTriggerType::MyRoundBegin);
    EXPECT_EQ(slot(hero, 3)->passiveTriggerType, EPassiveTriggerType::MyRoundEnd);
}

TEST_F(DiaochanSkillsTest, TheRiseOfHerBlowsIsInPlaceFromHerCreationAndLevelsOutsideTenClamp) {
    struct Case {
        int level;
        double rise, ratio;
    };
    // At level 0 or below the passive is not made at all; the normal attack, always made, reads
    // the level-1 value.
    for (const Case& c : {Case{10, 0.25, 0.5}, Case{1, 0.15, 0.4}, Case{9, 0.23, 0.48}, Case{11, 0.25, 0.5},
                          Case{0, 0, 0.4}, Case{-1, 0, 0.4}}) {
        kqHero* hero = diaochan(c.level);
        EXPECT_DOUBLE_EQ(hero->getMaleAttackDamageAdd(), c.rise) << c.level;
        EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), c.ratio) << c.level;
        clearField();
    }
}

TEST_F(DiaochanSkillsTest, LijianStrikesAtMostTwoMenForAShareOfTheirMaximumAndNeverCritically) {
    combattest::Values v;
    // With so high a critical value, a form that allowed criticals would break the upper bound
    // within a few seeds.
    v.violent = 2000;  // the critical roll at its 300 per mille cap
    v.violentPercent = 2;
    kqHero* hero = diaochan(10, v);
    std::vector<kqHero*> men = {enemy(1, kMan), enemy(2, kMan), enemy(3, kMan)};
    std::vector<kqHero*> others = {enemy(4, kWoman), enemy(5, kWoman), enemy(6, kUnknown)};
    int struckInAll = 0;
    // The seed changes both who is drawn and how far the damage varies, so the limits are tried on
    // twelve different casts.
    for (int seed = 1; seed <= 12; ++seed) {
        kqCombatFormula::setRandomSeed(seed);
        // Full HP again, so that the loss measured below belongs to this cast alone.
        for (kqHero* e : men) e->setHp(1e6);
        cast(hero);
        int struck = 0;
        for (kqHero* man : men) {
            const double lost = 1e6 - man->state().hp();
            // No loss means that he was not among the targets or that the blow missed; neither
            // counts as struck.
            if (lost == 0) continue;
            ++struck;
            // 0.3 of his maximum, times the 0.9 to 1.1 variance and her rise of 0.25; no critical.
            EXPECT_GE(lost, std::floor(0.3 * 1e6 * 0.9 * 1.25)) << seed;
            // The two bounds come to 337500 and 412500.
            EXPECT_LE(lost, std::ceil(0.3 * 1e6 * 1.1 * 1.25)) << seed;
        }
        EXPECT_LE(struck, 2) << seed;
        struckInAll += struck;
        for (kqHero* other : others) EXPECT_EQ(other->state().hp(), 1e6) << "no man: " << seed;
    }
    // More than twelve in twelve casts means over one man a cast on average, which leaves room for
    // misses but not for a form that strikes a single man.
    EXPECT_GT(struckInAll, 12) << "the men among the five drawn are struck";
}

TEST_F(DiaochanSkillsTest, LijianOnTheLegionBossTakesHerOwnMaximumAndKeepsToTheCap) {
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    combattest::Values v;
    v.physicAttack = v.magicAttack = 100;
    v.hp = 10000;
    kqHero* hero = diaochan(10, v);
    std::vector<kqHero*> bosses = {enemy(1, kMan), enemy(2, kMan)};
    // The rule under test hangs on this, so the test stops here if the combat type did not make
    // them bosses.
    ASSERT_TRUE(bosses[0]->isBigBoss());
    int struck = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        kqCombatFormula::setRandomSeed(seed);
        for (kqHero* boss : bosses) boss->setHp(1e6);
        cast(hero);
        // 0.3 of her 10000 would be some 3000 and more; the cap is five times the blow's base
        // of 100 attack on no defence.
        for (kqHero* boss : bosses) {
            const double lost = 1e6 - boss->state().hp();
            // An exact 500 holds for every seed: even the lowest variance gives 3000 * 0.9 * 1.25
            // = 3375, far above the cap, so the variance cannot show.
            if (lost > 0) EXPECT_EQ(lost, 500) << seed;
            struck += lost > 0;
        }
    }
    EXPECT_GT(struck, 6);
}

TEST_F(DiaochanSkillsTest, BiyueCharmsTheLastManAndHealsHer) {
    // The heal is a share of her maximum of 10000: 0.1 at level 1 and 0.2 at level 10, so 5000
    // becomes 6000 or 7000.
    for (int level : {1, 10}) {
        combattest::Values v;
        v.hp = 10000;
        kqHero* hero = diaochan(level, v);
        hero->addAndDecHp(-5000);
        kqHero* man = enemy(1, kMan);
        enemy(2, kWoman);
        enemy(3, kUnknown);
        cast(hero);
        EXPECT_NE(buffOn(man, kCharm), nullptr) << level;
        // This form charms without striking, so the man keeps his full HP.
        EXPECT_EQ(man->state().hp(), 1e6);
        EXPECT_EQ(hero->state().hp(), 5000 + (level == 10 ? 2000 : 1000)) << level;
        clearField();
    }
}

TEST_F(DiaochanSkillsTest, WithNoManLeftDuwuGivesUpToFiveAlliesMp) {
    kqHero* hero = diaochan(10);
    combattest::Values withBack;
    // She herself has no energy back and gets the plain 20; the ally's 3 is added on top, which
    // makes 23.
    withBack.energyBack = 3;
    kqHero* ally = addHero(ForceType::Left, 1, withBack);
    enemy(1, kWoman);
    enemy(2, kUnknown);
    const double mine = hero->state().mp(), its = ally->state().mp();
    cast(hero);
    EXPECT_EQ(hero->state().mp() - mine, 20);
    EXPECT_EQ(ally->state().mp() - its, 23) << "plus its energy back";
}

TEST_F(DiaochanSkillsTest, AManWhoDiesBeforeTheBlowChangesTheForm) {
    kqHero* hero = diaochan(10);
    kqHero* first = enemy(1, kMan);
    kqHero* second = enemy(2, kMan, 1e6, 50);
    slot(hero, 1)->execSuperSkill();
    // Half a second is still before the blow. Two men lived when the cast began, which would have
    // meant Lijian, but the death now leaves one.
    runActions(0.5);
    first->setHp(0);
    runActions(2.5);
    EXPECT_NE(buffOn(second, kCharm), nullptr) << "one man left at the blow: Biyue";
    // Untouched HP rules out that the strike chosen for two men was carried out as well.
    EXPECT_EQ(second->state().hp(), 1e6);
}

TEST_F(DiaochanSkillsTest, TheMenAroundHerHealAtHerTurnAndWithoutOneNothingShows) {
    kqHero* hero = diaochan(10);
    kqHero* front = plain(ForceType::Left, 2, 1000, kMan);
    kqHero* far = plain(ForceType::Left, 1, 1000, kMan);
    // She stands near enough to be healed if the sex were not asked, so her unchanged 500 shows
    // that it is.
    kqHero* woman = plain(ForceType::Left, 4, 1000, kWoman);
    for (kqHero* h : {front, far, woman}) h->addAndDecHp(-500);
    hero->execPassiveSkill(EPassiveTriggerType::MyRoundBegin);
    EXPECT_TRUE(slot(hero, 2)->isActioning());
    runActions(2);
    // The heal is 0.1 of the maximum of 1000, not of the 500 left, so 500 becomes 600.
    EXPECT_EQ(front->state().hp(), 600) << "0.1 of his maximum at level 10";
    EXPECT_EQ(far->state().hp(), 500) << "not beside her";
    EXPECT_EQ(woman->state().hp(), 500);
    EXPECT_FALSE(slot(hero, 2)->isActioning());

    // The other man still lives but is not beside her, so the passive finds nobody and must not
    // hold her turn open.
    front->setHp(0);
    hero->execPassiveSkill(EPassiveTriggerType::MyRoundBegin);
    EXPECT_FALSE(slot(hero, 2)->isActioning()) << "no man around her: her turn goes on at once";
}

TEST_F(DiaochanSkillsTest, HerLastSlotsStrikeAlwaysGivesBuff43) {
    kqHero* hero = diaochan(1);
    kqHero* target = enemy(1, kWoman);
    // Neither a draw nor a seed is set, and level 1 is the lowest at which her passives are made,
    // so the buff does not depend on luck or a high level.
    slot(hero, 5)->execNormalSkill();
    runActions(3);
    EXPECT_NE(buffOn(target, kStrikeBuff), nullptr);
}

}  // namespace
