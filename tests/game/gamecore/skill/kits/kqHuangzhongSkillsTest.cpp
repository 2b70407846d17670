// Huangzhong's skills, made by the registry from his classes: the big skill's harder ratio on a
// marked enemy, whose mark its landing blow takes away; its end told once when no arrow reports;
// the marks and the text of the marking arrow; and the two show passives by arms type.
#include <gtest/gtest.h>

#include "engine/Label.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqHuangzhong.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace huangzhongtest {

// Checks Huangzhong's skills partly through direct calls, such as asking for a ratio or reporting
// a hit, and partly by running time forward by hand. The fixture adds an archer and a cavalry
// template for the show passives, and the two mark rows for the arrows. The marks link the skills:
// the second slot's hit puts them on, and the big skill's ratio uses up the first.
constexpr int kHuangzhongHero = 1044, kArcher = 9304, kRider = 9305, kMark = 63, kSecond = 64;

// The big skill, counting the ends it tells.
struct CountingBigSkill : kqHuangzhong_1 {
    using kqHuangzhong_1::kqHuangzhong_1;
    // Counts and then passes the call on, so the skill still ends as it would without the counter.
    // The count is not reset between casts, which is why the second cast brings it to 2.
    void onSkillExecEnd(kqHero* target) override {
        ++ends;
        kqHuangzhong_1::onSkillExecEnd(target);
    }
    int ends = 0;
};

class HuangzhongSkillsTest : public herokittest::HeroSkillsTest {
protected:
    HuangzhongSkillsTest() : HeroSkillsTest({kHuangzhongHero}) {
        addTemplate(kArcher, EArmsType::EArmsType_Archer);
        addTemplate(kRider, EArmsType::EArmsType_Cavalry);
        for (int id : {kMark, kSecond}) {
            kqBuffRecord& row = config->edit<kqBuffTable>().records[id];
            row.id = id;
            row.buffType = BUFF_TYPE_PROPERTY_PHYSICDEFEND;
            row.param1 = -0.1;
            row.round = 3;
        }
    }
    kqHero* huangzhong(int level) { return fighter(ForceType::Left, 2, kHuangzhongHero, level); }
};

TEST_F(HuangzhongSkillsTest, AMarkedEnemyTakesTheHarderRatioAndLosesItsMark) {
    kqHero* hero = huangzhong(10);
    kqHero* marked = addHero(ForceType::Right, 1);
    kqHero* plain = addHero(ForceType::Right, 2);
    g_BuffSystem->createBuff(hero, marked, kMark, 0, 0);
    // Asking for the ratio changes the target: the first call on a marked enemy gives 0.8 and
    // removes the mark, the next gives 0.5. Code that needs the number twice has to keep it.
    kqBaseSkill* big = slot(hero, 1);
    EXPECT_DOUBLE_EQ(big->getDamageRatio(plain), 0.5);
    EXPECT_DOUBLE_EQ(big->getDamageRatio(marked), 0.8);
    EXPECT_FALSE(marked->hasBuff(kMark));
    EXPECT_DOUBLE_EQ(big->getDamageRatio(marked), 0.5) << "the mark is spent";
}

TEST_F(HuangzhongSkillsTest, WhenNoArrowReportsTheBigSkillTellsItsEndOnce) {
    kqHero* hero = huangzhong(10);
    addHero(ForceType::Right, 1);
    // Built here instead of taken from her slot, because the registry would make the plain class
    // without the counter.
    CountingBigSkill big(hero, SKILLID_HUANGZHONG_1);
    big.execSuperSkill();
    ASSERT_TRUE(big.actioning);
    engine::ActionManager* actions = director()->getActionManager();
    // Six seconds in steps of 0.01 s. Both clocks have to run, since the end can come from the
    // skill's own time-out or from the last step of its actions, and the two together may tell it
    // only once.
    for (int step = 0; step < 600; ++step) {
        actions->update(0.01f);
        big.update(0.01);
    }
    EXPECT_FALSE(big.actioning);
    EXPECT_EQ(big.ends, 1) << "the time-out and the last step tell one end";
    big.execSuperSkill();
    for (int step = 0; step < 600; ++step) {
        actions->update(0.01f);
        big.update(0.01);
    }
    EXPECT_EQ(big.ends, 2) << "once again for the next cast";
    // The skill is a local of the test, so the hero's steps are stopped while it still exists.
    hero->stopSteps();
}

TEST_F(HuangzhongSkillsTest, TheMarkingArrowNamesTheMarkOverItsTargetAndMarksTheStrongest) {
    kqHero* hero = huangzhong(1);
    combattest::Values strong;
    // The magic attack of 500 is the only difference between the two enemies, so it alone decides
    // whom the arrow picks.
    strong.magicAttack = 500;
    kqHero* weaker = addHero(ForceType::Right, 1);
    kqHero* strongest = addHero(ForceType::Right, 2, strong);
    kqBaseSkill* marking = slot(hero, 2);
    marking->execNormalSkill();
    ASSERT_EQ(marking->targetList, std::vector<kqHero*>{strongest});
    // Stands in for the arrow's arrival: the one call ends the action, shows the text and puts on
    // both marks.
    marking->hited(strongest, false, 100);
    EXPECT_FALSE(marking->isActioning());
    // The label may not have been made; an empty string then fails the comparison instead of a
    // null pointer stopping the run.
    EXPECT_EQ(kqHeroView::of(strongest)->lbSkillName ? kqHeroView::of(strongest)->lbSkillName->getString() : "", getStringTable(400025));
    EXPECT_TRUE(strongest->hasBuff(kMark));
    EXPECT_TRUE(strongest->hasBuff(kSecond));
    EXPECT_FALSE(weaker->hasBuff(kMark));
    hero->stopSteps();
}

TEST_F(HuangzhongSkillsTest, TheShowsStrengthenHimAndHisArchersAndWeakenTheEnemyCavalry) {
    kqHero* hero = huangzhong(10);
    combattest::Values v;
    v.hp = 1000;
    kqHero* archer = addHero(ForceType::Left, 1, v, kArcher);
    kqHero* foot = addHero(ForceType::Left, 3, v);
    kqHero* rider = addHero(ForceType::Right, 1, v, kRider);
    kqHero* enemyFoot = addHero(ForceType::Right, 2, v);
    // Everyone is on the field before this call, which runs both shows at once.
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    for (kqHero* strengthened : {hero, archer}) EXPECT_DOUBLE_EQ(strengthened->getSkillPhysicDamage(), 0.2);
    // A tenth more than the 1000 he came with; the foot soldier beside him keeps 1000, so the gain
    // goes by arms type and not by side.
    EXPECT_EQ(archer->state().maxHp(), 1100);
    EXPECT_DOUBLE_EQ(foot->getSkillPhysicDamage(), 0);
    EXPECT_EQ(foot->state().maxHp(), 1000);
    EXPECT_DOUBLE_EQ(rider->getSkillPhysicDamage(), -0.15);
    EXPECT_DOUBLE_EQ(rider->getSkillMagicDamage(), -0.15);
    EXPECT_DOUBLE_EQ(rider->getSkillPhysicDefend(), -0.15);
    EXPECT_DOUBLE_EQ(rider->getSkillMagicDefend(), -0.15);
    EXPECT_DOUBLE_EQ(enemyFoot->getSkillPhysicDamage(), 0);
}

}  // namespace huangzhongtest
