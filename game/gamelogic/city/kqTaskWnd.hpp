#pragma once
// The task window and its main-task list. The window (layout "task") is made once by the main
// scene, kept and shown modal over a hidden head-up display, with its own money panel; its one
// panel, kqTaskWnd_MainTask, lists the player's main tasks (finished first) five rows at a
// time as the player pulls past the end, each row a kqMainTaskItem (layout "tb_task_main")
// that claims a finished task's award or follows the task's link.
//
// Layout task: the panel (tag 1) holds the title (2), the list layer (3), the scroll-bar node
// (4: track 1, slider 2) and the close button (31). Layout tb_task_main: the content (tag 1)
// holds the icon (1), the title (2), the goal (3), three award slots (4-6: frame 1, icon 2,
// count 3), the finished mark that claims the award (7), the go button (8) and the progress (9).
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "native/kqTableViewHelper.hpp"

class kqMainScene;
class kqMoneyPanel;
class kqCsvRecord;

class kqMainTaskItem : public engine::Node {
public:
    static constexpr float TaskItem_Height = 143;
    static constexpr float kTaskItemWidth = 820;
    // How far the progress drops into the go button's room when there is no link.
    static constexpr float kProgressDrop = 30;
    static constexpr const char* kLayout = "tb_task_main";

    static engine::RefPtr<kqMainTaskItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqMainTaskItem"; }

    // Shows a task entry {TaskId, TaskState, CurFinishCount, AimFinishCount}; an entry whose
    // task has no row changes nothing.
    void refresh(const nlohmann::ordered_json& taskEntry);
    // A finished task only: remembers the award's heroes for the answer, then asks for it.
    void onGetAward();
    // Follows the task's link; hides the task window when it led somewhere.
    void onGotoTask();

    const nlohmann::ordered_json& task() const { return m_task; }
    engine::Label* title() const { return m_title; }
    engine::Label* desc() const { return m_desc; }
    engine::ControlButton* btnAward() const { return m_btnAward; }
    engine::ControlButton* btnGo() const { return m_btnGo; }
    engine::Label* progress() const { return m_progress; }
    const engine::Vec2& progressPosition() const { return m_progressPosition; }
    struct AwardSlot {
        engine::Node* node = nullptr;
        engine::Sprite* frame = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* count = nullptr;
    };
    const AwardSlot& awards(int k) const { return m_awards[k]; }

private:
    AwardSlot m_awards[3];
    nlohmann::ordered_json m_task;
    const kqCsvRecord* m_record = nullptr;
    engine::Sprite* m_taskIcon = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_desc = nullptr;
    engine::ControlButton* m_btnAward = nullptr;
    engine::ControlButton* m_btnGo = nullptr;
    engine::Label* m_progress = nullptr;
    engine::Vec2 m_progressPosition;
};

class kqTaskWnd_MainTask : public engine::Ref {
public:
    static constexpr int kPageSize = 5;
    static constexpr float kScrollBarHeight = 470;

    // `upMask` and `downMask` are handed to the list (the task window passes none).
    static engine::RefPtr<kqTaskWnd_MainTask> createMainTask(engine::Node* listLayer, engine::Node* upMask,
                                                             engine::Node* downMask, engine::Node* scrollBarNode,
                                                             engine::ControlButton* priorityButton);
    void init();
    // Rebuilds the list from the player's tasks, sorted finished first, keeping the number of
    // rows already loaded.
    void refresh();
    // keep: the loaded number stays (lowered to the list's length; 5 when none was loaded);
    // else it rises by 5, to at most the list's length. True when it changed.
    bool refreshLoadItems(bool keep = false);
    // The scroll bar's load-more: the next five rows.
    void loadViewItems();
    void frame();
    // Finished tasks before unfinished ones, each group in the server's order.
    static void sortTask(nlohmann::ordered_json& taskList);
    void free();

    const std::vector<engine::RefPtr<kqMainTaskItem>>& items() const { return m_items; }
    int haveLoadTaskNum() const { return m_haveLoadTaskNum; }
    engine::ScrollView* tableView() const { return m_tableView; }

private:
    // The player's task list (an empty array when none is held).
    static nlohmann::ordered_json& taskList();
    void makeItems(size_t count);
    // Adds the rows of positions [from, to) that have a maintask row.
    void addRows(int from, int to);
    std::vector<engine::RefPtr<kqMainTaskItem>> m_items;
    int m_haveLoadTaskNum = 0;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<Scrollbar> m_scrollBar;
    engine::Node* m_listLayer = nullptr;
    engine::Node* m_scrollBarNode = nullptr;
    engine::Node* m_upMask = nullptr;
    engine::Node* m_downMask = nullptr;
    engine::ControlButton* m_priorityButton = nullptr;
};

class kqTaskWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "task";
    static constexpr int kTagPanel = 1, kTagTitle = 2, kTagList = 3, kTagScrollBar = 4, kTagClose = 31;

    static engine::RefPtr<kqTaskWnd> create();
    const char* kindName() const override { return "kqTaskWnd"; }

    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    engine::ControlButton* btnClose() const { return m_btnClose; }
    const std::map<int, engine::RefPtr<kqTaskWnd_MainTask>>& module() const { return m_module; }
    const engine::RefPtr<kqMoneyPanel>& moneyPanel() const { return m_moneyPanel; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnClose = nullptr;
    // Panels by ETaskTab.
    std::map<int, engine::RefPtr<kqTaskWnd_MainTask>> m_module;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};

namespace kqWnd {
void registerTaskWnds(kqWndTable& table);
// Registers what opens the task window when the model asks (kqScreens), at start-up.
void registerTaskScreens();
}  // namespace kqWnd
