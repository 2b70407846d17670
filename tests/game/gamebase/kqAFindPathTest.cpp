/*
 * Checks the path search on a fixed grid and the walk along its result. startkqAFindPath()
 * searches from the role's cell, (1, 5) here, and stores the path with the goal first.
 * getMoveOffset() then takes it from the back, one step per call, and reports a turn angle through
 * onTurn.
 */
#include "game/gamebase/kqAFindPath.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.hpp"

namespace {

using Path = std::vector<kqACell>;

class AFindPathTest : public ::testing::Test {
protected:
    // Compares whole lines, so a longer message that merely contains the text does not count.
    bool logged(const std::string& line) const {
        for (const std::string& l : h.logs())
            if (l == line) return true;
        return false;
    }
    engine::testing::Harness h;
    std::unique_ptr<kqAFindPath> finder = kqAFindPath::create();
};

TEST_F(AFindPathTest, FindsThePathsFromTheRolesCell) {
    struct Case {
        kqACell goal;
        Path path;  // goal first, start last
    };
    const Case cases[] = {
        {{7, 2}, {{7, 2}, {6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 4}, {1, 5}}},
        {{1, 8}, {{1, 8}, {1, 7}, {1, 6}, {1, 5}}},
        {{2, 4}, {{2, 4}, {1, 5}}},
    };
    // One finder serves all the goals, so every search must replace the path of the one before.
    for (const Case& c : cases) {
        EXPECT_TRUE(finder->startkqAFindPath(c.goal)) << c.goal.x << "," << c.goal.y;
        EXPECT_EQ(finder->getCurPath(), c.path) << c.goal.x << "," << c.goal.y;
        // The search leaves nothing behind but the path.
        EXPECT_TRUE(finder->openList.empty());
        EXPECT_TRUE(finder->closeList.empty());
        EXPECT_EQ(finder->endPos, nullptr);
    }
}

TEST_F(AFindPathTest, UnreachableGoalsAndObstaclesHaveNoWay) {
    // (7, 8) is itself walkable, as a later test shows, but cannot be reached; a failed search
    // must leave an empty path.
    for (kqACell goal : {kqACell{7, 8}, kqACell{2, 1}, kqACell{0, 5}, kqACell{9, 9}}) {
        EXPECT_FALSE(finder->startkqAFindPath(goal)) << goal.x << "," << goal.y;
        EXPECT_TRUE(finder->getCurPath().empty());
    }
    EXPECT_TRUE(logged("no way"));
}

TEST_F(AFindPathTest, TheStartCellIsNoGoal) {
    // Refused with a message of its own, so a click on the role's cell can be told from a blocked
    // goal.
    EXPECT_FALSE(finder->startkqAFindPath({1, 5}));
    EXPECT_TRUE(logged("click same point"));
    EXPECT_FALSE(logged("no way"));
}

TEST_F(AFindPathTest, TheWalkableCellsAreTheGridsList) {
    int walkable = 0;
    for (int x = 0; x <= 9; ++x)
        for (int y = 0; y <= 9; ++y) walkable += !kqAFindPath::isObstacleByTile({x, y});
    EXPECT_EQ(walkable, 30);
    EXPECT_FALSE(kqAFindPath::isObstacleByTile({7, 8}));
    EXPECT_TRUE(kqAFindPath::isObstacleByTile({8, 1}));
}

TEST_F(AFindPathTest, AmongEqualCostsTheEarlierOpenNodeIsTaken) {
    auto node = [](int x, int y, double f) {
        auto p = std::make_shared<kqAPoint>();
        p->x = x;
        p->y = y;
        p->F = f;
        return p;
    };
    const std::vector<kqAPointPtr> open = {node(1, 1, 5), node(2, 2, 3), node(3, 3, 3), node(4, 4, 4)};
    // open[1] and open[2] both cost 3. The pointers are compared, so picking the later one would
    // fail, and it could also change which of several equally cheap paths is found.
    EXPECT_EQ(kqAFindPath::getMinPoint(open), open[1]);
}

TEST_F(AFindPathTest, StepsWalkThePathFromTheStartAndTurnTheRole) {
    std::vector<double> angles;
    finder->onTurn = [&](double a) { angles.push_back(a); };
    ASSERT_TRUE(finder->startkqAFindPath({7, 2}));
    std::vector<kqACell> offsets;
    while (std::optional<kqACell> step = finder->getMoveOffset()) offsets.push_back(*step);
    // Seven cells give six steps: (1, 5) to (2, 4) is (1, -1), and (3, 3) to (4, 3) is (1, 0).
    EXPECT_EQ(offsets, (Path{{1, -1}, {1, -1}, {1, 0}, {1, 0}, {1, 0}, {1, -1}}));
    ASSERT_EQ(angles.size(), 6u);
    EXPECT_NEAR(angles[0], 315, 1e-9);  // down and right
    // The angle is not wrapped, so a step to the right gives 360 and not 0.
    EXPECT_NEAR(angles[2], 360, 1e-9);  // right: atan2(0, -1) is 180
    EXPECT_TRUE(finder->getCurPath().empty());
    EXPECT_EQ(finder->getMoveOffset(), std::nullopt);
}

}  // namespace
