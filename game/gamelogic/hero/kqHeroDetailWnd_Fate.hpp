#pragma once
// The fate tab of the hero detail window: a hero's fates, one row each (equipment fates first),
// with the attribute each raises, what it needs in the player's hands, whether an equipment
// fate is worn, and a press that leads to where a missing hero or piece is found. A hero fate's
// presses walk through its heroes in turn.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"

class RichLabelTTF;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

// One fate, over the layout "tb_fateItem".
class kqHeroDetailWnd_Fate_Sub : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_fateItem";
    static constexpr float kWidth = 520, kHeight = 120;
    // Tags: the icon (in its frame), the name, the attribute, the condition's place, the two
    // inactive marks, the active mark and the go-to button over the row.
    static constexpr int kTagFrame = 1, kTagIcon = 1, kTagName = 2, kTagAttr = 3, kTagCondition = 4,
                         kTagInactive1 = 11, kTagInactive2 = 12, kTagActive = 13, kTagGoto = 100;
    static constexpr int kStrHeroNeed = 400470, kStrHeroNeedEnd = 400471, kStrEquipNeed = 400472,
                         kStrNoAvatar = 400372, kStrNoAvatarEnd = 400473;

    // `tipShown`: whether the host's equipment tip shows (a press then does nothing).
    static engine::RefPtr<kqHeroDetailWnd_Fate_Sub> create(engine::Node* layoutNode, std::function<bool()> tipShown);
    const char* kindName() const override { return "kqHeroDetailWnd_Fate_Sub"; }

    void refresh(const Json& hero, const kqFateRecord& fate);
    void onGoto();
    void free() {}

    engine::Label* name() const { return m_name; }
    engine::Label* attr() const { return m_attr; }
    RichLabelTTF* condition() const { return m_rich; }
    const std::string& conditionText() const { return m_conditionText; }
    bool activeShown() const;
    bool inactiveShown() const;
    engine::ControlButton* btnGoto() const { return m_goto; }
    const std::vector<int>& conditionHeroes() const { return m_heroList; }
    int pressCount() const { return m_press; }

private:
    void refreshRichText(const std::string& text);

    std::function<bool()> m_tipShown;
    kqFateRecord m_fate;
    std::vector<int> m_heroList;
    int m_press = 1;
    int m_equipId = 0;
    bool m_equipHeld = false;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_attr = nullptr;
    engine::Label* m_conditionPlace = nullptr;
    engine::Node* m_inactive1 = nullptr;
    engine::Node* m_inactive2 = nullptr;
    engine::Node* m_active = nullptr;
    engine::ControlButton* m_goto = nullptr;
    RichLabelTTF* m_rich = nullptr;
    std::string m_conditionText;
};

class kqHeroDetailWnd_Fate : public kqHeroDetailPanel {
public:
    using Json = nlohmann::ordered_json;
    // Tags of the tab's layer: the content layer holding the list, the hint of a hero without
    // fates.
    static constexpr int kTagContent = 1, kTagHint = 2;

    kqHeroDetailWnd_Fate(engine::Node* layer, engine::ControlButton* touchButton, std::function<bool()> tipShown);
    ~kqHeroDetailWnd_Fate() override;
    void refresh(const Json* hero) override;
    void confirmCreateView(const Json& hero);
    void refreshItems(const Json& hero);
    void free() override;

    const std::vector<engine::RefPtr<kqHeroDetailWnd_Fate_Sub>>& items() const { return m_items; }
    engine::Label* hint() const { return m_hint; }
    engine::ScrollView* tableView() const { return m_tableView; }

private:
    void clearList();

    engine::Node* m_layer = nullptr;
    engine::Node* m_content = nullptr;
    engine::Label* m_hint = nullptr;
    engine::ControlButton* m_touchButton = nullptr;
    std::function<bool()> m_tipShown;
    std::vector<engine::RefPtr<kqHeroDetailWnd_Fate_Sub>> m_items;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
};
