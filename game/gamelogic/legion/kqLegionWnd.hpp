#pragma once
// The legion window (the main scene's wndLegion), a member's view of his legion: three tabs,
// the legion's information with its roster (this file), the join applications, shown to the
// leader and the strategist only, and the legion log. The council hall of the legion scene
// opens it; it opens a member's details when his player information arrives and hides when
// the player leaves or loses the legion. Made on first use and kept.
//
// Layout legion_have_join: the tab buttons (11 to 13), their layers (21 to 23) and the close
// button (31). Information layer: the rank (1), the emblem (2), the name (3), the members (4),
// the level (5), the experience (6), the roster's layer (7) and its bar's node (8), the
// dismiss or quit button (9), the tip button (10) and the tip (11). Applications layer: the
// list (1), the join condition (2), the bar's node (3), join limits (4), recruit (5), refuse
// all (6). Log layer: the list (1), the bar's node (2).
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine
class kqLegion_LegionInfo_Item;
class kqTableViewHelper;
class Scrollbar;

// What each page of the window does: refreshed, driven every frame while current, freed
// with the window.
class kqLegionPage : public engine::Ref {
public:
    virtual void refresh() = 0;
    virtual void onFrame() {}
    virtual void free() {}
};

// A member of the roster, on a node of "legion_member_item" (106 high).
class kqLegion_MemberList_Item : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legion_member_item";
    static constexpr int kTagName = 1, kTagLevel = 2, kTagVip = 3, kTagContribution = 4, kTagOffice = 5,
                         kTagHeadFrame = 6, kTagHead = 7, kTagPresence = 8, kTagTouch = 9;

    const char* kindName() const override { return "kqLegion_MemberList_Item"; }
    bool create(engine::Node* row);
    void refresh(const Json& member);
    // Asks for the member's player information, which opens his details.
    void showInfo();

    engine::Label* name() const { return m_name; }
    engine::Label* presence() const { return m_presence; }
    engine::Sprite* office() const { return m_office; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    long long playerId() const;

private:
    Json m_member;
    engine::Label* m_name = nullptr;
    engine::Label* m_levelLabel = nullptr;
    engine::LabelAtlas* m_vip = nullptr;
    engine::LabelAtlas* m_contribution = nullptr;
    engine::Sprite* m_office = nullptr;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_presence = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};

// The information page.
class kqLegion_LegionInfo : public kqLegionPage {
public:
    static constexpr int kTagRank = 1, kTagEmblem = 2, kTagName = 3, kTagMembers = 4, kTagLevel = 5, kTagExp = 6,
                         kTagList = 7, kTagBar = 8, kTagQuit = 9, kTagTip = 10, kTagTipNode = 11;
    static constexpr float kRowHeight = 110, kBarLength = 320;

    void init(engine::Node* layer, kqTabWnd* wnd);
    void refresh() override;
    void onFrame() override;
    void free() override;
    void onDisLegion();
    void onQuit();

    const std::vector<engine::RefPtr<kqLegion_MemberList_Item>>& rows() const { return m_rows; }
    engine::ControlButton* btnQuit() const { return m_btnQuit; }
    engine::Label* members() const { return m_members; }

private:
    void refreshRoster();

    kqTabWnd* m_wnd = nullptr;
    engine::Label* m_rank = nullptr;
    engine::RefPtr<kqLegion_LegionInfo_Item> m_emblem;
    engine::Label* m_name = nullptr;
    engine::Label* m_members = nullptr;
    engine::LabelAtlas* m_level = nullptr;
    engine::Label* m_exp = nullptr;
    engine::Node* m_list = nullptr;
    engine::Node* m_barNode = nullptr;
    engine::ControlButton* m_btnQuit = nullptr;
    engine::Node* m_tip = nullptr;
    std::vector<engine::RefPtr<kqLegion_MemberList_Item>> m_rows;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<engine::ScrollView> m_view;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

class kqLegionWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "legion_have_join";
    static constexpr int kTagTabButton = 11, kTagTabLayer = 21, kTagClose = 31;

    static engine::RefPtr<kqLegionWnd> create();
    ~kqLegionWnd() override;
    const char* kindName() const override { return "kqLegionWnd"; }

    void refresh();
    void doSelectTab() override;
    void onFrameUpdate(double dt) override;
    void showMemberInfo();
    void doDestroy() override;
    int listPriority() const;

    kqLegion_LegionInfo* infoPage() const;
    kqLegionPage* page(int tab) const;
    engine::ControlButton* tabButton(int tab) const;
    engine::Sprite* tabDot(int tab) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Node* pageLayer(int tab) const;

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqLegionPage>, 3> m_pages;
    std::array<bool, 3> m_refreshTag{true, true, true};
    std::array<engine::RefPtr<engine::Sprite>, 3> m_dots;
    engine::Vec2 m_applyTabPos, m_logTabPos;
    engine::ControlButton* m_btnClose = nullptr;
};

// The pages of the applications and of the log.
engine::RefPtr<kqLegionPage> createLegionJoinApplyListPanel(engine::Node* layer, kqTabWnd* wnd);
engine::RefPtr<kqLegionPage> createLegionLogPanel(engine::Node* layer);
