#pragma once
// One legion of the no-legion window's list and of its search result: the rank (a medal for 1
// to 3, digits beyond, nothing for 0), the emblem, name, level, members, the lowest level it
// takes and whether it confirms each request, and the join button. Rows come from the layout
// "legion_list_item" (106 high); their buttons let the list scroll under them.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqLegion_LegionInfo_Item;

class kqLegionListItem : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legion_list_item";
    static constexpr int kTagMedal = 1, kTagRank = 2, kTagEmblem = 3, kTagName = 4, kTagLevel = 5, kTagMembers = 6,
                         kTagLimit = 7, kTagConfirm = 8, kTagTouch = 9, kTagJoin = 10;
    static constexpr float kRowHeight = 106, kRankScale = 0.7f;
    static constexpr const char* kJoinPressed = "image/legion/btn_join_1.png";

    const char* kindName() const override { return "kqLegionListItem"; }
    // Takes the row node read from the layout; false without one.
    bool create(engine::Node* row);
    void refresh(Json legion);
    void onJoin();
    void onTouch() {}

    long long legionId() const { return m_legionId; }
    engine::Sprite* medal() const { return m_medal; }
    engine::LabelAtlas* rank() const { return m_rank; }
    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::Label* members() const { return m_members; }
    engine::Label* limit() const { return m_limit; }
    engine::Label* confirm() const { return m_confirm; }
    engine::ControlButton* btnJoin() const { return m_btnJoin; }
    kqLegion_LegionInfo_Item* emblem() const { return m_emblem.get(); }

private:
    long long m_legionId = 0;
    engine::Sprite* m_medal = nullptr;
    engine::LabelAtlas* m_rank = nullptr;
    engine::RefPtr<kqLegion_LegionInfo_Item> m_emblem;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_members = nullptr;
    engine::Label* m_limit = nullptr;
    engine::Label* m_confirm = nullptr;
    engine::ControlButton* m_btnJoin = nullptr;
};

namespace kqLegionNoRules {
// Seconds left of the cool-down after leaving a legion (QuitTime + TIME_DELT − the server
// clock); 0 or less once it is over.
double quitCooldownLeft();
// The cool-down window in its place while the cool-down runs; true when it opened.
bool coolingDown();
}  // namespace kqLegionNoRules
