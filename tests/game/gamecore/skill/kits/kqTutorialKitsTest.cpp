// The skills of the tutorial battles' fighters, made by the registry from the shipped rows and
// classes: Caocao's ratios, YiTian points and fight-back, his entry passive; the physician's
// heal ratios with and without the tutorial flag; the spearmen's second strike and its bubble.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Label.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"
#include "game/gamecore/skill/kqCaocao.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/KitSkillsTestSupport.hpp"

namespace {

// Builds fighters whose skills the registry makes, steers the random draws and the clock by hand,
// and compares ratios, targets, HP, YiTian points and buffs with worked numbers. A test first sets
// levels, points and flags, queues any draw it needs, then triggers the skill and lets runActions
// play out what is still pending. The two guide flags are globals that the ratio code reads, so
// the fixture clears them around each test. Many tests check both sides of a condition, such as
// seven points against four, or a coma against none.
constexpr int kCaocao = 1016, kYishi = 21, kChangqiangbing = 2, kOther = 1027, kWeiBuff = 47;

class TutorialKitsTest : public kittest::KitSkillsTest {
protected:
    // The tables are put into the config before they are edited, and templates, hero rows and
    // skill records are all filled in before makeRegistry, which comes last so that the skills are
    // made from complete data.
    TutorialKitsTest() {
        config->put<kqSkillTemplateTable>();
        config->edit<kqSkillTemplateTable>().load("config/skill_template");
        config->put<kqBuffTable>();
        kqBuffRecord& wei = config->edit<kqBuffTable>().records[kWeiBuff];
        wei.id = kWeiBuff;
        wei.buffType = BUFF_TYPE_PROPERTY_HIT;
        wei.round = 2;
        for (int id : {kYishi, kChangqiangbing}) addTemplate(id);
        for (int id : {kCaocao, kYishi, kChangqiangbing}) {
            rvHeroRecord& record = config->edit<kqHeroTable>().records[id];
            for (int slot = 0; slot < 6; ++slot) record.skillId[static_cast<size_t>(slot)] = kqSkillIdOf(id, slot);
        }
        // The countries decide who takes buff 47 in the entry passive's test: template 1016 is Wei
        // and gets it, 1027 is Shu and does not.
        config->edit<kqHeroTable>().records[kCaocao].country = ECountryType::ECountryType_Wei;
        config->edit<kqHeroTable>().records[kOther].country = ECountryType::ECountryType_Shu;
        addSkillRecord(SKILLID_CHANGQIANGBING_2, ESkillDamageType::Physic);
        makeRegistry();
        // The flags outlive a fixture, so they are cleared here and again in the destructor, which
        // also runs when a failed ASSERT leaves a test early.
        g_FirstCaocaoGuide = g_FirstYiShiGuide = false;
    }
    ~TutorialKitsTest() override { g_FirstCaocaoGuide = g_FirstYiShiGuide = false; }
};

// ---- Caocao ---------------------------------------------------------------------------------------

TEST_F(TutorialKitsTest, EverySlotOfCaocaoIsItsOwnClass) {
    kqHero* caocao = fighter(ForceType::Left, 1, kCaocao, 1);
    // The cast gives null for an object of another class, so these checks fail if the registry
    // makes a slot from a shared class.
    EXPECT_NE(dynamic_cast<kqCaocao_0*>(slot(caocao, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqCaocao_1*>(slot(caocao, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqCaocao_2*>(slot(caocao, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqCaocao_3*>(slot(caocao, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqCaocao_4*>(slot(caocao, 4)), nullptr);
    EXPECT_NE(dynamic_cast<kqCaocao_5*>(slot(caocao, 5)), nullptr);
    EXPECT_TRUE(slot(caocao, 1)->isBigSkill);
    EXPECT_EQ(slot(caocao, 3)->passiveTriggerType, EPassiveTriggerType::FightBack);
    EXPECT_EQ(slot(caocao, 4)->passiveTriggerType, EPassiveTriggerType::InitShow);
    EXPECT_TRUE(caocao->energy->visYiTian);
    // Hit times are in seconds, written as frames at 30 a second: frame 6 is 0.2 s.
    EXPECT_EQ(slot(caocao, 0)->hitFrame, 6.0 / 30);
    EXPECT_EQ(slot(caocao, 1)->hitFrame, 25.0 / 30);
    EXPECT_EQ(slot(caocao, 3)->hitFrame, 20.0 / 30);
}

TEST_F(TutorialKitsTest, CaocaosBigSkillGrowsWithYiTianAndIsThreeInTheFirstTutorialBattle) {
    struct Case {
        int level, points;
        bool guide;
        double ratio;
    };
    // The base is 0.9 at level 0, 0.95 at level 6 and 1 at level 10, and each point adds 0.1:
    // level 6 with three points gives 0.95 + 0.3 = 1.25. With the tutorial flag the ratio is 3
    // whatever the level or points.
    for (const Case& c : {Case{6, 3, false, 1.25}, Case{10, 4, false, 1.4}, Case{6, 0, false, 0.95},
                          Case{1, 0, true, 3}, Case{10, 7, true, 3}, Case{0, 0, false, 0.9}}) {
        kqHero* caocao = fighter(ForceType::Left, 1, kCaocao, c.level);
        for (int i = 0; i < c.points; ++i) caocao->energy->addYiTian();
        // Set after the fighter is made, so the ratio has to follow the flag at the moment it is
        // asked for; a value fixed at construction would fail when the flag changes between cases.
        g_FirstCaocaoGuide = c.guide;
        EXPECT_DOUBLE_EQ(slot(caocao, 1)->getDamageRatio(nullptr), c.ratio) << c.level << " " << c.points;
        EXPECT_EQ(caocao->energy->getYiTian(), c.points) << "the big skill spends no point";
        caocao->free();
    }
}

TEST_F(TutorialKitsTest, SevenPointsGiveOneFightBackOnEveryEnemyAndNoPointIsLeft) {
    kqHero* caocao = fighter(ForceType::Left, 1, kCaocao, 1);
    std::vector<kqHero*> enemies = {addHero(ForceType::Right, 1), addHero(ForceType::Right, 4),
                                    addHero(ForceType::Right, 8)};
    for (int i = 0; i < 7; ++i) caocao->energy->addYiTian();
    caocao->setHunmi(true);  // a coma stops his passives, not his fight-back
    // The successful check itself takes all seven points, which is why the same call fails
    // straight afterwards.
    ASSERT_TRUE(caocao->checkExecFightBackSkill());
    EXPECT_EQ(caocao->energy->getYiTian(), 0);
    EXPECT_FALSE(caocao->checkExecFightBackSkill()) << "one fight-back for all seven points";
    kqBaseSkill* back = slot(caocao, 3);
    EXPECT_EQ(back->targetList.size(), enemies.size()) << "fewer than five enemies: all of them";
    caocao->energy->addYiTian();  // gained while it strikes: lost at its end
    // The two updates add up to 1.1 s: at 0.9 s the skill is still acting, and the next 0.2 s
    // carries it past its 1 s.
    back->update(0.9);
    EXPECT_TRUE(back->isActioning());
    back->update(0.2);
    EXPECT_FALSE(back->isActioning()) << "the round waits 1 s for it";
    // Read once the skill has stopped acting, so the loss checked below must come from what
    // runActions plays out. One value serves for all three enemies because they are made with the
    // same default values.
    const double hp = enemies[0]->state().hp();
    runActions(3);
    for (kqHero* enemy : enemies) EXPECT_LT(enemy->state().hp(), hp);
    EXPECT_EQ(caocao->energy->getYiTian(), 0);
    // Four points: no fight-back.
    for (int i = 0; i < 4; ++i) caocao->energy->addYiTian();
    EXPECT_FALSE(caocao->checkExecFightBackSkill());
}

TEST_F(TutorialKitsTest, OnlyAHitOfAnEnemySkillThatCaocaoSurvivesGivesAPoint) {
    combattest::Values strong;
    strong.physicAttack = 1000;
    kqHero* attacker = addHero(ForceType::Right, 1, strong);
    struct Case {
        const char* what;
        double hp;
        bool lands, passive;
        int points;
    };
    // The first case meets every condition; each of the others breaks just one of them: survival,
    // landing, or the skill not being a passive.
    for (const Case& c : {Case{"a hit he survives", 1e6, true, false, 1}, Case{"a killing hit", 1, true, false, 0},
                          Case{"a missed hit", 1e6, false, false, 0}, Case{"a passive's hit", 1e6, true, true, 0}}) {
        combattest::Values v;
        v.hp = c.hp;
        kqHero* caocao = fighter(ForceType::Left, 1, kCaocao, 1, v);
        kqBaseSkill* skill = skillOf(attacker, kPhysicSkill);
        // Written in every case, because the attacker is shared and a passive mark must not carry
        // over to another hit.
        skill->isPassiveSkill = c.passive;
        // The hit's chance is 950 per mille at most, 700 at least.
        drawNext({c.lands ? atMost(70) : atLeast(96)});
        // A draw r counts as r * 10 per mille: at most 70 gives 700 or less, within even the
        // lowest chance, while 96 or more gives at least 960, above the highest. The Unhit check
        // below confirms that the draw was used for the hit.
        const kqDamageOutcome hit = formula->calcDamage(attacker, caocao, skill);
        EXPECT_EQ(hit.result == EDamageResult::Unhit, !c.lands) << c.what;
        // A fighter with no energy object counts as having no points, so the line can also be read
        // after the killing hit.
        EXPECT_EQ(caocao->energy ? caocao->energy->getYiTian() : 0, c.points) << c.what;
        caocao->free();
    }
}

TEST_F(TutorialKitsTest, TheStrikeOnTheWeakestHitsOneEnemyAndEarnsAPointByKilling) {
    combattest::Values strong;
    strong.physicAttack = 100000;
    kqHero* caocao = fighter(ForceType::Left, 1, kCaocao, 1, strong);
    kqHero* healthy = addHero(ForceType::Right, 1);
    combattest::Values weak;
    weak.hp = 10;
    kqHero* weakest = addHero(ForceType::Right, 2, weak);
    // Leaves 5 of 10 HP, so this enemy is the weakest both in HP and in share of its maximum,
    // while the other stays full.
    weakest->addAndDecHp(-5);
    kqBaseSkill* strike = slot(caocao, 2);
    strike->execNormalSkill();
    ASSERT_EQ(strike->targetList.size(), 1u);
    EXPECT_EQ(strike->targetList.front(), weakest);
    runActions(3);
    EXPECT_TRUE(weakest->isDie());
    EXPECT_EQ(healthy->state().hp(), healthy->state().maxHp());
    // Nothing has struck Caocao here, so the point comes from the kill and not from a hit
    // survived.
    EXPECT_EQ(caocao->energy->getYiTian(), 1);
}

TEST_F(TutorialKitsTest, TheEntryPassiveBuffsTheWeiFightersAndRaisesCaocaosOwnDamage) {
    kqHero* caocao = fighter(ForceType::Left, 1, kCaocao, 10);
    // This ally and the enemy below share Caocao's template and so his country. Only the side
    // tells them apart, and only Caocao's own passives are triggered.
    kqHero* wei = addHero(ForceType::Left, 2, {}, kCaocao);
    kqHero* shu = addHero(ForceType::Left, 3, {}, kOther);
    kqHero* enemy = addHero(ForceType::Right, 1, {}, kCaocao);
    const double physic = caocao->state().ratio(kqFightValue::PhysicAttack);
    const double magic = caocao->state().ratio(kqFightValue::MagicAttack);
    // The coma is tried first, while no buff exists yet; the count of 1 after the second trigger
    // then also shows that the first left nothing behind.
    caocao->setHunmi(true);
    caocao->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_EQ(buffCount(caocao, kWeiBuff), 0) << "no passive in a coma";
    caocao->setHunmi(false);
    caocao->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_EQ(buffCount(caocao, kWeiBuff), 1);
    EXPECT_EQ(buffCount(wei, kWeiBuff), 1);
    EXPECT_EQ(buffCount(shu, kWeiBuff), 0);
    EXPECT_EQ(buffCount(enemy, kWeiBuff), 0) << "his own side only";
    // At level 10 both attack ratios rise by 0.1 over the values read before the passive ran.
    EXPECT_DOUBLE_EQ(caocao->state().ratio(kqFightValue::PhysicAttack), physic + 0.1);
    EXPECT_DOUBLE_EQ(caocao->state().ratio(kqFightValue::MagicAttack), magic + 0.1);
    EXPECT_EQ(wei->state().ratio(kqFightValue::PhysicAttack), 0) << "the bonus is his alone";
}

// ---- The physician and the spearmen ------------------------------------------------------------------

TEST_F(TutorialKitsTest, ThePhysiciansHealsFollowTheirLevelAndTheTutorialFlagOnlyTheBigOne) {
    struct Case {
        int level;
        bool guide;
        double shot, big, heal;
    };
    // From level 1 to level 10 each ratio gains 0.1, the big heal going from 0.3 to 0.4. The flag
    // replaces only the big heal's ratio, with 1.5 at either level.
    for (const Case& c : {Case{1, true, 0.6, 1.5, 0.4}, Case{1, false, 0.6, 0.3, 0.4}, Case{10, false, 0.7, 0.4, 0.5},
                          Case{10, true, 0.7, 1.5, 0.5}}) {
        kqHero* yishi = fighter(ForceType::Left, 1, kYishi, c.level);
        g_FirstYiShiGuide = c.guide;
        EXPECT_DOUBLE_EQ(slot(yishi, 0)->getDamageRatio(nullptr), c.shot) << c.level << c.guide;
        EXPECT_DOUBLE_EQ(slot(yishi, 1)->getDamageRatio(nullptr), c.big) << c.level << c.guide;
        EXPECT_DOUBLE_EQ(slot(yishi, 2)->getDamageRatio(nullptr), c.heal) << c.level << c.guide;
        yishi->free();
    }
    kqHero* yishi = fighter(ForceType::Left, 1, kYishi, 1);
    EXPECT_EQ(slot(yishi, 1)->getTargetType(), ETargetType::Random_5);
    EXPECT_EQ(slot(yishi, 2)->sequenceName, "skill2");
    EXPECT_EQ(slot(yishi, 2)->hitFrame, 10.0 / 30);
    EXPECT_EQ(slot(yishi, 0)->hitFrame, 12.0 / 30);
    EXPECT_TRUE(slot(yishi, 2)->isAutoSkill);
}

TEST_F(TutorialKitsTest, TheSpearmensSecondStrikeComesOnItsRollWithItsBubble) {
    for (bool passes : {true, false}) {
        kqHero* spear = fighter(ForceType::Left, 1, kChangqiangbing, 10);
        ASSERT_TRUE(kqHeroView::of(spear)->lbSkillName);
        // Emptied first, so that any text found afterwards was set by this passive; on a failed
        // roll it must still be empty.
        kqHeroView::of(spear)->lbSkillName->setString("");
        // Level 10: a chance of 0.3, per mille (r * 10) % 1000 <= 300.
        drawNext({passes ? atMost(30) : atLeast(31)});
        spear->addAttackFlag = false;
        // A draw of 30 gives 300 and still passes, 31 gives 310 and fails. The passive only raises
        // the flag for another attack, which was cleared just above.
        spear->execPassiveSkill(EPassiveTriggerType::ReAttackCheck);
        EXPECT_EQ(spear->addAttackFlag, passes);
        EXPECT_EQ(kqHeroView::of(spear)->lbSkillName->getString(), passes ? getStringTable(400022) : "");
        EXPECT_EQ(slot(spear, 0)->hitFrame, 10.0 / 30);
        EXPECT_EQ(slot(spear, 2)->getSideType(), ESideType::Enemy);
        spear->free();
    }
}

}  // namespace
