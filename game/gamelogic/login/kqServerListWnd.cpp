/*
 * Fills and drives the server list from the area data that g_Login holds. Showing the window
 * clears it and requests the area list; refresh() runs on Event_Refresh_ServerList, builds the
 * group cells, fills the top panel and opens a group. A touch on a group cell goes through
 * g_LoginScene back to onSelAllServerList, which shows that group's rows. Role data has its own
 * event, Event_Server_Role, which only sets the marks on rows already shown. Picking a row stores
 * its server in g_Login, hides the window and sends Event_Select_Server, in that order.
 */
#include "game/gamelogic/login/kqServerListWnd.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqLoginWndKit::child;
using kqLoginWndKit::intField;
using kqLoginWndKit::onClick;

namespace {
// Ids for getStringTable. The first three are titles of the top panel; the last stands in for the
// state name of a row whose OnlineStatus is 0.
constexpr int kStrLastServer = 400589;
constexpr int kStrRecommended = 400590;
constexpr int kStrNoServer = 400591;
constexpr int kStrMaintenance = 400592;

// Only the first number gets the "S": 11, 20 and "--" give "S11--20" on a cell, and "-" gives
// "S11-20" above the rows.
std::string rangeTitle(int first, int last, const char* dash) {
    return "S" + std::to_string(first) + dash + std::to_string(last);
}

// Null unless the area data is an object with an array under "ServerList". The pointer leads into
// g_Login's own data, so fetch it again for each use and don't store it.
const Json* serverList() {
    const Json* area = g_Login ? g_Login->areaInfo() : nullptr;
    if (!area || !area->is_object()) return nullptr;
    auto it = area->find("ServerList");
    return it != area->end() && it->is_array() ? &*it : nullptr;
}

using kqNodeKit::setShown;
}  // namespace

// ---- kqServerListItem ---------------------------------------------------------------------

engine::RefPtr<kqServerListItem> kqServerListItem::create(engine::Node* cellNode, int group) {
    if (!cellNode) return nullptr;
    auto item = engine::make<kqServerListItem>();
    item->m_index = group;
    item->addChild(cellNode);
    // These are plain pointers into the cell, which the item keeps alive as its child. Each may be
    // null when the layout lacks the tag, hence the checks before use.
    item->m_lbTitle = child<engine::Label>(cellNode, kTagTitle);
    item->m_spriteSelected = cellNode->getChildByTag(kTagSelected);
    item->m_btnTouch = child<engine::ControlButton>(cellNode, kTagButton);
    if (item->m_lbTitle)
        item->m_lbTitle->setString(rangeTitle((group - 1) * 10 + 1, group * 10, "--"));
    item->setItemSelected(false);
    item->setContentSize({kWidth, kHeight});
    if (item->m_btnTouch) {
        item->m_btnTouch->setSwallowsTouches(false);
        item->m_btnTouch->setMoveThreshold(MOVE_TEST_DELTA);
        // A plain pointer on purpose: the item owns the cell, the cell its button and the button
        // this handler, so a RefPtr here would close a cycle and the item would never be freed.
        kqServerListItem* self = item.get();
        item->m_btnTouch->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                                   [self](engine::Control*, engine::ControlEvent) { self->onTouchDown(); });
    }
    return item;
}

void kqServerListItem::setItemSelected(bool flag) { setShown(m_spriteSelected, flag); }

// Replaces the full-range title set in create(). Group 3 with 3 servers starts at 2 * 10 + 1 and
// ends at 2 * 10 + 3, giving "S21--23".
void kqServerListItem::setAreaTitle(int count) {
    if (m_lbTitle) m_lbTitle->setString(rangeTitle((m_index - 1) * 10 + 1, (m_index - 1) * 10 + count, "--"));
}

// The item keeps no pointer to its window but asks the login scene for it, and does nothing when
// either is gone.
void kqServerListItem::onTouchDown() {
    if (g_LoginScene && g_LoginScene->wndServerList()) g_LoginScene->wndServerList()->onSelAllServerList(m_index);
}

// ---- kqServerListWnd ----------------------------------------------------------------------

engine::RefPtr<kqServerListWnd> kqServerListWnd::create() {
    auto wnd = engine::make<kqServerListWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqServerListWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) {
        addChild(layout.root.get());
        engine::Node* panel = layout.root->getChildByTag(kTagPanel);
        m_groupArea = child<engine::Node>(panel, kTagGroupArea);
        m_upMark = child<engine::Node>(panel, kTagUpMark);
        m_downMark = child<engine::Node>(panel, kTagDownMark);
        m_lbGroupTitle = child<engine::Label>(panel, kTagGroupTitle);
        engine::Node* last = child<engine::Node>(panel, kTagLastPanel);
        m_lbLastTitle = child<engine::Label>(last, kTagLastTitle);
        m_lbLastNum = child<engine::Label>(last, kTagNum);
        m_lbLastName = child<engine::Label>(last, kTagName);
        m_lbLastState = child<engine::Label>(last, kTagState);
        m_btnLastServer = child<engine::ControlButton>(last, kTagLastButton);
        onClick(m_btnLastServer, [this] { onLastServer(); });
        m_btnClose = child<engine::ControlButton>(panel, kTagClose);
        onClick(m_btnClose, [this] {
            engine::RefPtr<kqServerListWnd> hold(this);
            hide();
        });
        // Row i is found by tag 11 + i. All ten buttons share one handler, which tells them apart
        // by the tag that refreshCurServers puts on the sender.
        for (int i = 0; i < kRowsPerGroup; ++i) {
            Row& row = m_rows[i];
            row.root = child<engine::Node>(panel, kTagFirstRow + i);
            row.button = child<engine::ControlButton>(row.root, kTagRowButton);
            row.num = child<engine::Label>(row.root, kTagNum);
            row.name = child<engine::Label>(row.root, kTagName);
            row.state = child<engine::Label>(row.root, kTagState);
            row.roleMark = child<engine::Node>(row.root, kTagRoleMark);
            if (row.button)
                row.button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                       [this](engine::Control* sender, engine::ControlEvent) {
                                           onSelCurServerList(sender);
                                       });
        }
        for (engine::Node* mark : {m_upMark, m_downMark}) {
            if (!mark) continue;
            // One blink is a fade out and a fade in of 1.5 s each, repeated for as long as the
            // mark runs actions.
            mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                              {engine::FadeTo::create(kBlinkSeconds, 0),
                                                               engine::FadeTo::create(kBlinkSeconds, 255)}))
                                .get());
        }
    }
    setShowCallback([this] { doShow(); });
    // Without an event manager init ends here, so put further setup that doesn't need it above
    // this line.
    if (!g_GameEventMgr) return;
    g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Refresh_ServerList);
    g_GameEventMgr->registerEvent(this, [this] { refreshServerRole(); }, kqGameEvent::Event_Server_Role);
}

void kqServerListWnd::doDestroy() {
    if (!g_GameEventMgr) return;
    // The registered handlers capture a plain this, so both must be gone before the window is;
    // each registerEvent in init needs its partner here.
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Refresh_ServerList);
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Server_Role);
}

void kqServerListWnd::doShow() {
    // Takes the previous content off the screen first, so that no old row can be picked while the
    // new list is on its way.
    cleanupAllServerList();
    if (g_Login) g_Login->reqAreaList();
}

void kqServerListWnd::cleanupAllServerList() {
    for (Row& row : m_rows) setShown(row.root, false);
    setShown(m_lbLastNum, false);
    setShown(m_lbLastName, false);
    setShown(m_lbLastState, false);
}

int kqServerListWnd::serverCount() const {
    const Json* list = serverList();
    return list ? static_cast<int>(list->size()) : 0;
}

// Id 10 gives k = 9 and group 1, id 11 gives k = 10 and group 2. It counts on ids that run 1, 2, 3
// in list order, since refreshCurServers picks its rows by position in the list.
int kqServerListWnd::groupOfServerId(int serverId) {
    const int k = serverId - 1;
    // Rounds down for ids of 0 and less too.
    const int quotient = k >= 0 ? k / kRowsPerGroup : -((-k + kRowsPerGroup - 1) / kRowsPerGroup);
    // Plain division would cut toward zero and put id 0 in group 1. Here k = -1 gives -((1 + 9) /
    // 10) = -1 and so group 0, which has no cell and no rows.
    return quotient + 1;
}

void kqServerListWnd::refresh() {
    // Groups of ten servers; the last group holds the remainder.
    const int n = serverCount();
    // Past this check areaInfo() is known to be an object with at least one server, which the
    // unchecked dereference for DefaultServerID below relies on.
    if (n < 1 || !g_Login) return;
    // 23 servers give r = 3, full = 2 and 3 groups, so the list content is 3 * 70 = 210 high; 20
    // servers give r = 0 and just 2 groups.
    const int r = n % kRowsPerGroup;
    const int full = (n - r) / kRowsPerGroup;
    // A fresh list of group cells.
    m_allServerList_item.clear();
    if (m_groupList) {
        // The old view is a child of m_groupArea, so it has to be taken off there; letting go of
        // the helper alone would leave it under the new list.
        if (engine::ScrollView* old = m_groupList->getTableView()) old->removeFromParentAndCleanup(true);
        m_groupList->clear();
    }
    m_groupList = kqTableViewHelper::create();
    const engine::Size area = m_groupArea ? m_groupArea->getContentSize() : engine::Size(kqServerListItem::kWidth, 400);
    const int groups = full + (r > 0 ? 1 : 0);
    engine::ScrollView* view = m_groupList->createTableView(
        engine::Size(area.width, kqServerListItem::kHeight * static_cast<float>(groups)), area, 1, this);
    if (view && m_groupArea) m_groupArea->addChild(view);
    m_groupList->setMaskPanel(nullptr, nullptr, m_upMark, m_downMark);
    auto cells = kqTableViewHelper::create();
    cells->loadCCBFile(kqServerListItem::kLayout);
    // One cell a group; the last one is titled by the servers it holds.
    for (int g = 1; g <= groups; ++g) {
        // The node just read is held only by a temporary that ends with this statement; create()
        // makes it a child of the item, and that keeps it.
        auto item = kqServerListItem::create(cells->readCCBNode().get(), g);
        if (!item) continue;
        // True only for the partial group: with 23 servers group 3 is past full = 2. When the
        // count divides by ten no group gets here.
        if (g > full) item->setAreaTitle(r);
        m_allServerList_item[g] = item;
        m_groupList->addCell(item.get());
    }
    m_groupList->refreshTabelView();
    // Gives the cells the same touch priority as one of the window's own buttons.
    if (m_btnLastServer) m_groupList->setTouchPriority(m_btnLastServer->getTouchPriority());
    // The last server, else the recommended one, and its group selected.
    setShown(m_lbLastNum, true);
    setShown(m_lbLastName, true);
    setShown(m_lbLastState, true);
    // Null when the last server's id is not in the list, which leads to the recommended one.
    const Json* entry = g_Login->getServerById(g_Login->lastServerId());
    if (entry) {
        if (m_lbLastTitle) m_lbLastTitle->setString(getStringTable(kStrLastServer));
        onSelAllServerList(groupOfServerId(g_Login->lastServerId()));
    } else {
        // With no DefaultServerID the id is -1, which falls in group 0: no cell is selected and no
        // row is shown.
        const int def = intField(*g_Login->areaInfo(), "DefaultServerID", -1);
        entry = g_Login->getServerById(def);
        if (m_lbLastTitle) m_lbLastTitle->setString(getStringTable(kStrRecommended));
        onSelAllServerList(groupOfServerId(def));
    }
    // Its number, name and state in the state's colour; with neither, "no server".
    if (entry) {
        const engine::Color3B color = kqLoginWndKit::serverColor(*entry);
        const std::pair<engine::Label*, std::string> labels[] = {
            {m_lbLastNum, kqLoginWndKit::serverNumber(*entry)},
            {m_lbLastName, kqLoginWndKit::textField(*entry, "ServerName")},
            {m_lbLastState, EServerStateName(intField(*entry, "ServerStatus", 0))},
        };
        for (const auto& [label, text] : labels) {
            if (!label) continue;
            label->setString(text);
            label->setColor(color);
        }
        // Has to follow the setString calls, because the placing measures the finished texts.
        layOutRow(m_lbLastNum, m_lbLastName, m_lbLastState);
    } else {
        if (m_lbLastTitle) m_lbLastTitle->setString(getStringTable(kStrNoServer));
        setShown(m_lbLastNum, false);
        setShown(m_lbLastName, false);
        setShown(m_lbLastState, false);
    }
    // Which servers hold a role of the account comes in its own answer.
    g_Login->reqAreaRoleInfo();
}

// Walks through all cells, so the one selected before is cleared in the same pass.
void kqServerListWnd::onSelAllServerList(int group) {
    for (auto& [g, item] : m_allServerList_item) item->setItemSelected(g == group);
    refreshCurServers(group);
}

void kqServerListWnd::refreshCurServers(int group) {
    for (Row& row : m_rows) setShown(row.root, false);
    const Json* list = serverList();
    const int n = list ? static_cast<int>(list->size()) : 0;
    // Group 3 has offset 20 and covers positions 21 to 30; with 23 servers only the first three
    // rows are filled and the others stay hidden.
    const int offset = (group - 1) * kRowsPerGroup;
    int count = 0;
    for (int i = 1; i <= kRowsPerGroup; ++i) {
        const int p = offset + i;
        if (p < 1 || p > n) continue;
        const Json& entry = (*list)[p - 1];
        Row& row = m_rows[i - 1];
        setShown(row.root, true);
        // The tag is the row's only link to its server: onSelCurServerList and refreshServerRole
        // both read it back.
        if (row.button) row.button->setTag(intField(entry, "ServerID", -1));
        // OnlineStatus 0 wins over ServerStatus; an entry without OnlineStatus counts as online.
        const std::string state = intField(entry, "OnlineStatus", 1) == 0
                                      ? getStringTable(kStrMaintenance)
                                      : EServerStateName(intField(entry, "ServerStatus", 0));
        kqLoginWndKit::showServerLabel(row.num, kqLoginWndKit::serverNumber(entry), entry);
        kqLoginWndKit::showServerLabel(row.name, kqLoginWndKit::textField(entry, "ServerName"), entry);
        kqLoginWndKit::showServerLabel(row.state, state, entry);
        layOutRow(row.num, row.name, row.state);
        // Clears the mark of the group shown before, as refreshServerRole leaves the marks alone
        // until role data has come.
        setShown(row.roleMark, false);
        ++count;
    }
    refreshServerRole();
    if (m_lbGroupTitle) m_lbGroupTitle->setString(rangeTitle(offset + 1, offset + count, "-"));
}

void kqServerListWnd::layOutRow(engine::Label* num, engine::Label* name, engine::Label* state) {
    if (!num || !name) return;
    auto leftEdge = [](engine::Label* l) {
        return l->getPositionX() - l->getAnchorPoint().x * l->getContentSize().width * l->getScaleX();
    };
    auto rightEdge = [&](engine::Label* l) { return leftEdge(l) + l->getContentSize().width * l->getScaleX(); };
    // Undoes the narrowing of an earlier text; otherwise a short name would stay squeezed after a
    // long one.
    name->setScaleX(1);
    const float width = name->getContentSize().width;
    // The name's left end a gap after the number's right end, whatever its anchor.
    name->setPositionX(rightEdge(num) + kLabelGap + name->getAnchorPoint().x * width);
    // A zero width would end up as the divisor below.
    if (!state || width <= 0) return;
    // With the name's left end at 110, its width 200 and the state starting at 250, room is 250 -
    // 10 - 110 = 130. The scale becomes 0.65 and the name ends at 240, one gap before the state.
    const float room = leftEdge(state) - kLabelGap - leftEdge(name);
    if (width > room) {
        name->setScaleX(std::max(room, 0.0f) / width);
        // Narrowing happens around the anchor, so the position is worked out again to keep the
        // left end in place.
        name->setPositionX(rightEdge(num) + kLabelGap + name->getAnchorPoint().x * width * name->getScaleX());
    }
}

void kqServerListWnd::refreshServerRole() {
    if (!g_Login || !g_Login->areaRoleInfo()) return;
    const Json& info = *g_Login->areaRoleInfo();
    const Json* roles = nullptr;
    if (info.is_object()) {
        auto it = info.find("RoleList");
        if (it != info.end() && it->is_array()) roles = &*it;
    }
    for (Row& row : m_rows) {
        // Hidden rows may still carry the tag of another group's server, so they are passed over.
        if (!row.root || !row.root->isVisible() || !row.button) continue;
        const int serverId = row.button->getTag();
        const bool hasRole = roles && std::any_of(roles->begin(), roles->end(), [serverId](const Json& role) {
                                 return role.is_object() && intField(role, "ServerID", -1) == serverId;
                             });
        setShown(row.roleMark, hasRole);
    }
}

void kqServerListWnd::onSelCurServerList(engine::Control* button) {
    if (!button || !g_Login) return;
    // Keeps the window alive to the end of the method, whatever hide() lets go of.
    engine::RefPtr<kqServerListWnd> hold(this);
    g_Login->selectServer(button->getTag());
    hide();
    // Sent last, so that listeners find the new server selected and the list already hidden.
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Select_Server);
}

void kqServerListWnd::onLastServer() {
    if (!g_Login) return;
    engine::RefPtr<kqServerListWnd> hold(this);
    g_Login->selectServer(g_Login->lastServerId());
    hide();
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Select_Server);
}
