// Guanyu's skills, made by the registry from his classes: the row sweep's ratios by the struck
// heroes' columns, the column cleave's shared ratio and its coma on a lone target, the slot
// settings the stand-in rows had wrong, and the entry passive's rate as the legion boss.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqGuanyu.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

constexpr int kGuanyuHero = 1001, kComaBuffRow = 1;

// Adds the coma row, without which the cleave's buff would have no type or duration set by this
// fixture. The other values checked come from the skill classes at the fighter's level.
class GuanyuSkillsTest : public herokittest::HeroSkillsTest {
protected:
    GuanyuSkillsTest() : HeroSkillsTest({kGuanyuHero}) {
        kqBuffRecord& coma = config->edit<kqBuffTable>().records[kComaBuffRow];
        coma.id = kComaBuffRow;
        coma.buffType = BUFF_TYPE_CONTROL_HUNMI;
        coma.round = 1;
    }
};

TEST_F(GuanyuSkillsTest, EverySlotIsItsOwnClassWithItsSettings) {
    kqHero* guanyu = fighter(ForceType::Left, 2, kGuanyuHero, 10);
    EXPECT_NE(dynamic_cast<kqGuanyu_0*>(slot(guanyu, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuanyu_1*>(slot(guanyu, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuanyu_2*>(slot(guanyu, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuanyu_3*>(slot(guanyu, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuanyu_4*>(slot(guanyu, 4)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuanyu_5*>(slot(guanyu, 5)), nullptr);
    EXPECT_EQ(slot(guanyu, 0)->getSubTargetType(), ESubTargetType::Row);
    EXPECT_EQ(slot(guanyu, 1)->getSubTargetType(), ESubTargetType::Column);
    EXPECT_DOUBLE_EQ(slot(guanyu, 2)->hitFrame, 16.0 / 30);
    EXPECT_TRUE(slot(guanyu, 2)->isAutoSkill);
    EXPECT_EQ(slot(guanyu, 2)->buffId1, 28);
    EXPECT_DOUBLE_EQ(slot(guanyu, 3)->getBuffId1Rate(), 0.55);
    EXPECT_EQ(slot(guanyu, 3)->passiveTriggerType, EPassiveTriggerType::MyRoundEnd);
    EXPECT_DOUBLE_EQ(slot(guanyu, 4)->getBuffId1Rate(), 0.9);
    EXPECT_EQ(slot(guanyu, 4)->passiveTriggerType, EPassiveTriggerType::InitShow);
    EXPECT_DOUBLE_EQ(slot(guanyu, 5)->getDamageRatio(nullptr), 1);
}

// The ratio goes by a hero's rank among the occupied columns, not by the cell itself. Cell 8 gets
// 0.4 behind two others, 0.8 behind one, whether that one stands in 2 or 5, and 1 when alone.
TEST_F(GuanyuSkillsTest, TheRowSweepWeakensBehindTheFrontMostByColumn) {
    struct Case {
        const char* what;
        std::vector<int> cells;
        std::vector<double> ratios;
    };
    // Row 2, 5, 8 of the enemy grid: front, middle and back columns.
    for (const Case& c : {Case{"front, middle and back", {2, 5, 8}, {1, 0.8, 0.4}},
                          Case{"middle and back", {5, 8}, {1, 0.8}}, Case{"front and back", {2, 8}, {1, 0.8}},
                          Case{"one", {8}, {1}}}) {
        kqHero* guanyu = fighter(ForceType::Left, 2, kGuanyuHero, 10);
        std::vector<kqHero*> row;
        // Filled in the order of the cells, so that row[i], cells[i] and ratios[i] speak of the
        // same hero.
        for (int cell : c.cells) row.push_back(plain(ForceType::Right, cell, 1e6));
        kqBaseSkill* sweep = slot(guanyu, 0);
        // The ratios are asked for only after this call, since it fills targetList with the heroes
        // struck and their ranks depend on who is in the row.
        sweep->execNormalSkill();
        ASSERT_EQ(sweep->targetList.size(), row.size()) << c.what;
        for (size_t i = 0; i < row.size(); ++i)
            EXPECT_DOUBLE_EQ(sweep->getDamageRatio(row[i]), c.ratios[i]) << c.what << ", cell " << c.cells[i];
        // Lets the sweep play out before the field is cleared, so that no action of it is left for
        // heroes of the next case.
        runActions(4);
        clearField();
    }
}

TEST_F(GuanyuSkillsTest, TheCleaveSharesItsRatioAndPutsALoneTargetInAComa) {
    struct Case {
        std::vector<int> cells;
        double ratio;
        bool coma;
    };
    // Column 1, 2, 3 of the enemy grid, at level 1.
    for (const Case& c : {Case{{1, 2, 3}, 0.5, false}, Case{{2}, 1.5, true}}) {
        kqHero* guanyu = fighter(ForceType::Left, 2, kGuanyuHero, 1);
        std::vector<kqHero*> column;
        for (int cell : c.cells) column.push_back(plain(ForceType::Right, cell, 1e6));
        kqBaseSkill* cleave = slot(guanyu, 1);
        // Every blow lands: the hit roll's draw at most 70 of 100.
        drawNext(std::vector<std::function<bool(int)>>(c.cells.size() * 3, atMost(70)));
        cleave->execSuperSkill();
        ASSERT_EQ(cleave->targetList.size(), column.size());
        EXPECT_DOUBLE_EQ(cleave->getDamageRatio(column.front()), c.ratio);
        runActions(4);
        for (kqHero* struck : column) {
            // Lost HP proves that the blow landed. Without this check a missing coma in the case
            // of three could come from a miss and not from the rule.
            EXPECT_LT(struck->state().hp(), struck->state().maxHp()) << "cell " << struck->getFormationIndex();
            EXPECT_EQ(buffOn(struck, kComaBuffRow) != nullptr, c.coma) << "cell " << struck->getFormationIndex();
        }
        EXPECT_FALSE(cleave->isActioning());
        clearField();
    }
}

// Both heroes are level 1 and in the same battle, and only the one on the right gets the sure
// rate. So the battle type alone is not enough: the left one keeps the level's 0.5.
TEST_F(GuanyuSkillsTest, AsTheLegionBossHisEntryPassiveNeverMisses) {
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    kqHero* boss = fighter(ForceType::Right, 5, kGuanyuHero, 1);
    EXPECT_DOUBLE_EQ(slot(boss, 4)->getBuffId1Rate(), 1);
    kqHero* ordinary = fighter(ForceType::Left, 5, kGuanyuHero, 1);
    EXPECT_DOUBLE_EQ(slot(ordinary, 4)->getBuffId1Rate(), 0.5);
}

}  // namespace
