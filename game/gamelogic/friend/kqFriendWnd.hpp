#pragma once
// The friends hub: a tab window over the city with the friend list, the interaction log, the
// friend requests, the add-friend search and the recommended players, the friend count against
// the limit, the red dots of the log and request tabs, and a currency bar whose close button
// hides it. Each tab's list is a panel bound to the tab layer, rebuilt from the friend handler's
// record only when its row count changed and refilled otherwise.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqFriendWnd;
class kqMoneyPanel;
class kqTableViewHelper;
namespace engine {
class Label;
class LabelAtlas;
class ScrollView;
}  // namespace engine

// Another player's text in a message of the game's inline markup, shown as typed.
namespace kqFriendMarkup {
std::string plain(const std::string& text);
}


// One row of a friends list: a node read from the row layout, filled from an entry.
class kqFriendCell : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    // Tags of the row layouts.
    static constexpr int kTagIntimacy = 1, kTagHeadFrame = 2, kTagHead = 3, kTagName = 4, kTagLevel = 5, kTagVip = 6,
                         kTagPower = 7, kTagTime = 8, kTagTouch = 9, kTagAction = 10, kTagAgree = 11, kTagRefuse = 12,
                         kTagActionText = 13;
    // The numbers are atlas digits drawn at half size.
    static constexpr const char* kDigitsFont = "font/rank_num.png";
    static constexpr int kDigitWidth = 31, kDigitHeight = 47;
    static constexpr float kDigitScale = 0.5f;

    const char* kindName() const override { return "kqFriendCell"; }
    // Takes the row node and its controls.
    virtual void bind(engine::Node* row);
    virtual void refresh(const Json& entry) = 0;
    const Json& entry() const { return m_entry; }
    // Greys or un-greys every state picture of a button.
    static void greyButton(engine::ControlButton* button, bool grey);
    // The row's button lets touches through to its list; a move beyond the threshold is a drag.
    static void letListScroll(engine::ControlButton* button);

    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::Label* time() const { return m_time; }

protected:
    engine::Sprite* m_intimacy = nullptr;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_time = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_vip, m_power;
    // Head, name, level and VIP level of a PlayerInfo.
    void fillPlayer(const Json& playerInfo);
    // The elapsed time since a stamp, on the friends' time base.
    void fillTime(double stamp);
    engine::Node* m_row = nullptr;
    Json m_entry;
};

class kqFriendsListCell : public kqFriendCell {
public:
    void bind(engine::Node* row) override;
    static constexpr const char* kLayout = "tb_friendlist_cell";
    void refresh(const Json& entry) override;
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

private:
    engine::ControlButton* m_btnTouch = nullptr;
};

class kqFriendJiaohuCell : public kqFriendCell {
public:
    void bind(engine::Node* row) override;
    static constexpr const char* kLayout = "tb_friendjiaohuinfo_cell";
    void refresh(const Json& entry) override;
    engine::ControlButton* btnAction() const { return m_btnAction; }
    engine::Label* actionText() const { return m_actionText; }

private:
    engine::ControlButton* m_btnAction = nullptr;
    engine::Label* m_actionText = nullptr;
    long long m_playerId = 0;
};

class kqFriendReqCell : public kqFriendCell {
public:
    void bind(engine::Node* row) override;
    static constexpr const char* kLayout = "tb_friendreq_cell";
    void refresh(const Json& entry) override;
    engine::ControlButton* btnAgree() const { return m_btnAgree; }
    engine::ControlButton* btnRefuse() const { return m_btnRefuse; }

private:
    engine::ControlButton* m_btnAgree = nullptr;
    engine::ControlButton* m_btnRefuse = nullptr;
};

// A list panel of one tab.
class kqFriendsPanel : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    // The list area in the tab layer.
    static constexpr int kTagListArea = 1;
    static constexpr float kRowHeight = 152;

    void bindLayer(engine::Node* layer);
    // The window whose close button's priority the list takes; none outside it.
    void setWnd(kqFriendWnd* wnd) { m_wnd = wnd; }
    virtual void refreshList() {}
    const std::vector<engine::RefPtr<kqFriendCell>>& cells() const { return m_cells; }
    engine::ScrollView* listView() const { return m_list; }

protected:
    // The rule of every list: same row count, refill; otherwise a new list of new cells.
    void rebuild(const Json& rows, const char* layout);
    virtual engine::RefPtr<kqFriendCell> makeCell() = 0;
    kqFriendWnd* m_wnd = nullptr;
    engine::Node* m_layer = nullptr;
    engine::Node* m_area = nullptr;
    engine::ScrollView* m_list = nullptr;
    engine::RefPtr<kqTableViewHelper> m_helper;
    std::vector<engine::RefPtr<kqFriendCell>> m_cells;
    Json m_shown = Json::array();
};

class kqFriendsList : public kqFriendsPanel {
public:
    static constexpr int kTagEmptyHint = 2;
    explicit kqFriendsList(engine::Node* layer);
    void refreshList() override;
    engine::Node* emptyHint() const { return m_hint; }

private:
    engine::RefPtr<kqFriendCell> makeCell() override;
    engine::Node* m_hint = nullptr;
};

class kqFriendsActList : public kqFriendsPanel {
public:
    explicit kqFriendsActList(engine::Node* layer);
    void refreshList() override;

private:
    engine::RefPtr<kqFriendCell> makeCell() override;
};

class kqFriendsReqList : public kqFriendsPanel {
public:
    static constexpr int kTagRefuseAll = 3;
    explicit kqFriendsReqList(engine::Node* layer);
    void refreshList() override;
    // Refuse all: sends at once while the list last shown holds any entry.
    void onRefuseAll();
    engine::ControlButton* btnRefuseAll() const { return m_refuseAll; }

private:
    engine::RefPtr<kqFriendCell> makeCell() override;
    engine::ControlButton* m_refuseAll = nullptr;
};

engine::RefPtr<kqFriendsPanel> createFriendsList(engine::Node* layer);
engine::RefPtr<kqFriendsPanel> createFriendsActList(engine::Node* layer);
engine::RefPtr<kqFriendsPanel> createFriendsReqList(engine::Node* layer);

class kqFriendWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "friend";
    static constexpr int kTagTabButton = 11, kTagTabLayer = 21, kTagCount = 31;
    static constexpr int kTabs = 5;
    static constexpr float kDotInset = 12;

    static engine::RefPtr<kqFriendWnd> create();
    ~kqFriendWnd() override;
    const char* kindName() const override { return "kqFriendWnd"; }

    bool init();
    void refresh();
    void doSelectTab() override;
    void doDestroy() override;
    // The add-friend panel after a search answer.
    void refreshAddFriend();
    void onBattleEnd() {}
    void onBalanceOver() {}

    kqFriendsPanel* panel(int tab) const { return tab >= 1 && tab <= kTabs ? m_module[tab - 1].get() : nullptr; }
    engine::Label* countLabel() const { return m_count; }
    engine::Sprite* actionDot() const { return m_dotAction.get(); }
    engine::Sprite* requestDot() const { return m_dotRequest.get(); }
    // The touch priority the lists take inside the modal window.
    int listPriority() const;

private:
    // A notice came while the window was open: its tab keeps the handler's flag.
    bool m_newFriendsNotify = false;
    bool m_newActionNotify = false;
    void refreshCount();
    void onApplyChanged();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqFriendsPanel>, kTabs> m_module;
    std::vector<engine::Node*> m_tabLayers;
    engine::Label* m_count = nullptr;
    engine::RefPtr<engine::Sprite> m_dotAction, m_dotRequest;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};
