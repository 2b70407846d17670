/*
 * Exercises the seeded random helpers through exact results and through the set of values they
 * produce. Seeding first makes a run repeatable, so the coverage checks cannot pass on one run and
 * fail on the next. Bad requests are checked by both their fallback result and the message logged
 * to the fixture's harness.
 */
#include "game/gamebase/kqRandomUtil.hpp"

#include <gtest/gtest.h>

#include <set>

#include "tests/game/GameTestSupport.hpp"

namespace {

using RandomUtilTest = gametest::GameTest;

TEST_F(RandomUtilTest, TheGeneratorIsSeedable) {
    kqUtil::randomSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(kqUtil::random(1, 1000));
    kqUtil::randomSeed(42);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(kqUtil::random(1, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(RandomUtilTest, RandomDrawsCoverBothEndsAndNothingElse) {
    kqUtil::randomSeed(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(kqUtil::random(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(kqUtil::random(5, 5), 5);
    // With the low end above the high end, the low end comes back and a message is logged.
    EXPECT_EQ(kqUtil::random(5, 1), 5);
    EXPECT_TRUE(h.logged("kqUtil.random: empty interval 5..1"));
}

TEST_F(RandomUtilTest, RandomIndicesAreDistinct) {
    kqUtil::randomSeed(3);
    std::vector<int> all = kqUtil::getRandomIndex(5);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{1, 2, 3, 4, 5}));

    std::vector<int> some = kqUtil::getRandomIndex(10, 4);
    ASSERT_EQ(some.size(), 4u);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 4u);
    for (int v : some) EXPECT_TRUE(v >= 1 && v <= 10);

    // Indices start at 1, so a count of 3 can fill at most three places; a larger request is cut
    // to 3 and logged.
    EXPECT_EQ(kqUtil::getRandomIndex(3, 5).size(), 3u);
    EXPECT_TRUE(h.logged("kqUtil.getRandomIndex: asked for 5 of 3"));
    EXPECT_TRUE(kqUtil::getRandomIndex(0).empty());
}

TEST_F(RandomUtilTest, EveryPermutationOfThreeComesUp) {
    kqUtil::randomSeed(11);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) seen.insert(kqUtil::getRandomIndex(3));
    // Vectors in the set compare by order, so 3! = 6 entries means no ordering is unreachable.
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
