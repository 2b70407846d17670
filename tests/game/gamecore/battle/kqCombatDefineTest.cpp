// The battle grid, the formation patterns and the geometry helpers over them.
#include <gtest/gtest.h>

#include <set>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

using namespace kqCombatDefine;

struct CellCase {
    int cell;
    float leftX, leftY, rightX, rightY;
};

// Both sides number their cells in columns of three, from the middle outwards. One column lies 123
// from the next, the value getCombatGridOffset gives (437 - 314), and the lines lie 91 apart. The
// sides mirror each other: the two x of a cell add up to 1139, as 437 + 702 do for cell 1.
TEST(CombatDefineTest, GridFollowsTheLayoutConstants) {
    const CellCase cases[] = {
        {1, 437, 368, 702, 368}, {2, 409, 277, 730, 277}, {3, 384, 186, 755, 186},
        {4, 314, 368, 825, 368}, {5, 286, 277, 853, 277}, {6, 261, 186, 878, 186},
        {7, 191, 368, 948, 368}, {8, 163, 277, 976, 277}, {9, 138, 186, 1001, 186},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getCombatHeroPos(ForceType::Left, c.cell), kqVec2(c.leftX, c.leftY)) << "cell " << c.cell;
        EXPECT_EQ(getCombatHeroPos(ForceType::Right, c.cell), kqVec2(c.rightX, c.rightY)) << "cell " << c.cell;
    }
    EXPECT_EQ(getCombatGridOffset(), 123);
}

TEST(CombatDefineTest, ChangingAReturnedPointLeavesTheGridAlone) {
    kqVec2 p = getCombatHeroPos(ForceType::Left, 1);
    p.x += 500;
    p.y = 0;
    EXPECT_EQ(getCombatHeroPos(ForceType::Left, 1), kqVec2(437, 368));
}

// A cell or side that does not exist gives a default-built point, not an error, so a caller that
// needs a real place must check its input first.
TEST(CombatDefineTest, CellsOutsideTheGridHaveNoPoint) {
    for (int cell : {0, 10, 12, -1}) EXPECT_EQ(getCombatHeroPos(ForceType::Left, cell), kqVec2()) << cell;
    EXPECT_EQ(getCombatHeroPos(3, 1), kqVec2());
}

// Cells count from 1 to 9, so 0 and 10 are answered with false, as is the unknown pattern 2009.
TEST(CombatDefineTest, FormationSlots) {
    EXPECT_FALSE(hasFormationSlot(2009, 1));
    EXPECT_FALSE(hasFormationSlot(2001, 1));
    EXPECT_TRUE(hasFormationSlot(2001, 2));
    EXPECT_FALSE(hasFormationSlot(2001, 0));
    EXPECT_FALSE(hasFormationSlot(2001, 10));

    // The set merges equal patterns, so its size matches the table's only while the patterns
    // differ.
    std::set<std::array<int, 9>> distinct;
    for (const auto& [id, flags] : FormationSlots()) {
        int occupied = 0;
        for (int f : flags) occupied += f;
        EXPECT_EQ(occupied, 5) << id;
        distinct.insert(flags);
    }
    EXPECT_EQ(FormationSlots().size(), 8u);
    EXPECT_EQ(distinct.size(), 8u) << "no two patterns are equal";

    // A lineup on cells 1, 3, 5, 7, 9 has formation 2006 and no other.
    const std::array<int, 9> lineup = {1, 0, 1, 0, 1, 0, 1, 0, 1};
    std::vector<int> matching;
    for (const auto& [id, flags] : FormationSlots())
        if (flags == lineup) matching.push_back(id);
    EXPECT_EQ(matching, std::vector<int>{2006});
}

TEST(CombatDefineTest, LinesAndTheirDrawingOrder) {
    const std::pair<float, int> lines[] = {{400, 1}, {368, 1}, {367.9f, 2}, {277, 2}, {276.9f, 3}, {0, 3}};
    for (const auto& [y, line] : lines) {
        EXPECT_EQ(getCombatFormationLine(y), line) << y;
        EXPECT_EQ(getLineZOrder(y), line == 1 ? 4 : line == 2 ? 14 : 24) << y;
    }
}

// A cell's row centre is the middle cell of its column: 1 gives cell 2, 6 gives cell 5 and 9 gives
// cell 8. The formation centre lies one column step from cell 2 towards the other side, 409 + 123
// = 532 and 730 - 123 = 607.
TEST(CombatDefineTest, RowCentresAndTheFormationCentre) {
    EXPECT_EQ(getFormationRowCenterPos(ForceType::Left, 0), kqVec2());
    EXPECT_EQ(getFormationRowCenterPos(ForceType::Left, 10), kqVec2());
    EXPECT_EQ(getFormationRowCenterPos(ForceType::Right, 9), kqVec2(976, 277));
    EXPECT_EQ(getFormationRowCenterPos(ForceType::Left, 1), getCombatHeroPos(ForceType::Left, 2));
    EXPECT_EQ(getFormationRowCenterPos(ForceType::Left, 6), getCombatHeroPos(ForceType::Left, 5));
    EXPECT_EQ(getFormationCenterPos(ForceType::Left), kqVec2(532, 277));
    EXPECT_EQ(getFormationCenterPos(ForceType::Right), kqVec2(607, 277));
}

TEST(CombatDefineTest, SidesFlipAndFace) {
    EXPECT_EQ(getFlipForceType(ForceType::Left), ForceType::Right);
    EXPECT_EQ(getFlipForceType(ForceType::Right), ForceType::Left);
    EXPECT_EQ(getFlipForceType(0), ForceType::Left);
    EXPECT_EQ(HeroRotateY(ForceType::Left), 180);
    EXPECT_EQ(HeroRotateY(ForceType::Right), 0);
}

class CombatDefineTextTest : public gametest::GameTest {};

TEST_F(CombatDefineTextTest, SideNamesComeFromTheStringTable) {
    loadStringTable();
    EXPECT_EQ(ForceTypeDesc(ForceType::Left), "Quân ta");
    EXPECT_EQ(ForceTypeDesc(ForceType::Right), "Quân địch");
    EXPECT_EQ(ForceTypeDesc(0), "");
}

}  // namespace
