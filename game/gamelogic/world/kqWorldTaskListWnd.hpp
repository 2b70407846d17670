#pragma once
// The board of a task node: the world tasks the lord runs there (their count-down and bar, their
// heroes and success rate, and once over the finished or failed stamp, collected by a tap) over
// the tasks the node offers (their description and duration, and the detail where heroes are
// sent). It redraws after every accept and collect answer, also while the detail covers it.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqRewardSingleItem;
class kqTableViewHelper;
class kqWorldTaskHeroItem;
struct rvWorldTaskRecord;

// One row: a running or finished task state, or an offered task id.
class kqWorldTaskListItem : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayoutName = "ccbi/world_list_item_task.ccbi";
    static constexpr float kWidth = 760, kHeight = 143;  // TaskItem_Height
    static constexpr int kHeroes = 3;
    // A row on a fresh copy of its layout; null when the layout cannot be read.
    static engine::RefPtr<kqWorldTaskListItem> create();
    const char* kindName() const override { return "kqWorldTaskListItem"; }

    // A task state of the node (accepted), read live from the world handler by its node and
    // task; or an offered task's id.
    void refresh(const Json& task, bool accepted);
    void refreshState();
    void refreshHero(int index, int templateId);
    void onFrameUpdate();
    // A tap on the row: a finished task is collected (a failed one with its bubble).
    void onComplete();
    void onShowDetail();

    bool accepted() const { return m_accepted; }
    bool complete() const { return m_complete; }
    const Json& task() const { return m_task; }
    const rvWorldTaskRecord* record() const { return m_record; }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* descLabel() const { return m_desc; }
    engine::Label* durationLabel() const { return m_duration; }
    engine::Label* countdownLabel() const { return m_countdown; }
    engine::Label* awardCount() const { return m_awardCount; }
    engine::ProgressTimer* bar() const { return m_bar.get(); }
    engine::Node* progressBlock() const { return m_progress; }
    engine::Sprite* runningStamp() const { return m_stampRunning; }
    engine::Sprite* finishedStamp() const { return m_stampDone; }
    engine::Sprite* failedStamp() const { return m_stampFailed; }
    engine::LabelAtlas* rateDigits() const { return m_rate.get(); }
    kqWorldTaskHeroItem* hero(int index) const;
    kqRewardSingleItem* awardCell() const { return m_award.get(); }
    engine::ControlButton* btnDetail() const { return m_btnDetail; }
    engine::ControlButton* btnRow() const { return m_btnRow; }
    engine::ControlButton* iconFrame() const { return m_iconFrame; }

private:
    bool init();
    // The handler's own entry of this row's task, or nullptr when it is gone.
    const Json* liveState() const;
    double leftTime() const;
    void showRunning(double left);
    engine::RefPtr<engine::LayoutReader> m_reader;
    bool m_accepted = false;
    bool m_complete = false;
    Json m_task;
    const rvWorldTaskRecord* m_record = nullptr;
    engine::ControlButton* m_iconFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Label* m_duration = nullptr;
    engine::ControlButton* m_btnDetail = nullptr;
    engine::ControlButton* m_btnRow = nullptr;
    engine::Label* m_awardCount = nullptr;
    engine::RefPtr<kqRewardSingleItem> m_award;
    engine::Node* m_progress = nullptr;
    engine::Label* m_countdown = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_bar;
    engine::Sprite* m_stampRunning = nullptr;
    engine::Sprite* m_stampDone = nullptr;
    engine::Sprite* m_stampFailed = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_rate;
    std::array<engine::RefPtr<kqWorldTaskHeroItem>, kHeroes> m_heroes;
};

class kqWorldTaskListWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayoutName = "ccbi/world_task_list.ccbi";
    static engine::RefPtr<kqWorldTaskListWnd> create();
    const char* kindName() const override { return "kqWorldTaskListWnd"; }
    void doDestroy() override;

    // The node's running tasks first, then its offered ones; a node without a record keeps the
    // title it had.
    void refresh(int nodeId);
    void onFrameUpdate(double dt) override;
    // An accept or a collect answer: the node's lists again, and the map's counters.
    void onTaskAnswer();
    const Json* getFreeTaskList() const;
    const Json* getDoingTaskList() const;

    int nodeId() const { return m_nodeId; }
    // The rows made so far (never fewer than the most ever shown) and how many show now.
    const std::vector<engine::RefPtr<kqWorldTaskListItem>>& items() const { return m_items; }
    size_t rowsShown() const { return m_shown; }
    engine::Label* title() const { return m_title; }
    engine::Node* allClearLabel() const { return m_allClear; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_nodeId = -1;
    engine::Label* m_title = nullptr;
    engine::Node* m_allClear = nullptr;
    engine::Node* m_content = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    std::vector<engine::RefPtr<kqWorldTaskListItem>> m_items;
    size_t m_shown = 0;
};
