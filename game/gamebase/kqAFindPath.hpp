#pragma once
// A walking role's way across a small tile grid: an A* search over the fixed list of walkable
// cells, then the path handed out one step at a time, turning the role towards each step.
//
// Cells are whole-number points, 1-based. A straight step costs 1, a diagonal one 1.4 (also
// between two obstacles); the estimate is the Manhattan distance to the goal; the search gives
// up after 200 iterations. The found path runs from the goal back to the start.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A cell of the grid.
struct kqACell {
    int x = 0;
    int y = 0;
    bool operator==(const kqACell&) const = default;
};

// A node of a running search.
struct kqAPoint {
    int x = 0;
    int y = 0;
    double G = 0;  // cost from the start
    double H = 0;  // estimate to the goal
    double F = 0;  // G + H, set by CalcF
    std::shared_ptr<kqAPoint> parentPoint;

    void CalcF() { F = G + H; }
    kqACell cell() const { return {x, y}; }
};
using kqAPointPtr = std::shared_ptr<kqAPoint>;

class kqAFindPath {
public:
    static std::unique_ptr<kqAFindPath> create();

    static constexpr double kStraightCost = 1;
    static constexpr double kDiagonalCost = 1.4;
    static constexpr int kMaxIterations = 200;

    // The role's cell: the search starts there.
    kqACell getRoleRealPos() const { return {1, 5}; }
    // True when a path of at least two cells was found (it is then in pathArry).
    bool startkqAFindPath(kqACell goal);
    // The offset of the next step, after turning the role towards it; nothing when fewer than
    // two path cells are left (the path is then cleared).
    std::optional<kqACell> getMoveOffset();
    const std::vector<kqACell>& getCurPath() const { return pathArry; }
    void removePath() { pathArry.clear(); }
    void setRolePos(kqACell position) { roleTgtPos = position; }
    // Every cell outside the walkable list is an obstacle, the cells beyond the grid too.
    static bool isObstacleByTile(kqACell cell);

    // The role that walks the path: told the facing angle of each step, in degrees from 0 to
    // 360 (the direction from the current cell to the next). How a role turns and runs is the
    // caller's.
    std::function<void(double angle)> onTurn;

    // --- search steps -------------------------------------------------------------------
    // The first node with the smallest F, in list order.
    static kqAPointPtr getMinPoint(const std::vector<kqAPointPtr>& list);
    // Removes every node of that node's cell.
    static void removePoint(const kqAPoint& node, std::vector<kqAPointPtr>& list);
    // The index of the node of that cell, or nothing.
    static std::optional<size_t> existPoint(const std::vector<kqAPointPtr>& list, const kqAPoint& node);
    // The walkable neighbours of a node not yet closed, x outer and y inner, each with its
    // step cost as G and its parent set.
    std::vector<kqAPointPtr> getSurroundPoints(const kqAPointPtr& node) const;
    // The step cost from the parent to the node.
    static double CalcG(const kqAPoint& node);
    void foundPoint(const kqAPointPtr& current, const kqAPointPtr& neighbour, size_t index);
    void notFoundPoint(const kqAPointPtr& current, const kqAPointPtr& neighbour);

    // --- state --------------------------------------------------------------------------
    std::vector<kqAPointPtr> openList;
    std::vector<kqAPointPtr> closeList;
    kqAPointPtr endPos;
    std::vector<kqACell> pathArry;
    std::optional<kqACell> roleTgtPos;
};
