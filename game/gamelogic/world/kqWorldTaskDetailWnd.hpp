#pragma once
// An offered world task's detail: its name, duration, description, what it asks (hero level,
// fight value, hero tags), its award and food; up to its team size of hero slots, each filled
// from the hero picker, with the required tags the chosen heroes meet marked and the success
// rate and duration previewed at once; the start button sends the heroes. The preview is the
// client's own: the server settles the real rate and outcome, which the task list shows.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqForceAwardItem;
class kqWorldTaskHeroItem;
struct rvHeroRecord;
struct rvWorldTaskRecord;

// One filled slot as the preview weighs it: the hero's template (null: not counted), his level
// and fight value.
struct kqWorldTaskPick {
    const rvHeroRecord* hero = nullptr;
    double level = 0;
    double fightValue = 0;
};
// A required tag value, in the order they are drawn: the tag kind (an EHeroTagType key) and
// the value.
struct kqWorldTaskTag {
    std::string kind;
    double value = 0;
};
struct kqWorldTaskPreview {
    int rate = 0;         // whole percent, at most 100
    bool halved = false;  // a hero's ability halves the time shown
    std::vector<bool> met;  // per required tag, in drawing order
};
// The required tags of a task in drawing order: the kinds in EHeroTagType order, each list in
// its order.
std::vector<kqWorldTaskTag> worldTaskTags(const rvWorldTaskRecord& task);
// The preview of a team on a task: 20 / team size for each hero at the level and each at the
// fight value, 60 by the share of required tags met (each hero meeting one value of a kind,
// each value met once; the whole 60 when none is asked), 10 for each ability that applies.
kqWorldTaskPreview previewWorldTask(const rvWorldTaskRecord& task, const std::vector<kqWorldTaskPick>& picks);

class kqWorldTaskDetailWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_task_brief.ccbi";
    static constexpr int kSlots = 3, kTagIcons = 6, kSlotTags = 4;
    static engine::RefPtr<kqWorldTaskDetailWnd> create();
    const char* kindName() const override { return "kqWorldTaskDetailWnd"; }
    void doDestroy() override;

    // The task with every slot empty; nothing for a task the table lacks.
    void refresh(int taskId);
    // Opens the hero picker for slot 1 to 3, this window hidden behind it.
    void btnHeroSelect(int slot);
    // The picker's choice for the slot it was opened for; a hero already in another slot moves.
    void heroSelectCallback(int templateId);
    // The start button: the filled slots' heroes go out (none: a bubble; too little food: a
    // bubble; nothing sent either way).
    void btnStarTask();
    void onAcceptTaskAck() { hide(); }
    // A tap outside the panel closes the window, but not the tap that has just covered it with
    // the picker.
    void onTouchTest() override;
    void cleanupHeroCard(int slot);
    void refreshHeroCard(int slot, int templateId);
    void refreshHeroTagState();
    void refreshSucProp();
    void onHeroTagTouchDown(int slot);
    void onHeroTagTouchEnd(int slot);

    const rvWorldTaskRecord* record() const { return m_record; }
    // The hero of slot 1 to 3, or -1.
    int slotHero(int slot) const;
    int selectedSlot() const { return m_selectSlot; }
    engine::Label* title() const { return m_title; }
    engine::Label* durationLabel() const { return m_duration; }
    engine::Label* costLabel() const { return m_cost; }
    engine::LabelAtlas* rateDigits() const { return m_rate.get(); }
    engine::Node* noTagLabel() const { return m_noTag; }
    engine::Sprite* tagIcon(int k) const;
    engine::Node* tagMark(int k) const;
    engine::Node* slotNode(int slot) const;
    kqWorldTaskHeroItem* slotHead(int slot) const;
    engine::Sprite* slotTag(int slot, int k) const;
    engine::LabelAtlas* slotFight(int slot) const;
    engine::ControlButton* slotTagButton(int slot) const;
    engine::ControlButton* btnStart() const { return m_btnStart; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    struct Slot {
        engine::Node* node = nullptr;
        int heroId = -1;
        engine::RefPtr<kqWorldTaskHeroItem> head;
        std::array<engine::Sprite*, kSlotTags> tags{};
        engine::RefPtr<engine::LabelAtlas> fight;
        engine::Node* fightBg = nullptr;
        engine::ControlButton* tagButton = nullptr;
    };
    bool init();
    const Slot* slotAt(int slot) const;
    std::vector<kqWorldTaskPick> picks() const;
    engine::RefPtr<engine::LayoutReader> m_reader;
    const rvWorldTaskRecord* m_record = nullptr;
    std::vector<kqWorldTaskTag> m_tags;
    int m_selectSlot = 0;
    int m_tipHero = -1;
    engine::Label* m_title = nullptr;
    engine::Label* m_duration = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_fight = nullptr;
    engine::Node* m_tagHolder = nullptr;
    engine::Node* m_noTag = nullptr;
    std::array<engine::Sprite*, kTagIcons> m_tagIcons{};
    std::array<engine::Node*, kTagIcons> m_tagMarks{};
    std::array<Slot, kSlots> m_slots;
    engine::RefPtr<kqForceAwardItem> m_award;
    engine::RefPtr<engine::LabelAtlas> m_rate;
    engine::Label* m_cost = nullptr;
    engine::ControlButton* m_btnStart = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
