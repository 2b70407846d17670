/*
 * Searches the grid from the role's cell to a goal and then hands out the path found step by step.
 * startkqAFindPath moves nodes from openList to closeList and links each to its parent; following
 * those links from the goal fills pathArry, so the start ends up at the back. getMoveOffset
 * consumes pathArry from that end. The open and closed lists and endPos serve a running search and
 * are emptied when it ends.
 */
#include "game/gamebase/kqAFindPath.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "game/gamebase/GlobalVars.hpp"

namespace {

// The walkable cells of the 8 x 8 grid, by column.
struct Column {
    int x;
    std::vector<int> ys;
};
const std::array<Column, 7>& walkable() {
    static const std::array<Column, 7> cells = {{
        {1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {2, {4, 5, 8}},
        {3, {1, 2, 3, 7, 8}},
        {4, {1, 2, 3, 4, 5}},
        {5, {1, 3, 8}},
        {6, {3, 4, 5}},
        {7, {2, 5, 8}},
    }};
    return cells;
}

std::string cellText(int x, int y) { return std::to_string(x) + ";" + std::to_string(y); }

}  // namespace

std::unique_ptr<kqAFindPath> kqAFindPath::create() { return std::make_unique<kqAFindPath>(); }

bool kqAFindPath::isObstacleByTile(kqACell cell) {
    for (const Column& column : walkable())
        if (column.x == cell.x) return std::find(column.ys.begin(), column.ys.end(), cell.y) == column.ys.end();
    // A column with no entry, such as 0 or 8, is blocked as a whole, which keeps the search inside
    // the grid without a bounds check.
    return true;
}

kqAPointPtr kqAFindPath::getMinPoint(const std::vector<kqAPointPtr>& list) {
    kqAPointPtr best;
    for (const kqAPointPtr& p : list)
        if (!best || p->F < best->F) best = p;
    // Null for an empty list; the search loop calls this only while openList has nodes.
    return best;
}

void kqAFindPath::removePoint(const kqAPoint& node, std::vector<kqAPointPtr>& list) {
    // Copied before erasing, because the node passed in may itself be an element of the list.
    const kqACell cell = node.cell();
    std::erase_if(list, [&](const kqAPointPtr& p) { return p->cell() == cell; });
}

std::optional<size_t> kqAFindPath::existPoint(const std::vector<kqAPointPtr>& list, const kqAPoint& node) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->cell() == node.cell()) return i;
    return std::nullopt;
}

double kqAFindPath::CalcG(const kqAPoint& node) {
    if (!node.parentPoint) return 0;
    const bool straight = node.x == node.parentPoint->x || node.y == node.parentPoint->y;
    return straight ? kStraightCost : kDiagonalCost;
}

// Reads endPos for the estimate, so it works only while a search is running. G holds just the
// single step here; foundPoint or notFoundPoint must still add the cost of the way to the current
// node, and F is not set until then.
std::vector<kqAPointPtr> kqAFindPath::getSurroundPoints(const kqAPointPtr& node) const {
    std::vector<kqAPointPtr> result;
    for (int x = node->x - 1; x <= node->x + 1; ++x) {
        for (int y = node->y - 1; y <= node->y + 1; ++y) {
            const kqACell cell{x, y};
            if (cell == node->cell()) continue;
            if (std::any_of(closeList.begin(), closeList.end(), [&](const kqAPointPtr& p) { return p->cell() == cell; }))
                continue;
            if (isObstacleByTile(cell)) continue;
            auto p = std::make_shared<kqAPoint>();
            p->x = x;
            p->y = y;
            p->parentPoint = node;
            // Needs the parent set above; without it the step would cost 0.
            p->G = CalcG(*p);
            p->H = std::abs(endPos->x - x) + std::abs(endPos->y - y);
            echo("tPos = " + cellText(x, y));
            result.push_back(std::move(p));
        }
    }
    return result;
}

// For a neighbour already open, keeps the cheaper way. If the open node has G 1 and the way
// through current costs 1.4 + 1, the new node is dropped.
void kqAFindPath::foundPoint(const kqAPointPtr& current, const kqAPointPtr& neighbour, size_t index) {
    const double g = neighbour->G + current->G;
    if (g >= openList[index]->G) return;
    neighbour->parentPoint = current;
    neighbour->G = g;
    neighbour->CalcF();
    // Replaced in place, so the list keeps its order, which decides between equal F values.
    openList[index] = neighbour;
}

void kqAFindPath::notFoundPoint(const kqAPointPtr& current, const kqAPointPtr& neighbour) {
    neighbour->parentPoint = current;
    neighbour->G = neighbour->G + current->G;
    neighbour->CalcF();
    openList.push_back(neighbour);
}

// For goal (3,3) from (1,5), the first pass opens (2,4) with G 1.4, H 2 and F 3.4, the smallest.
// The second pass reaches (3,3) with G 2.8, and pathArry becomes (3,3), (2,4), (1,5).
bool kqAFindPath::startkqAFindPath(kqACell goal) {
    const kqACell start = getRoleRealPos();
    // Returns before anything is cleared, so a path from an earlier search stays in pathArry.
    if (goal == start) {
        echo("click same point");
        return false;
    }
    openList.clear();
    closeList.clear();
    pathArry.clear();
    auto startNode = std::make_shared<kqAPoint>();
    startNode->x = start.x;
    startNode->y = start.y;
    endPos = std::make_shared<kqAPoint>();
    endPos->x = goal.x;
    endPos->y = goal.y;
    openList.push_back(startNode);

    kqAPointPtr goalNode = endPos;
    int iterations = 0;
    bool gaveUp = false;
    while (!openList.empty()) {
        if (iterations >= kMaxIterations) {
            echo("请检查路径数据");
            gaveUp = true;
            break;
        }
        ++iterations;
        kqAPointPtr current = getMinPoint(openList);
        removePoint(*current, openList);
        closeList.push_back(current);
        for (const kqAPointPtr& neighbour : getSurroundPoints(current)) {
            if (std::optional<size_t> index = existPoint(openList, *neighbour))
                foundPoint(current, neighbour, *index);
            else
                notFoundPoint(current, neighbour);
        }
        // The search ends as soon as the goal is opened, without waiting for it to have the
        // smallest F. The node is taken from openList because endPos itself has no parent to
        // follow.
        if (std::optional<size_t> index = existPoint(openList, *endPos)) {
            goalNode = openList[*index];
            break;
        }
    }

    bool found = false;
    if (!gaveUp) {
        for (kqAPointPtr p = goalNode; p; p = p->parentPoint) {
            pathArry.push_back(p->cell());
            echo(cellText(p->x, p->y));
        }
        // When the goal was not reached, goalNode is still endPos, and the walk yields that one
        // cell.
        found = pathArry.size() >= 2;
        if (!found) {
            echo("no way");
            pathArry.clear();
        }
    }
    openList.clear();
    closeList.clear();
    endPos.reset();
    return found;
}

std::optional<kqACell> kqAFindPath::getMoveOffset() {
    if (pathArry.size() < 2) {
        pathArry.clear();
        return std::nullopt;
    }
    const kqACell current = pathArry.back();
    const kqACell next = pathArry[pathArry.size() - 2];
    // Only the current cell is dropped; the next one becomes the back and the start of the
    // following step.
    pathArry.pop_back();
    const double dx = current.x - next.x, dy = current.y - next.y;
    // The vector points backwards and the added 180 turns it round, which also lifts the result
    // above zero. A step of (1,-1) gives 135 + 180 = 315, and a step of (1,0) gives 360 rather
    // than 0.
    const double angle = std::atan2(dy, dx) * 180 / std::numbers::pi + 180;
    if (onTurn) onTurn(angle);
    return kqACell{next.x - current.x, next.y - current.y};
}
