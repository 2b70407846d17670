// A fight no screen watches is the model alone: it makes no skeleton, and no node for anything
// it times (missiles, effects, deaths and revivals, hits); the nodes it makes are its fighters'
// figures and what the battle host makes once a fight, whatever the fight holds.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/Node.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace battletest {
namespace {

class HeadlessFightTest : public BattleSystemTest {};

size_t fightersOf(const Json& battleInfo) {
    size_t n = 0;
    for (const char* side : {"SelfHeroList", "EnemyHeroList"})
        for (const Json& wave : battleInfo[side]["FightSideList"]) n += wave["BattleHeroList"].size();
    return n;
}

// Fights of one wave and of three, over seeds that bring other hits, missiles, deaths and
// revivals, make the same nodes once their fighters' figures are counted out.
TEST_F(HeadlessFightTest, AFightMakesNoNodeForWhatItTimesAndNoSkeleton) {
    std::optional<size_t> hostNodes;
    // The process's first fight makes what the battle system keeps from then on.
    bool warmedUp = false;
    for (const char* fixture : {"five_against_five.json", "five_against_three_waves.json"}) {
        std::ifstream in(std::string(KQ_TEST_FIXTURES) + "/battle/" + fixture);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto input = kqCombatRunner::parseInput(Json::parse(text.str()), error);
        ASSERT_TRUE(input) << error;
        const size_t fighters = fightersOf(input->battleInfo);
        if (!warmedUp) {
            kqCombatRunner runner;
            runner.play(*input);
            warmedUp = true;
        }
        for (int seed : {1, 7, 4242}) {
            SCOPED_TRACE(std::string(fixture) + ", seed " + std::to_string(seed));
            input->battleInfo["RandomSeed"] = seed;
            const size_t nodes = engine::Node::madeCount();
            const size_t skeletons = engine::SkeletonAnimation::madeCount();
            {
                kqCombatRunner runner;
                const Json outcome = runner.play(*input);
                ASSERT_FALSE(outcome.contains("error")) << outcome.dump();
                ASSERT_FALSE(outcome["log"].empty());
            }
            EXPECT_EQ(engine::SkeletonAnimation::madeCount(), skeletons);
            const size_t made = engine::Node::madeCount() - nodes;
            ASSERT_GE(made, fighters);
            if (!hostNodes) hostNodes = made - fighters;
            EXPECT_EQ(made - fighters, *hostNodes) << "made " << made << " for " << fighters << " fighters";
        }
    }
}

}  // namespace
}  // namespace battletest
