/*
 * Runs the tabbed friends window and three of its lists: the friends, their interactions and the
 * incoming applications. The window makes one panel for each tab; the list panels here take their
 * rows from the friend handler's data, and rebuild() turns them into cells, reusing these while
 * the row count stays the same. Buttons in the cells send requests or open other windows, and the
 * lists are redrawn when a game event, a tab selection or refresh() reaches refreshList(). Two
 * flags and the handler's notices decide when a notice is cleared and which tab dot is lit.
 */
#include "game/gamelogic/friend/kqFriendWnd.hpp"

#include <algorithm>
#include <string>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Log.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamelogic/friend/kqFriendWnds.hpp"
#include "game/gamelogic/friend/kqFriendsAdd.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;
using namespace EFriendTab;

namespace {

constexpr int kStrFriendRefuseTitle = 400441, kStrFriendRefuseBefore = 400439, kStrFriendRefuseAfter = 400440;

// Every event that init() registers, as doDestroy() walks this array to unregister them. An event
// added in init() needs its name here too.
constexpr const char* kFriendWndEvents[] = {
    kqGameEvent::Event_FriendData_Notify, kqGameEvent::Event_FriendAction_Notify,
    kqGameEvent::Event_Friend_refreshIntimacy, kqGameEvent::Event_Friend_Del,
    kqGameEvent::Event_Friend_Apply, kqGameEvent::Event_Friend_InfoAck,
    kqGameEvent::Event_FriendTuijian, kqGameEvent::Event_Friend_StateRefresh,
    kqGameEvent::Event_FriendApply_Notify};

kqFriendHandler* heldFriendHandler() { return g_Self ? g_Self->kFriendHandler.get() : nullptr; }

// Callers get a reference, so the empty record used without a handler is static and outlives the
// call.
const Json& heldFriendsInfo() {
    static const Json none;
    kqFriendHandler* h = heldFriendHandler();
    return h ? h->friendsInfo() : none;
}

const Json& friendsListOf(std::initializer_list<std::string_view> path) { return kqRecord::at(heldFriendsInfo(), path); }

// A path that doesn't lead to an array counts as no rows, so a list that hasn't arrived yet is
// treated like an empty one.
size_t friendRowCount(const Json& rows) { return rows.is_array() ? rows.size() : 0; }

void refreshFriendNoticeFlags() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshFriend();
}

double friendsServerTime() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }

// Atlas digits put in place of a layout label, which is hidden.
engine::RefPtr<engine::LabelAtlas> friendDigitsOver(engine::Label* placeholder) {
    if (!placeholder || !placeholder->getParent()) return nullptr;
    auto digits = engine::LabelAtlas::create("0", kqFriendCell::kDigitsFont, kqFriendCell::kDigitWidth,
                                             kqFriendCell::kDigitHeight, '+');
    if (!digits) return nullptr;
    // The digits copy the label's anchor, position and z-order, so moving the label in the layout
    // moves them as well.
    digits->setAnchorPoint(placeholder->getAnchorPoint());
    digits->setPosition(placeholder->getPosition());
    digits->setScale(kqFriendCell::kDigitScale);
    placeholder->getParent()->addChild(digits.get(), placeholder->getLocalZOrder());
    placeholder->setVisible(false);
    return digits;
}

std::string friendTextOf(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace

// Greys the background of each control state, so the look holds whichever state the button is in;
// backgrounds that aren't Scale9 sprites are left alone. Cells are reused for other records, so
// callers have to pass false as well as true.
void kqFriendCell::greyButton(engine::ControlButton* button, bool grey) {
    if (!button) return;
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled,
                       engine::ControlState::Selected})
        if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(button->getBackgroundForState(state))) slice->setGray(grey);
}

std::string kqFriendMarkup::plain(const std::string& text) {
    // The message box reads "[" as the start of its colour and picture tags; a lookalike
    // bracket keeps another player's name from drawing anything but itself.
    std::string out;
    // Going byte by byte is enough for UTF-8, since '[' can't occur inside a multi-byte character,
    // whose bytes are all 0x80 or above. "a[b" grows from 3 bytes to 5.
    for (char c : text) {
        if (c == '[') out += "\xEF\xBC\xBB";  // U+FF3B
        else out += c;
    }
    return out;
}

// ---- cells ---------------------------------------------------------------------------------

void kqFriendCell::bind(engine::Node* row) {
    m_row = row;
    if (!row) return;
    setContentSize(row->getContentSize());
    // Becoming a child is what keeps the row alive: the caller's own reference ends with the
    // statement that called bind().
    addChild(row);
    m_intimacy = child<engine::Sprite>(row, kTagIntimacy);
    m_headFrame = child<engine::Sprite>(row, kTagHeadFrame);
    m_head = child<engine::Sprite>(row, kTagHead);
    m_name = child<engine::Label>(row, kTagName);
    m_level = child<engine::Label>(row, kTagLevel);
    m_time = child<engine::Label>(row, kTagTime);
    m_vip = friendDigitsOver(child<engine::Label>(row, kTagVip));
    m_power = friendDigitsOver(child<engine::Label>(row, kTagPower));
}

void kqFriendCell::fillPlayer(const Json& playerInfo) {
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(playerInfo, "HeadIconId"), m_headFrame, m_head);
    setText(m_name, friendTextOf(playerInfo, "RoleName"));
    setText(m_level, std::to_string(kqRecord::intNumber(playerInfo, "Level")));
    if (m_vip) m_vip->setString(std::to_string(kqRecord::intNumber(playerInfo, "VipLevel")));
}

void kqFriendCell::fillTime(double stamp) {
    // The clamp shows a stamp ahead of the server's clock as no time passed instead of a negative
    // span. The same happens when the server time is unavailable and reads 0.
    setText(m_time, kqUtil::getPassTime(std::max(friendsServerTime() - stamp - TIME_DELT, 0.0)));
}

void kqFriendCell::letListScroll(engine::ControlButton* button) {
    if (!button) return;
    // The touch also reaches the list under the button, so a drag that starts on a row can still
    // scroll.
    button->setSwallowsTouches(false);
    button->setMoveThreshold(MOVE_TEST_DELTA);
}

void kqFriendsListCell::bind(engine::Node* row) {
    kqFriendCell::bind(row);
    m_btnTouch = child<engine::ControlButton>(row, kTagTouch);
    if (!m_btnTouch) return;
    letListScroll(m_btnTouch);
    // Bound once, but m_entry is read at the click, so the handler follows whatever record
    // refresh() last put in the cell.
    onClick(m_btnTouch, [this] {
        engine::RefPtr<kqFriendsListCell> hold(this);
        const long long id = kqRecord::id(kqRecord::at(m_entry, "PlayerInfo"), "PlayerId");
        // The button's anchor point in world coordinates, which tells the pop tip where on the
        // screen the row was touched.
        const engine::Vec2 at = m_btnTouch->convertToWorldSpaceAR({0, 0});
        onWndStack([&](kqWndStack& stack) { kqWnd::showFriendpalyerTouchPopTip(stack, id, at); });
    });
}

void kqFriendsListCell::refresh(const Json& entry) {
    m_entry = entry;
    const Json& player = kqRecord::at(entry, "PlayerInfo");
    // The level comes with the entry itself here, whereas the interaction cell has to ask the
    // handler for it.
    kqFriendHandler::setIntimacyTexture(m_intimacy, kqRecord::intNumber(kqRecord::at(entry, "FriendsData"), "Level"));
    fillPlayer(player);
    if (m_power) m_power->setString(std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(player, "FightValue"))));
    fillTime(kqRecord::number(player, "LastUpdateTm"));
}

void kqFriendJiaohuCell::bind(engine::Node* row) {
    kqFriendCell::bind(row);
    m_btnAction = child<engine::ControlButton>(row, kTagAction);
    m_actionText = child<engine::Label>(row, kTagActionText);
    onClick(m_btnAction, [this] {
        engine::RefPtr<kqFriendJiaohuCell> hold(this);
        kqFriendHandler* h = heldFriendHandler();
        // Asked again at the click, because the row can be out of date: deleting a friend redraws
        // the friend list but not this one, so the button may still look enabled.
        if (!h || !h->isFriend(Json(m_playerId))) return;
        const long long id = m_playerId;
        onWndStack([id](kqWndStack& stack) { kqWnd::showFriendJiaohuWnd(stack, id); });
    });
}

void kqFriendJiaohuCell::refresh(const Json& entry) {
    m_entry = entry;
    const Json& player = kqRecord::at(entry, "PlayerInfo");
    m_playerId = kqRecord::id(player, "PlayerId");
    kqFriendHandler* h = heldFriendHandler();
    // An interaction can stay listed after the friendship has ended. Such a row keeps its text and
    // time, but its button is disabled and grey and its intimacy picture is set for level 0.
    const bool isFriend = h && h->isFriend(kqRecord::at(player, "PlayerId"));
    if (m_btnAction) {
        m_btnAction->setEnabled(isFriend);
        greyButton(m_btnAction, !isFriend);
    }
    int intimacyLevel = 0;
    if (isFriend)
        if (const Json* data = h->getIntimacyInfoByPlayerid(kqRecord::at(player, "PlayerId")))
            intimacyLevel = kqRecord::intNumber(*data, "Level");
    kqFriendHandler::setIntimacyTexture(m_intimacy, intimacyLevel);
    fillPlayer(player);
    setText(m_actionText, h ? h->getActionDesbyActionType(kqRecord::intNumber(entry, "ActionType")) : std::string());
    fillTime(kqRecord::number(entry, "ActionTm"));
}

void kqFriendReqCell::bind(engine::Node* row) {
    kqFriendCell::bind(row);
    m_btnAgree = child<engine::ControlButton>(row, kTagAgree);
    m_btnRefuse = child<engine::ControlButton>(row, kTagRefuse);
    // Agreeing asks nothing and leaves the friend limit to the server.
    onClick(m_btnAgree, [this] {
        kqNetMsgFriend::FriendsApplyAdd_Req(kqRecord::id(kqRecord::at(m_entry, "PlayerInfo"), "PlayerId"));
    });
    onClick(m_btnRefuse, [this] {
        const Json& player = kqRecord::at(m_entry, "PlayerInfo");
        // The box's closure takes this copied id and not the cell, so its answer still concerns
        // the right player if the list is rebuilt while the box is open.
        const long long id = kqRecord::id(player, "PlayerId");
        if (!g_MessageBox) return;
        g_MessageBox->showYesNo(getStringTable(kStrFriendRefuseTitle),
                                getStringTable(kStrFriendRefuseBefore) + kqFriendMarkup::plain(friendTextOf(player, "RoleName")) +
                                    getStringTable(kStrFriendRefuseAfter),
                                [id] { kqNetMsgFriend::FriendsApplyDel_Req(id); });
    });
}

void kqFriendReqCell::refresh(const Json& entry) {
    m_entry = entry;
    fillPlayer(kqRecord::at(entry, "PlayerInfo"));
    fillTime(kqRecord::number(entry, "ApplyTm"));
}

// ---- panels --------------------------------------------------------------------------------

void kqFriendsPanel::bindLayer(engine::Node* layer) {
    m_layer = layer;
    m_area = layer ? layer->getChildByTag(kTagListArea) : nullptr;
}

// Makes one cell for each row, with no recycling while scrolling. If the row count is unchanged,
// the list node and its cells stay and only their contents are refreshed; going from 5 rows to 4
// drops them all and builds 4 new ones.
void kqFriendsPanel::rebuild(const Json& rows, const char* layout) {
    // A copy of the rows, and an empty array for anything else, so the sizes and indexes below
    // always apply to an array.
    m_shown = rows.is_array() ? rows : Json::array();
    if (!m_area) return;
    // The test for a missing list matters on a first call with no rows: 0 cells equal 0 rows, yet
    // the list must still be made.
    if (!m_list || m_cells.size() != m_shown.size()) {
        for (auto& cell : m_cells)
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        m_cells.clear();
        if (m_list) m_list->removeFromParentAndCleanup(true);
        m_list = nullptr;
        const engine::Size area = m_area->getContentSize();
        m_helper = kqTableViewHelper::create();
        // The content is as high as all rows together, while the visible part keeps the size of
        // the layout's area.
        m_list = m_helper->createTableView({area.width, kRowHeight * static_cast<float>(m_shown.size())}, area, 1, this);
        m_list->setPosition({0, 0});
        m_area->addChild(m_list);
        // A second helper that only reads row layouts; m_helper stays tied to the list.
        auto factory = kqTableViewHelper::create();
        if (!factory->loadLayoutFile(layout)) {
            // The list stays empty after this. As there are no cells, the next call with rows
            // finds the counts unequal and tries the layout again.
            engine::logLine(std::string("kqFriendsPanel: no row layout ") + layout);
            return;
        }
        for (size_t i = 0; i < m_shown.size(); ++i) {
            engine::RefPtr<kqFriendCell> cell = makeCell();
            // bind() must come before refresh(), because it finds the nodes that refresh() fills.
            cell->bind(factory->readLayoutNode().get());
            m_cells.push_back(cell);
            m_helper->addCell(cell.get());
        }
        for (size_t i = 0; i < m_cells.size(); ++i) m_cells[i]->refresh(m_shown[i]);
        m_helper->refreshTabelView();
        if (m_wnd) m_helper->setTouchPriority(m_wnd->listPriority());
        return;
    }
    for (size_t i = 0; i < m_cells.size(); ++i) m_cells[i]->refresh(m_shown[i]);
}

kqFriendsList::kqFriendsList(engine::Node* layer) {
    bindLayer(layer);
    m_hint = layer ? layer->getChildByTag(kTagEmptyHint) : nullptr;
}

void kqFriendsList::refreshList() {
    const Json& rows = friendsListOf({"FriendsListInfo", "FriendsList"});
    setShown(m_hint, friendRowCount(rows) == 0);
    rebuild(rows, kqFriendsListCell::kLayout);
}

engine::RefPtr<kqFriendCell> kqFriendsList::makeCell() {
    auto cell = engine::make<kqFriendsListCell>();
    return cell;
}

kqFriendsActList::kqFriendsActList(engine::Node* layer) { bindLayer(layer); }

void kqFriendsActList::refreshList() {
    rebuild(friendsListOf({"FriendsActionListInfo", "FriendsActionList"}), kqFriendJiaohuCell::kLayout);
}

engine::RefPtr<kqFriendCell> kqFriendsActList::makeCell() { return engine::make<kqFriendJiaohuCell>(); }

kqFriendsReqList::kqFriendsReqList(engine::Node* layer) {
    bindLayer(layer);
    // Looked up once, as the button belongs to the layer and not to the rows that rebuild()
    // replaces.
    m_refuseAll = child<engine::ControlButton>(layer, kTagRefuseAll);
    // Refusing all goes on the touch's start, as its button has always done.
    if (m_refuseAll)
        m_refuseAll->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                                [this](engine::Control*, engine::ControlEvent) { onRefuseAll(); });
}

void kqFriendsReqList::refreshList() {
    rebuild(friendsListOf({"FriendsApplyListInfo", "FriendsApplyList"}), kqFriendReqCell::kLayout);
    // With no application to refuse the button has nothing to do, and says so by its look.
    if (m_refuseAll) m_refuseAll->setEnabled(!m_shown.empty());
}

void kqFriendsReqList::onRefuseAll() {
    // Tests the rows as last drawn, so nothing is sent for a list the player sees as empty.
    if (!m_shown.empty()) kqNetMsgFriend::FriendsApplyDelAll_Req();
}

engine::RefPtr<kqFriendCell> kqFriendsReqList::makeCell() { return engine::make<kqFriendReqCell>(); }

engine::RefPtr<kqFriendsPanel> createFriendsList(engine::Node* layer) { return engine::make<kqFriendsList>(layer); }
engine::RefPtr<kqFriendsPanel> createFriendsActList(engine::Node* layer) { return engine::make<kqFriendsActList>(layer); }
engine::RefPtr<kqFriendsPanel> createFriendsReqList(engine::Node* layer) { return engine::make<kqFriendsReqList>(layer); }

// ---- the window ----------------------------------------------------------------------------

engine::RefPtr<kqFriendWnd> kqFriendWnd::create() {
    auto wnd = engine::make<kqFriendWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The handlers capture a bare this, so they must not outlive the window. This covers a window that
// is released without doDestroy() having run.
kqFriendWnd::~kqFriendWnd() { kqGameEventMgr::unregisterAllEvents(this); }

namespace {

engine::RefPtr<engine::Sprite> addFriendTabDot(engine::Node* button) {
    if (!button) return nullptr;
    auto dot = engine::Sprite::create(NOTIFY_TAG_PATH);
    if (!dot) return nullptr;
    const engine::Size size = button->getContentSize();
    // Set in from two edges of the button by the same distance. As a child of the button the dot
    // moves with it, and it stays hidden until refresh() finds a reason to show it.
    dot->setPosition({size.width - kqFriendWnd::kDotInset, size.height - kqFriendWnd::kDotInset});
    button->addChild(dot.get(), 10);
    kqUIEffect::createNotifyTagScaleAction(dot.get());
    dot->setVisible(false);
    return dot;
}

}  // namespace

bool kqFriendWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    std::vector<engine::ControlButton*> buttons;
    // Tabs count from 1 but tags and vectors from 0: tab 1 has the tag kTagTabButton itself and
    // index 0. A missing node is still pushed, as null, so that the index stays tab - 1.
    for (int tab = 1; tab <= kTabs; ++tab) {
        buttons.push_back(child<engine::ControlButton>(root, kTagTabButton + tab - 1));
        m_tabLayers.push_back(root->getChildByTag(kTagTabLayer + tab - 1));
    }
    m_count = child<engine::Label>(m_tabLayers[0], kTagCount);
    m_dotAction = addFriendTabDot(buttons[E_JIAOHU_INFO - 1]);
    m_dotRequest = addFriendTabDot(buttons[E_FRIEND_REQ - 1]);

    // The money panel carries the window's close button. The extra reference keeps the window
    // alive until hide() has returned.
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqFriendWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);

    m_module[E_FRIEND_LIST - 1] = createFriendsList(m_tabLayers[E_FRIEND_LIST - 1]);
    m_module[E_JIAOHU_INFO - 1] = createFriendsActList(m_tabLayers[E_JIAOHU_INFO - 1]);
    m_module[E_FRIEND_REQ - 1] = createFriendsReqList(m_tabLayers[E_FRIEND_REQ - 1]);
    m_module[E_FRIEND_ADD - 1] = createFriendsAdd(m_tabLayers[E_FRIEND_ADD - 1]);
    m_module[E_FRIEND_TUIJIAN - 1] = createFriendsTuijianList(m_tabLayers[E_FRIEND_TUIJIAN - 1]);
    // rebuild() asks the window for the touch priority of its list, and without a window it leaves
    // the priority unset, so this comes before any list is drawn.
    for (auto& p : m_module)
        if (p) p->setWnd(this);
    initTab(buttons, m_tabLayers);
    useBackground(false, false);

    if (g_GameEventMgr) {
        auto on = [this](const char* name, std::function<void()> what) {
            g_GameEventMgr->registerEvent(this, std::move(what), name);
        };
        // This flag and the next one mark news that came in while the window was open. Until
        // refresh() resets them, doSelectTab() leaves the matching notice standing.
        on(kqGameEvent::Event_FriendData_Notify, [this] { m_newFriendsNotify = true; });
        on(kqGameEvent::Event_FriendAction_Notify, [this] { m_newActionNotify = true; });
        on(kqGameEvent::Event_Friend_refreshIntimacy, [this] {
            if (auto* p = panel(E_FRIEND_LIST)) p->refreshList();
        });
        on(kqGameEvent::Event_Friend_Del, [this] {
            // A deletion changes both the rows and the number in the count label, which the panel
            // doesn't draw, so the two are updated together.
            if (auto* p = panel(E_FRIEND_LIST)) p->refreshList();
            refreshCount();
        });
        on(kqGameEvent::Event_Friend_Apply, [this] { onApplyChanged(); });
        on(kqGameEvent::Event_Friend_InfoAck, [] {
            if (!g_Self || !g_Self->kRankHandler) return;
            // The player record is taken from the rank handler, as a copy, so the window is opened
            // from data that can't change meanwhile.
            const Json record = g_Self->kRankHandler->arenaPlayerInfo();
            onWndStack([&record](kqWndStack& stack) { kqWnd::showFriendInfoWnd(stack, record); });
        });
        on(kqGameEvent::Event_FriendTuijian, [this] {
            if (auto* p = dynamic_cast<kqFriendsTuijianList*>(panel(E_FRIEND_TUIJIAN))) p->refresh();
        });
        on(kqGameEvent::Event_Friend_StateRefresh, [] {});
        on(kqGameEvent::Event_FriendApply_Notify, [] {});
    }
    return true;
}

// Gives the lists the same touch priority as the close button, or 0 when there is no such button.
int kqFriendWnd::listPriority() const {
    engine::ControlButton* close = m_moneyPanel ? m_moneyPanel->btnClose() : nullptr;
    return close ? close->getTouchPriority() : 0;
}

void kqFriendWnd::refreshCount() {
    setText(m_count, std::to_string(friendRowCount(friendsListOf({"FriendsListInfo", "FriendsList"}))) + "/" +
                         std::to_string(FRIENDS_COUNT_LIMIT));
}

void kqFriendWnd::onApplyChanged() {
    // Only an empty list ends the notice and hides its dot; with applications left, both stay as
    // they are. The notice is cleared before the flags are recomputed, so that they see the new
    // state.
    if (friendRowCount(friendsListOf({"FriendsApplyListInfo", "FriendsApplyList"})) == 0) {
        if (kqFriendHandler* h = heldFriendHandler()) h->clearNotice(kqFriendHandler::Notice::Apply);
        refreshFriendNoticeFlags();
        setShown(m_dotRequest.get(), false);
    }
    refreshCount();
    if (auto* p = panel(E_FRIEND_REQ)) p->refreshList();
}

// Opening a tab counts as seeing its news, so its notice is cleared, unless more arrived while the
// window was open. For the interactions the dot goes out in either case, even when the notice is
// kept and can light it again at the next refresh().
void kqFriendWnd::doSelectTab() {
    kqFriendHandler* h = heldFriendHandler();
    switch (m_currTab) {
        case E_FRIEND_LIST:
            if (!m_newFriendsNotify && h) {
                h->clearNotice(kqFriendHandler::Notice::Friends);
                refreshFriendNoticeFlags();
            }
            break;
        case E_JIAOHU_INFO:
            if (!m_newActionNotify && h) {
                h->clearNotice(kqFriendHandler::Notice::Action);
                refreshFriendNoticeFlags();
            }
            setShown(m_dotAction.get(), false);
            break;
        case E_FRIEND_ADD:
            // Has to happen before the panel is redrawn below, or the tab could open on the answer
            // to an earlier search.
            if (h) h->forgetSearchAnswer();
            break;
        default:
            break;
    }
    if (auto* p = panel(m_currTab)) p->refreshList();
}

void kqFriendWnd::refresh() {
    // A tab window does not select its current tab again, so the friend list is rebuilt here.
    if (m_currTab == E_FRIEND_LIST) {
        if (auto* p = panel(E_FRIEND_LIST)) p->refreshList();
    } else {
        selectTab(E_FRIEND_LIST);
    }
    kqFriendHandler* h = heldFriendHandler();
    // Cleared here even if m_newFriendsNotify is set, unlike in doSelectTab(), because the list
    // has just been brought up to date.
    if (h) h->clearNotice(kqFriendHandler::Notice::Friends);
    refreshFriendNoticeFlags();
    refreshCount();
    const bool requests = friendRowCount(friendsListOf({"FriendsApplyListInfo", "FriendsApplyList"})) > 0;
    if (!requests) {
        if (h) h->clearNotice(kqFriendHandler::Notice::Apply);
        refreshFriendNoticeFlags();
    }
    // Both dots go out first and at most one comes back, with applications taking precedence: 2
    // applications and a pending interaction notice light only the request dot.
    setShown(m_dotAction.get(), false);
    setShown(m_dotRequest.get(), false);
    if (requests)
        setShown(m_dotRequest.get(), true);
    else if (h && h->hasNotice(kqFriendHandler::Notice::Action))
        setShown(m_dotAction.get(), true);
    // Reset last, since a tab selection earlier in this method still reads the flags. From here on
    // only later events count as new.
    m_newFriendsNotify = false;
    m_newActionNotify = false;
}

void kqFriendWnd::refreshAddFriend() {
    if (auto* p = panel(E_FRIEND_ADD)) p->refreshList();
}

void kqFriendWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        // With the pointer cleared a second call skips this block, and listPriority() falls back
        // to 0.
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr)
        for (const char* name : kFriendWndEvents) g_GameEventMgr->unregisterEvent(this, name);
}
