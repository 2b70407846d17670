#pragma once
// The two tabs of the friends window that find new friends: the add-friend search by name and
// the players the server recommends, each row ending in a friend request.
#include "game/gamelogic/friend/kqFriendWnd.hpp"

namespace engine {
class EditBox;
}

// A search hit: head, name, "lv." and level, fight power; its add button is grey and off for a
// friend and for the player himself.
class kqFriendsAddCell : public kqFriendCell {
public:
    static constexpr const char* kLayout = "tb_friendsearch_cell";
    static constexpr int kTagAdd = 14;
    void bind(engine::Node* row) override;
    void refresh(const Json& entry) override;
    void onAddFriend();
    engine::ControlButton* btnAdd() const { return m_btnAdd; }

private:
    engine::ControlButton* m_btnAdd = nullptr;
};

// A recommended player: head, name, level, VIP level, fight power and how long ago he was
// seen; its add button is always on and lets the list scroll under it.
class kqFriendsTuijianListCell : public kqFriendCell {
public:
    static constexpr const char* kLayout = "tb_friendtuijian_cell";
    static constexpr int kTagAdd = 14;
    void bind(engine::Node* row) override;
    void refresh(const Json& entry) override;
    void onAdd();
    engine::ControlButton* btnAdd() const { return m_btnAdd; }

private:
    engine::ControlButton* m_btnAdd = nullptr;
};

class kqFriendsAdd : public kqFriendsPanel {
public:
    static constexpr int kTagEntry = 4, kTagSearch = 5;
    static constexpr int kMaxNameChars = 12;
    explicit kqFriendsAdd(engine::Node* layer);
    // The list from the held search answer, made anew each time; the cells are kept and only
    // those beyond them made. No answer held: no rows.
    void refreshList() override;
    // The search button: an empty box bubbles; otherwise the name, its blanks cut, is searched.
    void onSearch();
    engine::EditBox* entry() const { return m_entry.get(); }
    engine::ControlButton* btnSearch() const { return m_btnSearch; }
    // The rows shown, in list order (the cells kept beyond them are not on the list).
    size_t shownRows() const { return m_rows; }

private:
    engine::RefPtr<kqFriendCell> makeCell() override;
    engine::RefPtr<engine::EditBox> m_entry;
    engine::ControlButton* m_btnSearch = nullptr;
    size_t m_rows = 0;
};

class kqFriendsTuijianList : public kqFriendsPanel {
public:
    static constexpr int kTagRefresh = 6;
    explicit kqFriendsTuijianList(engine::Node* layer);
    // Forgets the held recommendations and asks for new ones; the rows shown stay until the answer.
    void refreshList() override;
    // The rows from the held answer (on its event); an answer of no one bubbles.
    void refresh();
    engine::ControlButton* btnRefresh() const { return m_btnRefresh; }

private:
    engine::RefPtr<kqFriendCell> makeCell() override;
    engine::ControlButton* m_btnRefresh = nullptr;
};

engine::RefPtr<kqFriendsPanel> createFriendsAdd(engine::Node* layer);
engine::RefPtr<kqFriendsPanel> createFriendsTuijianList(engine::Node* layer);
