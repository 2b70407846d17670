/*
 * Fills the two tabs that find new friends, the name search and the recommended players, and sends
 * a friend request from a row's add button. Both panels send their query and return at once; the
 * answer is read later from the friend handler. The search panel draws it in refreshList. In the
 * recommended panel refreshList only asks the server, and refresh does the drawing.
 */
#include "game/gamelogic/friend/kqFriendsAdd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrEnterName = 400455, kStrNoOneFound = 500166, kStrNoOneRecommended = 500167;
constexpr const char* kAddEntryBackground = "image/common/button_transparent.png";

// Null while there is no own role or it has no handler, so callers test the result before use.
kqFriendHandler* addFriendsHandler() { return g_Self ? g_Self->kFriendHandler.get() : nullptr; }

void addBubble(int id) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(id));
}

// Cuts blanks at both ends and keeps those inside: for " ab c " first is 1 and the last non-blank
// is 4, so 4 characters, "ab c", are left. Text of blanks alone returns early, since there is no
// first position to count from.
std::string addCutBlanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string addPowerText(const Json& player) {
    return std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(player, "FightValue")));
}

}  // namespace

// ---- cells ---------------------------------------------------------------------------------

void kqFriendsAddCell::bind(engine::Node* row) {
    kqFriendCell::bind(row);
    m_btnAdd = child<engine::ControlButton>(row, kTagAdd);
    // The handler reads m_entry at the click, not at binding, so a cell reused for another player
    // sends the id of the one it shows now.
    onClick(m_btnAdd, [this] { onAddFriend(); });
}

void kqFriendsAddCell::refresh(const Json& entry) {
    m_entry = entry;
    fillPlayer(entry);
    // Comes after fillPlayer, so the "lv." form is what stays in the label.
    setText(m_level, "lv." + std::to_string(kqRecord::intNumber(entry, "Level")));
    if (m_power) m_power->setString(addPowerText(entry));
    const kqFriendHandler* h = addFriendsHandler();
    const Json& id = kqRecord::at(entry, "PlayerId");
    // With no own role both tests are false and the button stays on.
    const bool taken = (h && h->isFriend(id)) || (g_Self && kqRecord::id(entry, "PlayerId") == g_Self->getPlayerId());
    if (m_btnAdd) {
        // Set both ways on every refresh because cells are reused: one greyed for a friend must
        // come back to life when its next entry is a stranger.
        m_btnAdd->setEnabled(!taken);
        greyButton(m_btnAdd, taken);
    }
}

void kqFriendsAddCell::onAddFriend() { kqNetMsgFriend::FriendsApply_Req(kqRecord::id(m_entry, "PlayerId")); }

void kqFriendsTuijianListCell::bind(engine::Node* row) {
    kqFriendCell::bind(row);
    m_btnAdd = child<engine::ControlButton>(row, kTagAdd);
    letListScroll(m_btnAdd);
    onClick(m_btnAdd, [this] { onAdd(); });
}

void kqFriendsTuijianListCell::refresh(const Json& entry) {
    m_entry = entry;
    fillPlayer(entry);
    if (m_power) m_power->setString(addPowerText(entry));
    fillTime(kqRecord::number(entry, "LastUpdateTm"));
}

void kqFriendsTuijianListCell::onAdd() { kqNetMsgFriend::FriendsApply_Req(kqRecord::id(m_entry, "PlayerId")); }

// ---- the add-friend panel ----------------------------------------------------------------------

kqFriendsAdd::kqFriendsAdd(engine::Node* layer) {
    bindLayer(layer);
    // Without an entry place in the layout m_entry stays null; onSearch then reads an empty text
    // and bubbles instead of sending.
    if (engine::Node* place = layer ? layer->getChildByTag(kTagEntry) : nullptr) {
        m_entry = kqUtil::createEditBox(place, getStringTable(kStrEnterName), kMaxNameChars, kAddEntryBackground, 22,
                                        FONT_COLOR_WHITE);
        if (m_entry) place->addChild(m_entry.get());
    }
    m_btnSearch = child<engine::ControlButton>(layer, kTagSearch);
    onClick(m_btnSearch, [this] { onSearch(); });
}

void kqFriendsAdd::onSearch() {
    const std::string text = m_entry ? m_entry->getText() : std::string();
    if (text.empty()) return addBubble(kStrEnterName);
    kqNetMsgFriend::SearchFriends_Req(addCutBlanks(text));
}

void kqFriendsAdd::refreshList() {
    // The cells are detached first and without cleanup because they outlive the list: m_cells
    // keeps them for the next one.
    for (auto& cell : m_cells)
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = nullptr;
    // Reset before the early returns below, so shownRows gives 0 whenever one of them is taken.
    m_rows = 0;
    const kqFriendHandler* h = addFriendsHandler();
    const Json* hits = h ? h->searchList() : nullptr;
    // Null means no answer is held and passes silently; an empty array is an answer that found no
    // one, and that one bubbles.
    if (!hits) return;
    if (hits->empty()) return addBubble(kStrNoOneFound);
    if (!m_area) return;
    const engine::Size area = m_area->getContentSize();
    m_helper = kqTableViewHelper::create();
    // The first size grows with the hits, 3 of them giving a height of 3 * 152 = 456, while the
    // second stays the area itself.
    m_list = m_helper->createTableView({area.width, kRowHeight * static_cast<float>(hits->size())}, area, 1, this);
    m_list->setPosition({0, 0});
    m_area->addChild(m_list);
    // The kept cells only grow in number. An answer of 5 hits makes five; a following one of 2
    // makes none and leaves three off the list; a later one of 7 makes two more.
    if (m_cells.size() < hits->size()) {
        auto factory = kqTableViewHelper::create();
        if (!factory->loadLayoutFile(kqFriendsAddCell::kLayout)) {
            engine::logLine(std::string("kqFriendsAdd: no row layout ") + kqFriendsAddCell::kLayout);
            return;
        }
        while (m_cells.size() < hits->size()) {
            engine::RefPtr<kqFriendCell> cell = makeCell();
            cell->bind(factory->readLayoutNode().get());
            m_cells.push_back(cell);
        }
    }
    for (size_t i = 0; i < hits->size(); ++i) {
        m_cells[i]->refresh((*hits)[i]);
        m_helper->addCell(m_cells[i].get());
    }
    m_rows = hits->size();
    m_shown = *hits;
    m_helper->refreshTabelView();
    // Needed at each rebuild, since the helper and its list are new each time.
    if (m_wnd) m_helper->setTouchPriority(m_wnd->listPriority());
}

engine::RefPtr<kqFriendCell> kqFriendsAdd::makeCell() { return engine::make<kqFriendsAddCell>(); }

// ---- the recommended panel ---------------------------------------------------------------------

kqFriendsTuijianList::kqFriendsTuijianList(engine::Node* layer) {
    bindLayer(layer);
    m_btnRefresh = child<engine::ControlButton>(layer, kTagRefresh);
    onClick(m_btnRefresh, [this] { refreshList(); });
}

void kqFriendsTuijianList::refreshList() {
    // The old answer is forgotten before the request goes out, so a refresh in the meantime does
    // not draw it again as if it were the new one.
    if (kqFriendHandler* h = addFriendsHandler()) h->forgetRecommendedAnswer();
    kqNetMsgFriend::FriendSelectList_Req();
}

void kqFriendsTuijianList::refresh() {
    const kqFriendHandler* h = addFriendsHandler();
    const Json* players = h ? h->recommendedList() : nullptr;
    if (!players) return;
    // Unlike in the search panel, an empty answer still goes on to rebuild, so the rows of an
    // earlier answer do not stay on show.
    if (players->empty()) addBubble(kStrNoOneRecommended);
    rebuild(*players, kqFriendsTuijianListCell::kLayout);
}

engine::RefPtr<kqFriendCell> kqFriendsTuijianList::makeCell() { return engine::make<kqFriendsTuijianListCell>(); }

engine::RefPtr<kqFriendsPanel> createFriendsAdd(engine::Node* layer) { return engine::make<kqFriendsAdd>(layer); }
engine::RefPtr<kqFriendsPanel> createFriendsTuijianList(engine::Node* layer) {
    return engine::make<kqFriendsTuijianList>(layer);
}
