#pragma once
// The clue event's task list on the event post: the event's four tasks in the server's order,
// each a card with its food, its round limit and the two gate positions it reveals, fought in
// turn (a task opens once the one before it is won; a won one shows its stamp, grey), and above
// them the eight gates of the expedition as far as they are known: the gates passed in the
// expedition, then the gates each won task revealed.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class kqTableViewHelper;

class kqWorldTaskYuanzhengListItem : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_task_yuanzheng";
    static constexpr float kWidth = 210, kHeight = 280;
    static constexpr int kTasks = 4;
    static engine::RefPtr<kqWorldTaskYuanzhengListItem> create(engine::Node* node);
    const char* kindName() const override { return "kqWorldTaskYuanzhengListItem"; }

    // Task entry `task` at position `index` (from 1) of the event on `nodeId`; a task the event
    // does not list shows no cost and no text.
    void refresh(int nodeId, const Json& task, int index);
    // The fight button: the embattle window against one of the event's lineups, once the task
    // before this one is won (else a bubble).
    void onFight();

    bool won() const;
    const Json& task() const { return m_task; }
    engine::Label* costLabel() const { return m_cost; }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* descLabel() const { return m_desc; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::Node* stamp() const { return m_stamp; }
    engine::Node* arrow() const { return m_arrow; }
    engine::Scale9Sprite* background() const { return m_bg; }

private:
    int m_nodeId = -1;
    int m_index = 0;
    Json m_task;
    const Json* m_record = nullptr;
    engine::Scale9Sprite* m_bg = nullptr;
    engine::Sprite* m_costIcon = nullptr;
    engine::Label* m_cost = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_desc = nullptr;
    engine::ControlButton* m_btnFight = nullptr;
    engine::Sprite* m_stamp = nullptr;
    engine::Node* m_arrow = nullptr;
};

class kqWorldTaskYuanzhengWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayoutName = "ccbi/task_yuanzheng.ccbi";
    static constexpr int kGates = 8;
    static engine::RefPtr<kqWorldTaskYuanzhengWnd> create();
    const char* kindName() const override { return "kqWorldTaskYuanzhengWnd"; }
    void doDestroy() override;

    // The event of the node; a node without the event leaves the window as it was.
    void refresh(int nodeId);
    // A clue battle's result answer: the stored node again.
    void onCompleteTaskAck() { refresh(m_nodeId); }
    // The gates row: unknown, then the expedition's passed gates, then the won tasks' answers.
    void refreshLevel(const Json& tasks);

    int nodeId() const { return m_nodeId; }
    const std::vector<engine::RefPtr<kqWorldTaskYuanzhengListItem>>& items() const { return m_items; }
    // The picture of gate position 1 to 8.
    engine::Sprite* gate(int position) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_nodeId = -1;
    engine::Node* m_content = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    std::array<engine::Sprite*, kGates> m_gates{};
    engine::RefPtr<kqTableViewHelper> m_list;
    std::vector<engine::RefPtr<kqWorldTaskYuanzhengListItem>> m_items;
};
