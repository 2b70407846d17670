#pragma once
// The window of a player in no legion (the main scene's wndLegionNo): three tabs, join (a paged
// list of legions with their join buttons, the page, quick join and the cool-down after
// leaving a legion), create (the emblem, the name, the price and the level it needs) and search
// (a name and the legion found), a close button and a money bar of gold and diamonds. Made on
// first use and kept; it hides once the player creates or joins a legion, whose answer opens
// the legion scene. Every opening asks for the first page again.
//
// Layout legion_have_nojoin: the tab buttons (11 to 13), their layers (21 to 23) and the close
// button (31). Join layer: the list layer (1), quick join (2), next (3), previous (4), the page
// (5), the cool-down (6), the scroll bar's node (7). Create layer: the emblem frame button (1),
// the emblem (2), the add-emblem button (3), the price (4), the level it needs (5), create (6),
// the name field's place (7). Search layer: the result layer (1), the name field's place (2),
// search (3).
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class EditBox;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class kqLegionListItem;
class kqMoneyPanel;
class kqTableViewHelper;
class Scrollbar;


// A name field of the create and search tabs: at most 12 characters, over a transparent
// background, placeholder text 400556.
namespace kqLegionNoField {
inline constexpr int kMaxChars = 12;
engine::RefPtr<engine::EditBox> create(engine::Node* place);
}

// The join tab.
class kqLegionNo_Join : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagList = 1, kTagQuickJoin = 2, kTagNext = 3, kTagPre = 4, kTagPage = 5, kTagCooldown = 6,
                         kTagScrollBar = 7;
    static constexpr float kRowHeight = 110, kBarLength = 330;
    static constexpr int kStrCooldown = 400432;

    void init(engine::Node* layer, kqBaseWnd* wnd);
    void free();
    void refresh();
    void onFrame();
    void onNext();
    void onPre();
    void onQuickJoin();

    const std::vector<engine::RefPtr<kqLegionListItem>>& items() const { return m_items; }
    engine::ScrollView* tableView() const;
    engine::Label* page() const { return m_page; }
    engine::Label* cooldown() const { return m_cooldown; }
    engine::ControlButton* btnNext() const { return m_btnNext; }
    engine::ControlButton* btnPre() const { return m_btnPre; }
    engine::ControlButton* btnQuickJoin() const { return m_btnQuickJoin; }
    const Scrollbar* scrollBar() const { return m_scrollBar.get(); }

private:
    const Json& getLegionList() const;
    void refreshReslut();
    void confirmCreateView(const Json& list);
    void refreshItems(const Json& list);

    kqBaseWnd* m_wnd = nullptr;
    engine::Node* m_layer = nullptr;
    engine::Node* m_list = nullptr;
    engine::Node* m_barNode = nullptr;
    engine::ControlButton* m_btnQuickJoin = nullptr;
    engine::ControlButton* m_btnNext = nullptr;
    engine::ControlButton* m_btnPre = nullptr;
    engine::Label* m_page = nullptr;
    engine::Label* m_cooldown = nullptr;
    std::vector<engine::RefPtr<kqLegionListItem>> m_items;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<engine::ScrollView> m_tableView;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

// The create tab.
class kqLegionNo_Create : public engine::Ref {
public:
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagAdd = 3, kTagPrice = 4, kTagLevel = 5, kTagCreate = 6,
                         kTagName = 7;

    void init(engine::Node* layer);
    void free() {}
    void refresh();
    void setHeadId(int emblemId);
    void onCreate();
    void onAddHeadIcon();

    int selHeadId() const { return m_selHeadId; }
    engine::EditBox* nameField() const { return m_name.get(); }
    engine::Label* price() const { return m_price; }
    engine::Label* level() const { return m_level; }
    engine::Sprite* icon() const { return m_icon; }
    engine::ControlButton* btnAdd() const { return m_btnAdd; }
    engine::ControlButton* btnCreate() const { return m_btnCreate; }

private:
    int m_selHeadId = 0;
    int m_cfgCost = -1;  // read at the first refresh
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::ControlButton* m_btnAdd = nullptr;
    engine::Label* m_price = nullptr;
    engine::Label* m_level = nullptr;
    engine::ControlButton* m_btnCreate = nullptr;
    engine::RefPtr<engine::EditBox> m_name;
};

// The search tab.
class kqLegionNo_Search : public engine::Ref {
public:
    static constexpr int kTagResult = 1, kTagName = 2, kTagSearch = 3;

    void init(engine::Node* layer, kqBaseWnd* wnd);
    void free();
    void refresh() { refreshSearch(); }
    void refreshSearch();
    void doSearch();

    const std::vector<engine::RefPtr<kqLegionListItem>>& items() const { return m_items; }
    engine::ScrollView* tableView() const;
    engine::EditBox* nameField() const { return m_name.get(); }
    engine::ControlButton* btnSearch() const { return m_btnSearch; }

private:
    kqBaseWnd* m_wnd = nullptr;
    engine::Node* m_result = nullptr;
    engine::ControlButton* m_btnSearch = nullptr;
    engine::RefPtr<engine::EditBox> m_name;
    std::vector<engine::RefPtr<kqLegionListItem>> m_items;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<engine::ScrollView> m_tableView;
};

class kqLegionNoWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "legion_have_nojoin";
    static constexpr int kTagTabButton = 11, kTagTabLayer = 21, kTagClose = 31;

    static engine::RefPtr<kqLegionNoWnd> create();
    ~kqLegionNoWnd() override;
    const char* kindName() const override { return "kqLegionNoWnd"; }

    void refresh();
    void doSelectTab() override;
    void setHeadId(int emblemId);
    void onFrameUpdate(double dt) override;
    void doDestroy() override;
    // The touch priority of the close button, which the lists take.
    int listPriority() const;

    kqLegionNo_Join* joinPanel() const { return m_join.get(); }
    kqLegionNo_Create* createPanel() const { return m_create.get(); }
    kqLegionNo_Search* searchPanel() const { return m_search.get(); }
    engine::ControlButton* tabButton(int tab) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    void onShowCallback();
    void refreshTab(int tab);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqLegionNo_Join> m_join;
    engine::RefPtr<kqLegionNo_Create> m_create;
    engine::RefPtr<kqLegionNo_Search> m_search;
    std::array<bool, 3> m_refreshTag{true, true, true};
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};
