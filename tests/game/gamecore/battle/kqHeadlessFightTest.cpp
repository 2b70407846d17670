// A fight no screen watches is the model alone: it runs on its host's own frames, in no frame of
// the engine's, and makes no node and no skeleton, neither for its fighters and the stage they
// stand on nor for anything it times (moves, missiles, effects, deaths and revivals, hits).
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqBattleHost.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace battletest {
namespace {

class HeadlessFightTest : public BattleSystemTest {
protected:
    HeadlessFightTest() : BattleSystemTest(Headless{}) {}
};

Json fixture(const std::string& name) {
    std::ifstream in(std::string(KQ_TEST_FIXTURES) + "/battle/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Fights of one wave and of three, and with a boss, over seeds that bring other hits,
// missiles, deaths and revivals.
TEST_F(HeadlessFightTest, AFightMakesNoNodeAndNoSkeleton) {
    // The process's first fight makes what the battle system keeps from then on.
    bool warmedUp = false;
    // The last with a boss, whom a screen shows with a halo.
    const std::pair<const char*, bool> fights[] = {
        {"five_against_five.json", false}, {"five_against_three_waves.json", false}, {"five_against_five.json", true}};
    for (const auto& [fixture, boss] : fights) {
        std::ifstream in(std::string(KQ_TEST_FIXTURES) + "/battle/" + fixture);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto input = kqCombatRunner::parseInput(Json::parse(text.str()), error);
        ASSERT_TRUE(input) << error;
        if (boss) input->battleInfo["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroBaseInfo"]["IsBoss"] = 1;
        if (!warmedUp) {
            kqCombatRunner runner;
            runner.play(*input);
            warmedUp = true;
        }
        for (int seed : {1, 7, 4242}) {
            SCOPED_TRACE(std::string(fixture) + (boss ? " with a boss" : "") + ", seed " + std::to_string(seed));
            input->battleInfo["RandomSeed"] = seed;
            const size_t nodes = engine::Node::madeCount();
            const size_t skeletons = engine::SkeletonAnimation::madeCount();
            const uint64_t engineFrames = director()->getTotalFrames();
            {
                kqCombatRunner runner;
                const Json outcome = runner.play(*input);
                ASSERT_FALSE(outcome.contains("error")) << outcome.dump();
                ASSERT_FALSE(outcome["log"].empty());
            }
            EXPECT_EQ(engine::SkeletonAnimation::madeCount(), skeletons);
            EXPECT_EQ(engine::Node::madeCount(), nodes);
            EXPECT_EQ(director()->getTotalFrames(), engineFrames) << "the fight ran in no engine frame";
        }
    }
}

// Both sides' treasures cast (a fight against another player casts them by itself) in the first
// fight of a battle system made afresh: the treasures' timelines, the controllers that run
// them and the dark layers their casts show make no node either.
TEST_F(HeadlessFightTest, TreasuresCastWithoutANodeOnABattleSystemMadeAfresh) {
    std::ifstream in(std::string(KQ_TEST_FIXTURES) + "/battle/golden/treasures.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto input = kqCombatRunner::parseInput(Json::parse(text.str()), error);
    ASSERT_TRUE(input) << error;
    delete g_CombatSystem;
    g_CombatSystem = nullptr;
    g_CombatSystem = kqCombatSystem::create();
    const size_t nodes = engine::Node::madeCount();
    engine::setLogDebug(true);  // each strike of a treasure is a tracing line
    const int strikes = countLogs("legend attack");
    {
        kqCombatRunner runner;
        const Json outcome = runner.play(*input);
        ASSERT_FALSE(outcome.contains("error")) << outcome.dump();
    }
    EXPECT_GT(countLogs("legend attack"), strikes) << "the fixture's treasures strike";
    EXPECT_EQ(engine::Node::madeCount(), nodes);
}

// A host, from its making to its end with a fight played on it, makes no engine frame and no
// node (not even the battle's bubble layer, which only a screen asks for), and a fight played
// on a watched host after it runs on the engine's frames again.
TEST_F(HeadlessFightTest, AHostsWholeLifeRunsInNoEngineFrame) {
    std::string error;
    auto input = kqCombatRunner::parseInput(fixture("five_against_five.json"), error);
    ASSERT_TRUE(input) << error;
    host.reset();

    Json headless;
    const size_t nodes = engine::Node::madeCount();
    const uint64_t engineFrames = director()->getTotalFrames();
    {
        kqBattleHost own;
        ASSERT_NE(own.frames(), nullptr);
        headless = kqCombatRunner().play(*input);
        ASSERT_FALSE(headless.contains("error")) << headless.dump();
        EXPECT_GT(own.frames()->count(), 100u) << "the fight ran on the host's frames";
    }
    EXPECT_EQ(director()->getTotalFrames(), engineFrames);
    EXPECT_EQ(engine::Node::madeCount(), nodes);

    host = std::make_unique<kqBattleHost>(kqBattleHost::Watched{});
    EXPECT_EQ(host->frames(), nullptr);
    const Json watched = kqCombatRunner().play(*input);
    EXPECT_GT(director()->getTotalFrames(), engineFrames + 100) << "the watched host's fight ran on the engine's frames";
    EXPECT_EQ(watched, headless);
}

}  // namespace
}  // namespace battletest
