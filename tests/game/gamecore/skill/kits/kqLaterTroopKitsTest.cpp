// More troop kits, made by the registry from their classes: the thunder catapult's big skill
// by level and its blast as it falls.
#include <gtest/gtest.h>

#include <vector>

#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqPiliche.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"
#include "tests/game/gamecore/skill/kits/KitSkillsTestSupport.hpp"

namespace latertroopkits {

constexpr int kPiliche = 19;

class LaterTroopKitsTest : public kittest::KitSkillsTest {
protected:
    LaterTroopKitsTest() {
        config->put<kqSkillTemplateTable>();
        config->edit<kqSkillTemplateTable>().load("config/skill_template");
        for (int id : {kPiliche}) {
            addTemplate(id);
            rvHeroRecord& record = config->edit<kqHeroTable>().records[id];
            for (int slot = 0; slot < 6; ++slot) {
                record.skillId[static_cast<size_t>(slot)] = kqSkillIdOf(id, slot);
                addSkillRecord(kqSkillIdOf(id, slot), ESkillDamageType::Magic);
            }
        }
        makeRegistry();
    }
    std::vector<kqHero*> enemies(int side, const std::vector<int>& cells) {
        std::vector<kqHero*> out;
        for (int cell : cells) out.push_back(addHero(side, cell));
        return out;
    }
};

// ---- The thunder catapult -------------------------------------------------------------------------

TEST_F(LaterTroopKitsTest, TheThunderCatapultsBigSkillParalysesByTheLevelItWasMadeAt) {
    struct Case {
        int level;
        double value;
    };
    for (const Case& c : {Case{1, 0.3}, Case{9, 0.38}, Case{10, 0.4}}) {
        kqHero* catapult = fighter(ForceType::Right, 5, kPiliche, c.level);
        auto* big = dynamic_cast<kqPiliche_1*>(slot(catapult, 1));
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->buffId1, 3) << "the paralysis";
        EXPECT_DOUBLE_EQ(big->buffId1Rate, c.value);
        EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), c.value);
        EXPECT_EQ(big->getTargetType(), ETargetType::Random_5);
        EXPECT_DOUBLE_EQ(slot(catapult, 0)->getDamageRatio(nullptr), c.level == 1 ? 0.6 : c.level == 9 ? 0.68 : 0.7);
        catapult->free();
    }
}

TEST_F(LaterTroopKitsTest, TheThunderCatapultsBlastStrikesUpToFiveEnemiesAtOnceWithoutAnAnimation) {
    kqHero* catapult = fighter(ForceType::Left, 1, kPiliche, 1);
    const std::vector<kqHero*> struck = enemies(ForceType::Right, {1, 2, 6});
    kqBaseSkill* blast = slot(catapult, 3);
    ASSERT_NE(dynamic_cast<kqPiliche_3*>(blast), nullptr);
    EXPECT_EQ(blast->passiveTriggerType, EPassiveTriggerType::Died_Begin);
    EXPECT_DOUBLE_EQ(blast->getDamageRatio(nullptr), 0.3);
    catapult->lbSkillName->setString("");
    catapult->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    EXPECT_FALSE(blast->isActioning());
    for (kqHero* enemy : struck) EXPECT_LT(enemy->state().hp(), enemy->state().maxHp()) << "at once";
    EXPECT_EQ(blast->targetList.size(), 3u);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActionsInTarget(catapult), 0u) << "no move of its own";
    EXPECT_FALSE(catapult->lbSkillName->getString().empty());
    // With no living enemy: the bubble alone.
    for (kqHero* enemy : struck) enemy->setHp(0);
    catapult->lbSkillName->setString("");
    catapult->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    EXPECT_TRUE(blast->targetList.empty());
    EXPECT_FALSE(catapult->lbSkillName->getString().empty());
}

TEST_F(LaterTroopKitsTest, TheThunderCatapultsEntryPassiveSetsTheChanceItsStrikeRolls) {
    kqHero* catapult = fighter(ForceType::Left, 1, kPiliche, 10);
    enemies(ForceType::Right, {1, 4, 7});
    kqBaseSkill* strike = slot(catapult, 0);
    ASSERT_NE(dynamic_cast<kqPiliche_0*>(strike), nullptr);
    EXPECT_EQ(strike->getSubTargetType(), ESubTargetType::Row);
    const int64_t before = combattest::CombatFormulaTest::seedFor({atLeast(0)});
    kqCombatFormula::setRandomSeed(before);
    strike->execNormalSkill();
    EXPECT_EQ(drawsSince(before), 0) << "no roll before the passive";
    runActions(3);
    catapult->execPassiveSkill(EPassiveTriggerType::InitEnter);
    kqCombatFormula::setRandomSeed(before);
    strike->execNormalSkill();
    EXPECT_EQ(strike->buffId1, 17);
    EXPECT_DOUBLE_EQ(strike->buffId1Rate, 0.4);
    EXPECT_EQ(drawsSince(before), 3) << "one roll a target of the lane";
}

}  // namespace latertroopkits
