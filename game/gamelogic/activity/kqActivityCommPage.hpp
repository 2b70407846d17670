#pragma once
// What the pages of the timed activities window (kqActivityCommWnd) share: the page protocol,
// the parts of the layer several pages take turns on, the list of lines each list page keeps,
// and the small readers of the activity data. A page reads its record from
// g_GameData.CommonActivityInfoAckData at each refresh; a record that is absent or no table
// means the activity is off, and the page then shows nothing of it.
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "native/kqTableViewHelper.hpp"

// One page of the window: made the first time its tab is selected, refreshed on every
// selection, freed (free) when the window is destroyed.
class kqActivityCommPage : public engine::Ref {
public:
    virtual void refresh() = 0;
    // Unregisters the page's events.
    virtual void free() {}
    // Only the limited hero and the lucky cat count time.
    virtual void onFrameUpdate(double) {}
    // The page's own list, which the window shows only while its tab is current; null for a
    // page without one.
    virtual engine::Node* tableView() const { return nullptr; }
};

namespace kqActivityComm {

using Json = nlohmann::ordered_json;

// Row height of every list page's lines.
inline constexpr float kLineHeight = 108;
// Award cells of the lines are drawn at this scale.
inline constexpr float kAwardScale = 0.6f;

// The activity data of the last CommonActivityInfo_Ack, or none.
const Json& data();
// One record of it, or none; kqRecord::isTable tells whether the activity is on.
const Json& record(const char* key);
// The same, to change in place (the limited hero's count-down, the single-buy clamp); null
// when the record is no table.
Json* recordToChange(const char* key);
// A number member, or a text member that reads as a number; 0 otherwise.
double numeric(const Json& record, const char* key);
// A text member, or "".
std::string textOf(const Json& record, const char* key);
// The touch priority of a control, none without one.
std::optional<int> priorityOf(engine::ControlButton* control);
// A line's content: the layout node added under the line, which takes its size.
engine::Node* adopt(engine::Node& line, engine::Node* layoutNode);
// The standard text stroke on every label given.
void strokeAll(std::initializer_list<engine::Label*> labels);
// A whole number as text ("35"); a fraction is dropped.
std::string whole(double n);
// A number member as whole-number text.
std::string wholeOf(const Json& record, const char* key);
// "dd.mm hh:00 - dd.mm hh:00" of a record's StartTime and EndTime (empty parts for dates that
// do not read).
std::string periodText(const Json& record);
// The player's diamonds.
double diamonds();
// Shows a text in the toast bubble.
void bubble(const std::string& text);
// The not-enough-diamonds prompt.
void popupBuyDiamond();
// Styles a list button: its title white with the yellow outline at `size`, tolerant of drags
// and letting the list under it take the same touch.
void styleListButton(engine::ControlButton* button, float size = 24);
// A line's list button, styled, at the list's touch priority when one is given, running the
// line's action with the line held through it (the action may free the list).
template <class Line>
void wireListButton(Line* line, engine::ControlButton* button, std::optional<int> priority, void (Line::*action)()) {
    styleListButton(button);
    if (button && priority) button->setTouchPriority(*priority);
    kqNodeKit::onClick(button, [line, action] {
        engine::RefPtr<Line> hold(line);
        (line->*action)();
    });
}

// The parts of the layer that the all-server reward, consumption, serial-days, single-buy,
// packs and notice pages share; each page sets every part it uses at each refresh.
struct CommonLayer {
    static constexpr int kTagListFrame = 1, kTagTextFrame = 2, kTagContent = 3, kTagTime = 4, kTagDesc = 5,
                         kTagDetail = 6, kTagConsume = 7, kTagConsumeCaption = 1, kTagConsumeAmount = 2;
    void bind(engine::Node* layer);
    // Shows or hides the content area, the detail label, the list frame, the text frame and the
    // consumption panel.
    void take(bool content, bool detail, bool listFrame, bool textFrame, bool consume) const;

    engine::Node* layer = nullptr;
    engine::Node* listFrame = nullptr;
    engine::Node* textFrame = nullptr;
    engine::Node* content = nullptr;
    engine::Label* time = nullptr;
    engine::Label* desc = nullptr;
    engine::Label* detail = nullptr;
    engine::Node* consume = nullptr;
    engine::Label* consumeCaption = nullptr;
    engine::Label* consumeAmount = nullptr;
};

// Three (or one) award cells in the places of a line layout's placeholders (tags given).
class AwardCells {
public:
    // Each placeholder is replaced by a cell at its position, at kAwardScale; a missing
    // placeholder leaves no cell.
    void build(engine::Node* parent, const std::vector<int>& placeTags, std::optional<int> touchPriority);
    // Every cell hidden, then cell k shows award k of the list (AwardType, AwardId,
    // AwardCount); awards past the cells are not shown.
    void show(const Json& awardList);
    kqTbItem* cell(size_t k) const { return k < m_cells.size() ? m_cells[k].get() : nullptr; }
    size_t size() const { return m_cells.size(); }

private:
    std::vector<engine::RefPtr<kqTbItem>> m_cells;
};

// The lines of a list page and the table view that holds them in the page's content area. The
// list is made again only when the number of entries differs from the number of lines.
template <class Line>
class LineList {
public:
    using Make = std::function<engine::RefPtr<Line>(engine::Node* layoutNode)>;

    // Whether the lines were made anew: `count` lines of `layout`, each made by `make`, in a
    // vertical table view of the area's size, `lineHeight` a line, at the priority given.
    bool rebuild(engine::Node* area, size_t count, const char* layout, const Make& make, std::optional<int> priority,
                 float lineHeight = kLineHeight) {
        if (!area || count == m_lines.size()) return false;
        clear();
        const engine::Size size = area->getContentSize();
        m_helper = kqTableViewHelper::create();
        m_view = m_helper->createTableView({size.width, lineHeight * static_cast<float>(count)}, size, 1);
        if (!m_view) return true;
        m_view->setPosition({0, 0});
        area->addChild(m_view.get());
        if (!m_helper->loadLayoutFile(layout)) return true;
        for (size_t i = 0; i < count; ++i) {
            engine::RefPtr<engine::Node> node = m_helper->readLayoutNode();
            engine::RefPtr<Line> line = node ? make(node.get()) : nullptr;
            if (!line) break;
            m_lines.push_back(line);
            m_helper->addCell(line.get());
        }
        m_helper->refreshTabelView();
        if (priority) m_helper->setTouchPriority(*priority);
        return true;
    }
    // The lines leave the list and the list leaves its area.
    void clear() {
        for (auto& line : m_lines)
            if (line->getParent()) line->removeFromParentAndCleanup(false);
        m_lines.clear();
        if (m_view) {
            if (m_helper) m_helper->clear();
            m_view->removeFromParentAndCleanup(true);
            m_view = nullptr;
        }
        m_helper = nullptr;
    }
    const std::vector<engine::RefPtr<Line>>& lines() const { return m_lines; }
    engine::ScrollView* view() const { return m_view.get(); }

private:
    std::vector<engine::RefPtr<Line>> m_lines;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<engine::ScrollView> m_view;
};

}  // namespace kqActivityComm
