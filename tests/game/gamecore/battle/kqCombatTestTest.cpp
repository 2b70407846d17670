// The local test battles: the shipped test record fought with its fixed seed, and the plays
// that have no record starting nothing.
#include <gtest/gtest.h>

#include <set>

#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatTest.hpp"
#include "engine/Log.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

// Works on the battle system that the base fixture sets up. The plays change global state, so the
// checks read the running battle through the same globals and helpers that the game code uses.
class CombatTestTest : public BattleSystemTest {
protected:
    kqCombatTest& tests() { return *g_CombatSystem->combatTest; }
    // Returns the formation cells of one side in the order getHeros gives them, checking on the
    // way that each hero is a level-one Zhenji. Comparing the result with {1, 2, 4, 8} therefore
    // also pins the number of heroes and their order.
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
    // Read after play1 has run, so these are the values play1 left in the record, with both
    // formations set to id 0 and level 0.
    const Json& info = *tests().testData1;
    EXPECT_FALSE(info.contains("SelfGodEquip"));
    EXPECT_EQ(info["SelfFormation"], (Json{{"FormationId", 0}, {"FormationLevel", 0}}));
    EXPECT_EQ(info["EnemyFormation"], (Json{{"FormationId", 0}, {"FormationLevel", 0}}));
}

TEST_F(CombatTestTest, APlayWithoutARecordStartsNothing) {
    // The plays are called through member pointers on one battle system. No finish is needed
    // between them, because the combat type must still be unknown after each.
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

// The record as play1 sets it, fought by the runner kq-battle uses: every Zhenji has all her
// skills (slot 2 a stand-in that takes the turns her sequence gives it), so no skill is invalid
// and no turn is lost; two runs give one fight.
TEST_F(CombatTestTest, Play1sRecordFightsToItsResultWithEverySkillMadeAndTwoRunsAgree) {
    engine::setLogDebug(true);
    ASSERT_TRUE(tests().testData1);
    // A copy, so that the edits below leave the shared record as it was.
    Json battle = *tests().testData1;
    battle.erase("SelfGodEquip");
    battle["MaxRoundNum"] = kqCombatTest::kMaxRoundNum;
    battle["RandomSeed"] = kqCombatTest::kRandomSeed;
    battle["SelfFormation"] = Json{{"FormationId", 0}, {"FormationLevel", 0}};
    battle["EnemyFormation"] = Json{{"FormationId", 0}, {"FormationLevel", 0}};
    // These two pin the constants as literal numbers, since another round limit or seed could give
    // another fight and so another set of skills used.
    ASSERT_EQ(kqCombatTest::kMaxRoundNum, 30);
    ASSERT_EQ(kqCombatTest::kRandomSeed, 271828);
    const Json input{{"LevelMode", 1}, {"ForceLevelId", 1001}, {"ForceMapId", 1}, {"BattleInfo", battle}};
    const Json first = play(input);
    ASSERT_FALSE(first.contains("error")) << first.dump();
    EXPECT_GT(first["rounds"].get<int>(), 0);
    EXPECT_NE(first["winSide"].get<int>(), 0);
    // Collects the skills used by both sides over the whole fight. The comparison fails if one of
    // the three is never used as well as if some other skill turns up.
    std::set<int> used;
    for (const auto& round : first["log"])
        for (const auto& a : round["actions"]) used.insert(a["skill"].get<int>());
    EXPECT_EQ(used, (std::set<int>{SKILLID_ZHENJI_0, SKILLID_ZHENJI_1, SKILLID_ZHENJI_2}));
    EXPECT_EQ(countLogs("invalid skillId"), 0);
    EXPECT_EQ(countLogs(getStringTable(400028)), 0);
    // Plays the same input once more and compares the whole result, log included, so state left
    // over from the first run would show here.
    EXPECT_EQ(play(input), first);
    engine::setLogDebug(false);
}

}  // namespace
