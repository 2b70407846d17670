// The local test battles: the shipped test record fought with its fixed seed, and the plays
// that have no record starting nothing.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatTest.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

class CombatTestTest : public BattleSystemTest {
protected:
    kqCombatTest& tests() { return *g_CombatSystem->combatTest; }
    std::vector<int> cells(int side) {
        std::vector<int> out;
        for (kqHero* hero : g_CombatSystem->getHeros(side)) {
            EXPECT_EQ(hero->getTemplateId(), kZhenji);
            EXPECT_EQ(hero->getLevel(), 1);
            out.push_back(hero->getFormationIndex());
        }
        return out;
    }
};

TEST_F(CombatTestTest, Play1FightsFourLevelOneZhenjiAgainstTheSameFourOnScene11) {
    ASSERT_TRUE(tests().testData1);
    EXPECT_EQ(tests().testData1, tests().testData5) << "one shared record";
    tests().play1();
    EXPECT_EQ(g_CombatSystem->getCombatType(), COMBAT_TYPE_LOCALTEST);
    EXPECT_EQ(data().combatSceneId, COMBAT_SCENE_DAOFEI);
    EXPECT_EQ(data().combatTalkId, 0);
    EXPECT_EQ(cells(ForceType::Left), (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(cells(ForceType::Right), (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(g_CombatRound->maxRound, 30);
    EXPECT_EQ(kqCombatFormula::getRandomSeed(), kqCombatTest::kRandomSeed);
    const Json& info = *tests().testData1;
    EXPECT_FALSE(info.contains("SelfGodEquip"));
    EXPECT_EQ(info["SelfFormation"], (Json{{"FormationId", 0}, {"FormationLevel", 0}}));
    EXPECT_EQ(info["EnemyFormation"], (Json{{"FormationId", 0}, {"FormationLevel", 0}}));
}

TEST_F(CombatTestTest, APlayWithoutARecordStartsNothing) {
    for (auto play : {&kqCombatTest::play2, &kqCombatTest::play3, &kqCombatTest::play4}) {
        (tests().*play)();
        EXPECT_EQ(g_CombatSystem->getCombatType(), COMBAT_TYPE_UNKNOWN);
    }
}

TEST_F(CombatTestTest, Play5AfterPlay1SetsTheSharedRecordAgainAndFightsOnScene15) {
    tests().play1();
    g_CombatSystem->finish();
    (*tests().testData5)["SelfGodEquip"] = Json{{"TemplateId", 1}};
    tests().play5();
    EXPECT_EQ(data().combatSceneId, COMBAT_SCENE_WORLD_FORMATION2);
    EXPECT_FALSE(tests().testData1->contains("SelfGodEquip"));
    EXPECT_EQ(cells(ForceType::Left).size(), 4u);
}

}  // namespace
