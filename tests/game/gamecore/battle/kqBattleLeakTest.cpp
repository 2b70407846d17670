// Battles played one after another in one process leave nothing behind: once a battle's runner
// is gone, the scheduler, the action manager and the live nodes stand where they stood before
// the first battle, so the hundredth battle costs what the first did.
#include <fstream>
#include <sstream>
#include <string>

#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace battletest {
namespace {

class BattleLeakTest : public BattleSystemTest {};

// The scheduler and the action manager hold after each battle what they held before the first;
// the live nodes what they counted after the first, which makes the battle system's two treasure
// timeline holders, kept with it from then on.
TEST_F(BattleLeakTest, FiftyBattlesInOneProcessLeaveNothingBehind) {
    std::ifstream in(std::string(KQ_TEST_FIXTURES) + "/battle/five_against_five.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto input = kqCombatRunner::parseInput(Json::parse(text.str()), error);
    ASSERT_TRUE(input) << error;
    const Held before = heldNow();
    size_t nodesAfterFirst = 0;
    for (int battle = 1; battle <= 50; ++battle) {
        input->battleInfo["RandomSeed"] = battle;
        {
            kqCombatRunner runner;
            const Json outcome = runner.play(*input);
            ASSERT_FALSE(outcome.contains("error")) << outcome.dump();
        }
        Held after = heldNow();
        if (battle == 1) nodesAfterFirst = after.nodes;
        ASSERT_EQ(after.nodes, nodesAfterFirst) << "after battle " << battle << ": " << describe(after);
        after.nodes = before.nodes;
        ASSERT_EQ(after, before) << "after battle " << battle << ": " << describe(after) << ", before the first: "
                                 << describe(before);
    }
}

}  // namespace
}  // namespace battletest
