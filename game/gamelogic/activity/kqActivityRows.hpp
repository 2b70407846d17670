#pragma once
// What the welfare pages with a featured hero and the pages of award rows share: the hero's
// figure, name, type and aptitude with its stars, and the rows of the shared row layout
// "tb_signaccum" with their three award cells in a vertical list.
#include <array>
#include <functional>
#include <vector>

#include "engine/Node.hpp"
#include "native/kqTableViewHelper.hpp"

class kqUIAnimation2;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine

namespace kqActivityRows {

// The hero's idle figure; its name in its quality's colour, its type icon and its aptitude
// when the hero table has it (else they keep what they showed).
void drawHero(int templateId, kqUIAnimation2* figure, engine::Label* name, engine::Sprite* type, engine::LabelAtlas* aptitude);
// The first `count` of the five stars, centred on centreX; the others hidden.
void showStars(const std::array<engine::Sprite*, 5>& stars, int count, float centreX);

// The parts of a row of "tb_signaccum": in its content (1) the number (1, drawn in digits),
// the claimed mark (2), the claim button (3), the cumulative-login and level-gift decorations
// (4, 5) and the three cell places (6 to 8).
struct RowParts {
    engine::Node* content = nullptr;
    engine::LabelAtlas* number = nullptr;
    engine::Node* geted = nullptr;
    engine::ControlButton* get = nullptr;
    engine::Node* accumTitle = nullptr;
    engine::Node* upgradeTitle = nullptr;
};
inline constexpr const char* kRowLayout = "tb_signaccum";
inline constexpr float kRowHeight = 138;
inline constexpr int kFirstCellTag = 6;
// Adds the layout to `row`, takes its size and parts, styles the claim button (white title,
// yellow stroke, letting a drag through to the list) and wires it to `onGet`.
RowParts bindRow(engine::Node* row, engine::Node* layoutNode, std::function<void()> onGet);

// Makes the three cells of a row from the cell layout with `make`, each put on its place.
template <class Cell, class Make>
void placeCells(engine::Node* content, std::array<engine::RefPtr<Cell>, 3>& cells, const char* cellLayout, Make&& make) {
    engine::RefPtr<kqTableViewHelper> factory = kqTableViewHelper::create();
    if (!content || !factory->loadLayoutFile(cellLayout)) return;
    for (int k = 0; k < 3; ++k) {
        engine::Node* place = content->getChildByTag(kFirstCellTag + k);
        engine::RefPtr<engine::Node> layout = factory->readLayoutNode();
        engine::RefPtr<Cell> cell = make(layout.get());
        if (!cell || !place) continue;
        cell->setPosition(place->getPosition());
        content->addChild(cell.get(), place->getLocalZOrder());
        place->setVisible(false);
        cells[static_cast<size_t>(k)] = cell;
    }
}

// A new vertical list over `area` holding `count` rows made by `make` from the row layout,
// row i drawn with refresh(i); the old rows and list go first. Null without an area.
template <class Line, class Make>
engine::ScrollView* rebuildList(engine::Node* area, engine::RefPtr<kqTableViewHelper>& helper, engine::ScrollView* old,
                                std::vector<engine::RefPtr<Line>>& rows, size_t count, Make&& make) {
    for (auto& line : rows) line->removeFromParentAndCleanup(true);
    rows.clear();
    if (old) old->removeFromParentAndCleanup(true);
    if (!area) return nullptr;
    const engine::Size size = area->getContentSize();
    helper = kqTableViewHelper::create();
    engine::ScrollView* view = helper->createTableView({size.width, kRowHeight * static_cast<float>(count)}, size, 1);
    if (!view) return nullptr;
    area->addChild(view);
    engine::RefPtr<kqTableViewHelper> factory = kqTableViewHelper::create();
    const bool loaded = factory->loadLayoutFile(kRowLayout);
    for (size_t i = 1; i <= count && loaded; ++i) {
        engine::RefPtr<engine::Node> layout = factory->readLayoutNode();
        engine::RefPtr<Line> line = make(layout.get());
        if (!line) continue;
        line->refresh(static_cast<int>(i));
        helper->addCell(line.get());
        rows.push_back(line);
    }
    helper->refreshTabelView();
    return view;
}

}  // namespace kqActivityRows
