#pragma once
// The server list of the area: the servers in groups of ten (one group cell per group in a
// scrolling list on the left), the ten rows of the open group with their role marks, and the
// last-entered or recommended server on top. It asks for the area list each time it shows
// and rebuilds itself on every area-list answer; choosing a server selects it and hides the
// window. The login scene makes it on first use and shows it modally.
#include <array>
#include <map>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "native/kqTableViewHelper.hpp"

// One group cell of the list: a copy of the layout "tb_server_index".
class kqServerListItem : public engine::Node {
public:
    const char* kindName() const override { return "kqServerListItem"; }
    // Takes the cell, titles it for its group ("S11--20" for group 2) and makes it 140 x 70;
    // its button reacts on touch-down, lets the touch on to the list, and counts a drag
    // further than MOVE_TEST_DELTA as a move. Nothing without a cell.
    static engine::RefPtr<kqServerListItem> create(engine::Node* cellNode, int group);
    void setItemSelected(bool flag);
    // The title of the last, partial group of `count` servers.
    void setAreaTitle(int count);
    void onTouchDown();

    static constexpr float kWidth = 140, kHeight = 70;
    static constexpr const char* kLayout = "tb_server_index";
    static constexpr int kTagTitle = 2, kTagSelected = 3, kTagButton = 4;

    engine::Label* lbTitle() const { return m_lbTitle; }
    engine::Node* spriteSelected() const { return m_spriteSelected; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

private:
    int m_index = 0;
    engine::Label* m_lbTitle = nullptr;
    engine::Node* m_spriteSelected = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};

class kqServerListWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqServerListWnd> create();
    const char* kindName() const override { return "kqServerListWnd"; }
    // Loads the layout, takes the rows and the last-server panel, starts the scroll marks'
    // blinking, sets the show callback and registers the area-list and role events.
    void init();
    // Hides the rows and the last server's labels and asks for the area list.
    void doShow();
    void doDestroy() override;

    // Rebuilds the groups from the area list, opens the group of the last (else the
    // recommended) server and asks for the account's roles.
    void refresh();
    // Shows the rows of a group (from 1).
    void refreshCurServers(int group);
    // Marks the rows of servers on which the account has a role.
    void refreshServerRole();
    // Selects the group's cell and shows its rows.
    void onSelAllServerList(int group);
    // A row's button: its tag is the row's ServerID.
    void onSelCurServerList(engine::Control* button);
    void onLastServer();
    // Hides the ten rows and the last server's number, name and state.
    void cleanupAllServerList();
    // Places a row's name after its number, as wide as the texts measure, and narrows the name
    // where it would reach the state, which keeps its place at the row's right end.
    static void layOutRow(engine::Label* num, engine::Label* name, engine::Label* state);
    static constexpr float kLabelGap = 10;

    // The group holding server id k: ((k - 1) div 10) + 1, rounding down.
    static int groupOfServerId(int serverId);
    static constexpr int kRowsPerGroup = 10;

    // --- the layout "serverlist" -----------------------------------------------------------
    static constexpr const char* kLayout = "serverlist";
    static constexpr int kTagPanel = 1;
    static constexpr int kTagGroupArea = 1, kTagUpMark = 2, kTagDownMark = 3, kTagLastPanel = 4, kTagGroupTitle = 5,
                         kTagClose = 6;
    // Rows 1 to 10 are tagged 11 to 20; in each row, and in the last-server panel:
    static constexpr int kTagFirstRow = 11;
    static constexpr int kTagRowButton = 1, kTagNum = 2, kTagName = 3, kTagState = 4, kTagRoleMark = 5;
    static constexpr int kTagLastTitle = 1, kTagLastButton = 5;
    static constexpr float kBlinkSeconds = 1.5f;

    struct Row {
        engine::Node* root = nullptr;
        engine::ControlButton* button = nullptr;
        engine::Label* num = nullptr;
        engine::Label* name = nullptr;
        engine::Label* state = nullptr;
        engine::Node* roleMark = nullptr;
    };
    const std::array<Row, kRowsPerGroup>& rows() const { return m_rows; }
    engine::Label* lbGroupTitle() const { return m_lbGroupTitle; }
    engine::Label* lbLastTitle() const { return m_lbLastTitle; }
    engine::Label* lbLastNum() const { return m_lbLastNum; }
    engine::Label* lbLastName() const { return m_lbLastName; }
    engine::Label* lbLastState() const { return m_lbLastState; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    const std::map<int, engine::RefPtr<kqServerListItem>>& allServerList_item() const { return m_allServerList_item; }

private:
    int serverCount() const;
    std::array<Row, kRowsPerGroup> m_rows;
    engine::Node* m_groupArea = nullptr;
    engine::Node* m_upMark = nullptr;
    engine::Node* m_downMark = nullptr;
    engine::Label* m_lbGroupTitle = nullptr;
    engine::Label* m_lbLastTitle = nullptr;
    engine::Label* m_lbLastNum = nullptr;
    engine::Label* m_lbLastName = nullptr;
    engine::Label* m_lbLastState = nullptr;
    engine::ControlButton* m_btnLastServer = nullptr;
    // Closes the list and leaves the chosen server as it was.
    engine::ControlButton* m_btnClose = nullptr;
    // The group cells by group number, and the list that holds them.
    std::map<int, engine::RefPtr<kqServerListItem>> m_allServerList_item;
    engine::RefPtr<kqTableViewHelper> m_groupList;
};
