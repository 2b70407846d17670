// Sunce's skills, made by the registry from his classes: the storm mark put by every landed blow
// of his charge, twice with his heal when the follow-up is granted; the big skill's missiles, one
// more for every marked enemy alive, its running flag gone after 1.5 s; the strike on the marked
// that takes the mark from those it damages and costs only the action when none is marked; the
// strike on every living marked enemy at his death.
#include <gtest/gtest.h>

#include <set>

#include "game/gamecore/skill/kqSunce.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

constexpr int kSunce = 1030, kStormMark = 59, kSunceMissile = 500;

class SunceSkillsTest : public herokittest::HeroSkillsTest {
protected:
    SunceSkillsTest() : HeroSkillsTest({kSunce}) {
        kqBuffRecord& buff = config->edit<kqBuffTable>().records[kStormMark];
        buff.id = kStormMark;
        buff.buffType = BUFF_TYPE_SUNCE_BAOFENG;
        buff.round = 99;
        kqEffectRecord& fly = addEffect(kSunceMissile, effecttest::kSkeletonFx);
        fly.dummy = "fxdummy_none";
        addSkillRecord(SKILLID_SUNCE_1, ESkillDamageType::Physic);
        config->edit<kqSkillTable>().records[SKILLID_SUNCE_1].flyEffectId = kSunceMissile;
    }
    ~SunceSkillsTest() override { g_EffectSystem->clear(); }

    kqHero* sunce(int level, double hp = 100000) {
        combattest::Values v;
        v.physicAttack = 1000;
        v.hp = hp;
        kqHero* hero = addHero(ForceType::Left, 5, v, kSunce);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        for (size_t s = 0; s < 5; ++s) {
            main.SkillId[s] = kqSkillIdOf(kSunce, static_cast<int>(s));
            main.SkillLevel[s] = level;
        }
        hero->loadSkill();
        return hero;
    }
    void mark(kqHero* enemy, kqHero* by) { g_BuffSystem->createBuff(by, enemy, kStormMark, 0, 0); }
    static bool marked(const kqHero* hero) { return hero->state().has(kqFighterFlag::FuryMark); }
};

TEST_F(SunceSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* hero = sunce(10);
    EXPECT_NE(dynamic_cast<kqSunce_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqSunce_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqSunce_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqSunce_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqSunce_4*>(slot(hero, 4)), nullptr);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 0.8);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->getDamageRatio(nullptr), 0.6);
    EXPECT_DOUBLE_EQ(slot(hero, 2)->getDamageRatio(nullptr), 1);
    EXPECT_DOUBLE_EQ(slot(hero, 4)->getDamageRatio(nullptr), 0.7);
    EXPECT_EQ(slot(hero, 3)->passiveTriggerType, EPassiveTriggerType::ReAttackCheck);
    EXPECT_EQ(slot(hero, 4)->passiveTriggerType, EPassiveTriggerType::Died_Begin);
}

TEST_F(SunceSkillsTest, HisChargeMarksWhatItDamagesAndTheFollowUpStrikesTwiceAndHealsHim) {
    for (bool followUp : {true, false}) {
        kqHero* hero = sunce(10, 10000);
        hero->addAndDecHp(-5000);
        kqHero* enemy = plain(ForceType::Right, 1, 1e6);
        // The pick of the one enemy, the follow-up's 400 per mille; every blow then lands.
        drawNext({atLeast(0), followUp ? [](int r) { return (r * 10) % 1000 <= 400; }
                                       : [](int r) { return (r * 10) % 1000 > 400; },
                  atLeast(0), atMost(94), atLeast(6), atLeast(0), atLeast(0), atMost(94), atLeast(6)});
        slot(hero, 0)->execNormalSkill();
        runActions(3);
        EXPECT_TRUE(marked(enemy)) << (followUp ? "two swings" : "one swing");
        EXPECT_EQ(hero->state().hp(), followUp ? 6000 : 5000) << "a tenth of his maximum between the swings";
        EXPECT_FALSE(slot(hero, 0)->isActioning());
        clearField();
    }
}

TEST_F(SunceSkillsTest, HisBigSkillFiresOneMissileMoreForEveryMarkedEnemyAlive) {
    for (int marks : {0, 3}) {
        kqHero* hero = sunce(10);
        std::vector<kqHero*> enemies;
        for (int cell = 1; cell <= 4; ++cell) enemies.push_back(plain(ForceType::Right, cell, 1e6));
        for (int i = 0; i < marks; ++i) mark(enemies[static_cast<size_t>(i)], hero);
        kqHero* dead = plain(ForceType::Right, 7, 1000);
        mark(dead, hero);
        dead->addAndDecHp(-1000);
        slot(hero, 1)->execSuperSkill();
        EXPECT_TRUE(slot(hero, 1)->isActioning());
        // Frame by frame, as the battle updates its skills: every effect that appears is a missile
        // (the skill's record has no other).
        std::set<const kqBaseEffect*> flying;
        size_t missiles = 0;
        bool endedAt15 = false;
        for (int frame = 1; frame <= 75; ++frame) {
            run(1);
            slot(hero, 1)->update(1.0 / 30);
            std::set<const kqBaseEffect*> now;
            for (const auto& e : g_EffectSystem->effects()) now.insert(e.get());
            for (const kqBaseEffect* e : now) missiles += flying.count(e) == 0;
            flying = now;
            if (frame == 44) endedAt15 = !slot(hero, 1)->isActioning();
            if (frame == 46) EXPECT_FALSE(slot(hero, 1)->isActioning()) << "the battle sees it end after 1.5 s";
        }
        EXPECT_FALSE(endedAt15) << "not before 1.5 s";
        EXPECT_EQ(missiles, static_cast<size_t>(1 + marks)) << marks << " marked";
        clearField();
        g_EffectSystem->clear();
    }
}

TEST_F(SunceSkillsTest, HisStormTakesTheMarkOnlyFromThoseItDamages) {
    kqHero* hero = sunce(10);
    kqHero* struck = plain(ForceType::Right, 1, 1e6);
    kqHero* dodging = plain(ForceType::Right, 2, 1e6);
    kqHero* unmarked = plain(ForceType::Right, 3, 1e6);
    mark(struck, hero);
    mark(dodging, hero);
    // The first blow lands (hit, no critical, any variance), the second misses.
    // Each landed blow draws four times (hit, variance, critical, resist).
    drawNext({atMost(94), atLeast(0), atLeast(0), atLeast(0), [](int r) { return (r * 10) % 1000 > 950; }});
    slot(hero, 2)->execNormalSkill();
    runActions(3);
    EXPECT_LT(struck->state().hp(), 1e6);
    EXPECT_FALSE(marked(struck));
    EXPECT_TRUE(marked(dodging)) << "a dodged target stays marked";
    EXPECT_EQ(unmarked->state().hp(), 1e6);
    clearField();

    kqHero* alone = sunce(10);
    plain(ForceType::Right, 1, 1e6);
    slot(alone, 2)->execNormalSkill();
    EXPECT_FALSE(slot(alone, 2)->isActioning()) << "nobody marked: nothing happens";
}

TEST_F(SunceSkillsTest, AtHisDeathEveryLivingMarkedEnemyIsStruck) {
    kqHero* hero = sunce(10, 1000);
    kqHero* first = plain(ForceType::Right, 1, 1e6);
    kqHero* second = plain(ForceType::Right, 2, 1e6);
    kqHero* clean = plain(ForceType::Right, 3, 1e6);
    mark(first, hero);
    mark(second, hero);
    hero->addAndDecHp(-1000);
    drawNext({atMost(94), atLeast(6), atLeast(0), atMost(94), atLeast(6), atLeast(0)});
    hero->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    runActions(3);
    EXPECT_LT(first->state().hp(), 1e6);
    EXPECT_LT(second->state().hp(), 1e6);
    EXPECT_EQ(clean->state().hp(), 1e6);
    EXPECT_TRUE(marked(first) && marked(second)) << "the marks stay";
}

}  // namespace
