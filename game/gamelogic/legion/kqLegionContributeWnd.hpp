#pragma once
// The legion donation window (the main scene's wndLegionContribute): the legion's emblem, level
// and experience towards the next level, the member's donations of the day out of three, and
// the two donations, of gold and of diamonds, each with the experience and contribution it
// gives and its price. Made on first use and kept; every donation answer refreshes it, shown or
// not.
//
// Layout legion_contribution: the touch button (tag 0), the panel (1) with the emblem (2), the
// level (3), the level caption (4), the experience bar's background (5), the experience (6),
// the donations of the day (7), the gold option (11), the diamond option (12) and the close
// button (31). An option: its experience gain (1), contribution gain (2), price icon (3), price
// (4), donate button (5) and the caption of a legion that reached its day's donations (6).
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqWndStack;

// A donation of one kind (1 gold, 2 diamonds), on its layout node.
class kqLegion_Contribute_Item : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagExp = 1, kTagContribution = 2, kTagCostIcon = 3, kTagCost = 4, kTagDonate = 5, kTagCapped = 6;

    static engine::RefPtr<kqLegion_Contribute_Item> create(engine::Node* node, int index);
    void refresh();
    void onDonate();

    engine::Label* exp() const { return m_exp; }
    engine::Label* contribution() const { return m_contribution; }
    engine::Label* cost() const { return m_cost; }
    engine::Sprite* costIcon() const { return m_costIcon; }
    engine::ControlButton* btnDonate() const { return m_btnDonate; }
    engine::Node* capped() const { return m_capped; }

private:
    // The option's row of dayContribution, or null.
    const Json& row() const;

    int m_index = 0;
    engine::Label* m_exp = nullptr;
    engine::Label* m_contribution = nullptr;
    engine::Sprite* m_costIcon = nullptr;
    engine::Label* m_cost = nullptr;
    engine::ControlButton* m_btnDonate = nullptr;
    engine::Node* m_capped = nullptr;
};

class kqLegionContributeWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legion_contribution";
    static constexpr const char* kBarImage = "image/legion/probar.png";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagEmblem = 2, kTagLevel = 3, kTagLevelCaption = 4, kTagBar = 5,
                         kTagExp = 6, kTagTimes = 7, kTagGold = 11, kTagDiamond = 12, kTagClose = 31;
    static constexpr float kLevelScale = 0.5f;

    static engine::RefPtr<kqLegionContributeWnd> create();
    const char* kindName() const override { return "kqLegionContributeWnd"; }

    void refresh();
    void doDestroy() override;

    engine::Sprite* emblem() const { return m_emblem; }
    engine::LabelAtlas* level() const { return m_level; }
    engine::Label* exp() const { return m_exp; }
    engine::Label* times() const { return m_times; }
    float barPercent() const { return m_bar ? m_bar->getPercentage() : -1; }
    kqLegion_Contribute_Item* option(int index) const { return index >= 1 && index <= 2 ? m_options[index - 1].get() : nullptr; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Sprite* m_emblem = nullptr;
    engine::LabelAtlas* m_level = nullptr;
    engine::Label* m_exp = nullptr;
    engine::Label* m_times = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_bar;
    std::array<engine::RefPtr<kqLegion_Contribute_Item>, 2> m_options;
    engine::ControlButton* m_btnClose = nullptr;
};

namespace kqWnd {

inline constexpr kqWndId LegionContribute{"wndLegionContribute"};

void showLegionContributeWnd(kqWndStack& stack);

}  // namespace kqWnd
