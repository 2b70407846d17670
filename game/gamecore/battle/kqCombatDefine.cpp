/*
 * Works out where fighters stand and holds a few switches shared by the whole battle. Two
 * nine-cell grids are computed at compile time, mirrored so that the front columns face each
 * other, and the position functions read from them. Callers number cells 1 to 9 while the arrays
 * start at 0; a cell outside that range gives a default point or false.
 */
#include "game/gamecore/battle/kqCombatDefine.hpp"

#include "game/gamecore/kqStringTable.hpp"

double g_CombatSpeed = COMBAT_SPEED_10;
bool g_ShowBubble = true;
bool g_ShowHp = true;
kqHero* g_LastDiedFriendHero = nullptr;

namespace kqCombatDefine {

namespace {

// The three lines' heights: top, middle, bottom.
constexpr std::array<float, 3> kLineY = {kBlockBottom + kBlockHeight - kLineInset / 2, kBlockBottom + kBlockHeight / 2,
                                         kBlockBottom + kLineInset / 2};

// On a line the cells stand at edge + cell/2, edge + block/2 and edge + block - cell/2; the
// left side's front cell is the last of these, the right side's the first.
constexpr std::array<kqVec2, 9> makeGrid(const std::array<float, 3>& edges, bool frontIsRight) {
    std::array<kqVec2, 9> cells{};
    for (int line = 0; line < 3; ++line) {
        const float near = edges[line] + kCellWidth / 2;
        const float middle = edges[line] + kBlockWidth / 2;
        const float far = edges[line] + kBlockWidth - kCellWidth / 2;
        const float front = frontIsRight ? far : near;
        const float back = frontIsRight ? near : far;
        cells[0 + line] = {front, kLineY[line]};
        cells[3 + line] = {middle, kLineY[line]};
        cells[6 + line] = {back, kLineY[line]};
    }
    return cells;
}

constexpr std::array<kqVec2, 9> kLeftGrid = makeGrid(kLeftLineEdge, true);
constexpr std::array<kqVec2, 9> kRightGrid = makeGrid(kRightLineEdge, false);
constexpr std::array<kqVec2, 9> kNoGrid{};

}  // namespace

// Each formation opens exactly five cells, in the grid's order: 2001 opens cells 2, 4, 5, 6 and 8.
const std::map<int, std::array<int, 9>>& FormationSlots() {
    static const std::map<int, std::array<int, 9>> slots = {
        {2001, {0, 1, 0, 1, 1, 1, 0, 1, 0}}, {2002, {1, 0, 0, 1, 1, 0, 0, 1, 1}},
        {2003, {1, 1, 1, 0, 1, 0, 0, 1, 0}}, {2004, {0, 1, 1, 1, 0, 1, 1, 0, 0}},
        {2005, {0, 1, 0, 1, 0, 1, 1, 0, 1}}, {2006, {1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {2007, {1, 0, 1, 1, 0, 1, 0, 1, 0}}, {2008, {1, 0, 0, 1, 1, 1, 0, 0, 1}},
    };
    return slots;
}

const std::array<kqVec2, 9>& FormationPos(int side) {
    if (side == ForceType::Left) return kLeftGrid;
    if (side == ForceType::Right) return kRightGrid;
    return kNoGrid;
}

std::string ForceTypeDesc(int side) {
    if (side == ForceType::Left) return getStringTable(400038);
    if (side == ForceType::Right) return getStringTable(400039);
    return "";
}

float HeroRotateY(int side) { return side == ForceType::Left ? 180.0f : 0.0f; }

// An unknown formation has no open cell, and the range check must come before the array is
// indexed.
bool hasFormationSlot(int formationId, int cell) {
    const auto& slots = FormationSlots();
    const auto it = slots.find(formationId);
    if (it == slots.end() || cell < 1 || cell > 9) return false;
    return it->second[cell - 1] == 1;
}

kqVec2 getCombatHeroPos(int side, int cell) {
    if (cell < 1 || cell > 9) return {};
    return FormationPos(side)[cell - 1];
}

// The distance from the middle column to the front or back one, the same on both sides.
float getCombatGridOffset() { return kBlockWidth / 2 - kCellWidth / 2; }

int getCombatFormationLine(float y) {
    if (y >= kLineY[0]) return 1;
    if (y >= kLineY[1]) return 2;
    return 3;
}

int getLineZOrder(float y) {
    switch (getCombatFormationLine(y)) {
        case 1: return 4;
        case 2: return 14;
        default: return 24;
    }
}

// The integer division finds the column: for cell 6, 5 / 3 * 3 + 2 gives 5, the middle cell of
// cells 4 to 6.
kqVec2 getFormationRowCenterPos(int side, int cell) {
    if (cell < 1 || cell > 9) return {};
    return getCombatHeroPos(side, (cell - 1) / 3 * 3 + 2);
}

// Lies one column step ahead of the front middle cell: with the front at x 300 and the middle at
// 200, the result is 400.
kqVec2 getFormationCenterPos(int side) {
    const kqVec2 front = getCombatHeroPos(side, 2);
    const kqVec2 middle = getCombatHeroPos(side, 5);
    const float step = front.x - middle.x;  // points towards the enemy on either side
    return {front.x + step, front.y};
}

int getFlipForceType(int side) { return side == ForceType::Left ? ForceType::Right : ForceType::Left; }

}  // namespace kqCombatDefine
