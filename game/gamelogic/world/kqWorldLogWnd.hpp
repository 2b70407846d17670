#pragma once
// The world log drawer at the map's edge (a panel of the map, not a window of its own): it slides
// in from the left and lists what happened to the lord's nodes (resource fights and robberies,
// city fights, finished tasks, clue tasks and city boxes), each row naming the node, the outcome
// and how long ago; a tap on a row moves the map to the node's area. While it is closed the rule
// button and the info button (held: the map's counters) stand beside it, and a red mark on its
// handle tells of new entries the server announced.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Scale9Sprite;
}  // namespace engine
struct rvWorldNodeRecord;
class kqWorldWnd;

// One row of the drawer.
class kqWorldLogListItem : public engine::Node {
public:
    static constexpr const char* kLayoutName = "ccbi/tb_world_log.ccbi";
    static constexpr float kWidth = 370, kHeight = 110;
    // A row on a fresh copy of its layout; nullptr when the layout cannot be read.
    static engine::RefPtr<kqWorldLogListItem> create(kqWorldWnd& map);
    const char* kindName() const override { return "kqWorldLogListItem"; }

    // A missing entry, or one whose node has no record, keeps the row's looks and its tap.
    void refresh(const nlohmann::ordered_json* log);
    void onTouch();
    // The background of a log kind (1 to 7); empty outside them.
    static const char* background(int logType);

    engine::Label* nameLabel() const { return m_name; }
    engine::Label* timeLabel() const { return m_time; }
    const rvWorldNodeRecord* worldNode() const { return m_worldNode; }
    engine::ControlButton* button() const { return m_button; }

private:
    bool init();
    kqWorldWnd* m_map = nullptr;
    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_log;
    const rvWorldNodeRecord* m_worldNode = nullptr;
    engine::Scale9Sprite* m_bg = nullptr;
    engine::Label* m_time = nullptr;
    engine::Label* m_name = nullptr;
    engine::ControlButton* m_button = nullptr;
};

class kqWorldLogWnd {
public:
    static constexpr float kSlideTime = 0.25f, kRowHeight = 110;

    // Over the drawer's root and the rule group of the map's layout; closed at once.
    kqWorldLogWnd(engine::Node* root, engine::Node* ruleGroup, kqWorldWnd& map);
    ~kqWorldLogWnd();
    kqWorldLogWnd(const kqWorldLogWnd&) = delete;
    kqWorldLogWnd& operator=(const kqWorldLogWnd&) = delete;

    void free();
    void immediateCollapse();
    void refresh();
    void onExpand();
    void onRefreshLog();
    void onCollapse();
    void onRule();
    void onTouchDown();
    void onTouchEnd();

    bool isMoving() const { return m_moving; }
    bool isOpen() const;
    engine::Node* redTag() const { return m_redTag; }
    engine::ControlButton* ruleBtn() const { return m_ruleBtn; }
    engine::ControlButton* infoBtn() const { return m_infoBtn; }
    engine::ControlButton* btnExpand() const { return m_btnExpand; }
    engine::ControlButton* btnCollapse() const { return m_btnCollapse; }
    const std::vector<engine::RefPtr<kqWorldLogListItem>>& items() const { return m_items; }
    size_t rowsShown() const { return m_shown; }

private:
    engine::Node* m_layer = nullptr;
    engine::Node* m_ruleGroup = nullptr;
    kqWorldWnd& m_map;
    engine::ControlButton* m_btnExpand = nullptr;
    engine::ControlButton* m_btnCollapse = nullptr;
    engine::Node* m_content = nullptr;
    engine::Node* m_redTag = nullptr;
    engine::ControlButton* m_ruleBtn = nullptr;
    engine::ControlButton* m_infoBtn = nullptr;
    engine::RefPtr<engine::ScrollView> m_tableView;
    std::vector<engine::RefPtr<kqWorldLogListItem>> m_items;
    size_t m_shown = 0;
    bool m_moving = false;
    float m_collapseWidth = 0;
    engine::RefPtr<engine::Node> m_listener;
};
