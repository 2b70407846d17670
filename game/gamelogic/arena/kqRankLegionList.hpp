#pragma once
// The legion tab of the rank list window: the legions ranked by fight power, one row each
// (place badge or number, emblem, name, level, members, fight power), in a list with a scroll
// bar. The rows take no tap. The panel is made over the window's legion node; its list and rows
// are made by the first legion answer and made again only when the number of legions changes.
//
// Panel node: the list area (tag 1) and the scroll-bar node (2). Row layout
// rank_legion_list_item: the emblem (1), the place badge (2), the place number (3), name (4),
// level (5), members (6), the fight-power title (7), the fight power (8) and the touch button
// (9).
#include <vector>

#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "native/kqTableViewHelper.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqRankLegionListItem : public engine::Node {
public:
    static constexpr const char* kLayout = "rank_legion_list_item";
    static constexpr int kTagEmblem = 1, kTagBadge = 2, kTagPlace = 3, kTagName = 4, kTagLevel = 5, kTagMembers = 6,
                         kTagPowerTitle = 7, kTagPower = 8, kTagTouch = 9;
    static constexpr float kHeight = 108, kNumberScale = 0.7f;

    static engine::RefPtr<kqRankLegionListItem> create(engine::Node* node);
    const char* kindName() const override { return "kqRankLegionListItem"; }
    // Emblem 0 is emblem 1, in the entry itself.
    void refresh(kqRankHandler::LegionEntry& entry);
    // The tap does nothing: the ranking offers no joining.
    void onTouch() {}

    long long legionId() const { return m_legionId; }
    engine::Sprite* emblem() const { return m_emblem; }
    engine::Sprite* badge() const { return m_badge; }
    engine::LabelAtlas* place() const { return m_place; }
    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::Label* members() const { return m_members; }
    engine::LabelAtlas* power() const { return m_power; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

private:
    long long m_legionId = 0;
    engine::Sprite* m_emblem = nullptr;
    engine::Sprite* m_badge = nullptr;
    engine::LabelAtlas* m_place = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_members = nullptr;
    engine::LabelAtlas* m_power = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};

class kqRankLegionList : public engine::Ref {
public:
    static constexpr int kTagList = 1, kTagScrollBar = 2;
    static constexpr float kRowSpacing = 110, kScrollBarLength = 390;

    // The list takes the touch priority of `close` when there is one.
    static engine::RefPtr<kqRankLegionList> createRankLegionPanel(engine::Node* layer, engine::ControlButton* close);

    // From the kept legion ranking: rows rebuilt when their number changes, else refilled.
    void refresh();
    // The scroll bar follows the list.
    void onFrame();
    void free() {}

    engine::Node* layer() const { return m_layer; }
    engine::ScrollView* listView() const { return m_listView; }
    size_t rowCount() const { return m_items.size(); }
    kqRankLegionListItem* row(size_t k) const { return k < m_items.size() ? m_items[k].get() : nullptr; }

private:
    void confirmCreateView(std::vector<kqRankHandler::LegionEntry>& entries);

    engine::Node* m_layer = nullptr;
    engine::Node* m_mainLayer = nullptr;
    engine::Node* m_scrollNode = nullptr;
    engine::ControlButton* m_close = nullptr;
    std::vector<engine::RefPtr<kqRankLegionListItem>> m_items;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
    engine::RefPtr<Scrollbar> m_scroolBar;
};
