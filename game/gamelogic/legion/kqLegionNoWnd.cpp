/*
 * Runs the join, create and search panels of one tab window, each working on its own layer of the
 * layout. Taps send requests through kqNetMsgLegion; when the matching event fires, the join and
 * search panels read the result from the legion handler and redraw their rows. Showing the window
 * requests page 1 and selects the join tab, and a tab is filled by its first selection. The panels
 * register events with a bare pointer to themselves, so doDestroy has to free them before they go.
 */
#include "game/gamelogic/legion/kqLegionNoWnd.hpp"

#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionHeadIconWnd.hpp"
#include "game/gamelogic/legion/kqLegionListItem.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/login/kqNameUtil.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrNamePlaceholder = 400556, kStrLevelBefore = 400193, kStrLevelAfter = 400405,
              kStrCreateLevelAfter = 500196, kStrBadName = 500198, kStrNoEmblem = 500199, kStrFirstNotice = 400558;
constexpr const char* kFieldBackground = "image/common/button_transparent.png";
// refresh in the create tab finds the running pulse by this tag in order to stop it, so no other
// action on the add button may use it.
constexpr int kAddPulseTag = 0x1ea;

kqLegionHandler* noLegionHandler() { return g_Self ? g_Self->kLegionHandler.get() : nullptr; }

// Anything but an array counts as no rows; size() alone would give 1 for a plain number or string.
size_t rowsOf(const Json& list) { return list.is_array() ? list.size() : 0; }

// Gives 0 when the configuration table is not there.
double createPrice() {
    const Json* base = kqTables::json<kqLegionBaseCfg>();
    return base ? kqRecord::number(*base, "createprice", 0) : 0;
}

// A null window or one of another kind gives 0, as the cast then yields null.
int touchPriorityOf(kqBaseWnd* wnd) {
    auto* no = dynamic_cast<kqLegionNoWnd*>(wnd);
    return no ? no->listPriority() : 0;
}

// A fresh vertical list on `layer` as large as it, `rows` rows of 110 high.
engine::ScrollView* makeList(kqTableViewHelper& helper, engine::Node* layer, size_t rows) {
    // The view is as large as the layer, while its content grows with the rows: 5 rows make it 5 *
    // 110 = 550 high. The view is also given the helper, which both callers keep in a member
    // beside it.
    const engine::Size area = layer->getContentSize();
    engine::ScrollView* view = helper.createTableView(
        {area.width, kqLegionNo_Join::kRowHeight * static_cast<float>(rows)}, area, 1, &helper);
    if (!view) return nullptr;
    view->setPosition({0, 0});
    layer->addChild(view);
    return view;
}

// The factory must have loaded the row layout already. Each call reads a node from it for one row,
// and a row that cannot be built comes back as null.
engine::RefPtr<kqLegionListItem> makeRow(kqTableViewHelper& factory) {
    auto row = engine::make<kqLegionListItem>();
    if (!row->create(factory.readLayoutNode().get())) return nullptr;
    return row;
}

}  // namespace

// The field is added to its place and also returned for the panel to keep. It is null when the
// layout has no such place or the box cannot be made, so callers test it before reading the text.
engine::RefPtr<engine::EditBox> kqLegionNoField::create(engine::Node* place) {
    if (!place) return nullptr;
    auto box = kqUtil::createEditBox(place, getStringTable(kStrNamePlaceholder), kMaxChars, kFieldBackground, 22,
                                     FONT_COLOR_WHITE);
    if (!box) return nullptr;
    box->setText("");
    place->addChild(box.get());
    return box;
}

// ---- join ------------------------------------------------------------------------------------

void kqLegionNo_Join::init(engine::Node* layer, kqBaseWnd* wnd) {
    m_wnd = wnd;
    m_layer = layer;
    // Without its layer the panel stays unbound and registers no event; the null checks in the
    // other methods cover that state.
    if (!layer) return;
    m_list = layer->getChildByTag(kTagList);
    m_barNode = layer->getChildByTag(kTagScrollBar);
    m_btnQuickJoin = child<engine::ControlButton>(layer, kTagQuickJoin);
    m_btnNext = child<engine::ControlButton>(layer, kTagNext);
    m_btnPre = child<engine::ControlButton>(layer, kTagPre);
    m_page = child<engine::Label>(layer, kTagPage);
    m_cooldown = child<engine::Label>(layer, kTagCooldown);
    onClick(m_btnQuickJoin, [this] { onQuickJoin(); });
    onClick(m_btnNext, [this] { onNext(); });
    onClick(m_btnPre, [this] { onPre(); });
    // The callback holds a bare this and no reference, so free must unregister it while the panel
    // still exists.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LegionList_Ack);
}

void kqLegionNo_Join::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionList_Ack);
}

engine::ScrollView* kqLegionNo_Join::tableView() const { return m_tableView.get(); }

const Json& kqLegionNo_Join::getLegionList() const {
    // The result is returned by reference, so the empty fallback has to be static to outlive the
    // call.
    static const Json none = Json::array();
    kqLegionHandler* h = noLegionHandler();
    if (!h) return none;
    const Json& list = h->getCurPageLegionList();
    return list.is_array() ? list : none;
}

void kqLegionNo_Join::refresh() {
    kqLegionHandler* h = noLegionHandler();
    setText(m_page, std::to_string(h ? h->pageCount() : 1) + "/" + std::to_string(h ? h->pageCountMax() : 1));
    // Brings the cool-down text up to date at once instead of waiting for the next frame.
    onFrame();
    refreshReslut();
}

void kqLegionNo_Join::refreshReslut() {
    const Json& list = getLegionList();
    confirmCreateView(list);
    refreshItems(list);
}

// The view is rebuilt only when the number of rows changes. Going from a page of 10 to another
// page of 10 keeps the rows, and refreshItems just refills them; going on to a page of 4 throws
// them away and makes 4 new ones.
void kqLegionNo_Join::confirmCreateView(const Json& list) {
    const size_t count = rowsOf(list);
    if (m_tableView && m_items.size() == count) return;
    if (!m_list) return;
    // The rows leave the old view before it is cleaned up, and the scroll bar, which was made for
    // that view, goes with it.
    for (auto& item : m_items)
        if (item->getParent()) item->removeFromParentAndCleanup(false);
    m_items.clear();
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_tableView = nullptr;
    if (m_scrollBar) m_scrollBar->removeFromParentAndCleanup(true);
    m_scrollBar = nullptr;
    m_helper = kqTableViewHelper::create();
    m_tableView = makeList(*m_helper, m_list, count);
    auto factory = kqTableViewHelper::create();
    if (!m_tableView || !factory->loadLayoutFile(kqLegionListItem::kLayout)) return;
    for (size_t i = 0; i < count; ++i) {
        engine::RefPtr<kqLegionListItem> row = makeRow(*factory);
        // The list stays short when a row fails. As m_items.size() then differs from the count,
        // the next refresh builds everything again.
        if (!row) break;
        m_items.push_back(row);
        row->refresh(list[i]);
        m_helper->addCell(row.get());
    }
    m_helper->refreshTabelView();
    if (m_barNode) m_scrollBar = ui::createScrollBarView(m_tableView.get(), m_barNode, kBarLength);
    // Set on every rebuild because the helper is new each time.
    m_helper->setTouchPriority(touchPriorityOf(m_wnd));
}

void kqLegionNo_Join::refreshItems(const Json& list) {
    // Both bounds matter: there can be fewer rows than records after a failed build, and indexing
    // a const JSON array past its end is undefined.
    for (size_t i = 0; i < m_items.size() && i < rowsOf(list); ++i) m_items[i]->refresh(list[i]);
}

// Runs on each frame update of the window and from refresh. The bar is null until a list has been
// built, and an elapsed cool-down clears the text.
void kqLegionNo_Join::onFrame() {
    if (m_scrollBar) m_scrollBar->update();
    const double left = kqLegionNoRules::quitCooldownLeft();
    setText(m_cooldown, left > 0 ? getStringTable(kStrCooldown) + kqUtil::SprintfHHMMSS(left) : std::string());
}

void kqLegionNo_Join::onNext() {
    kqLegionHandler* h = noLegionHandler();
    if (!h) return;
    // Pages count from 1. On page 3 of 3 this gives 4, which is past the last page, so nothing is
    // sent; otherwise the list and page label are redrawn when the list event fires.
    const int page = h->pageCount() + 1;
    if (page > h->pageCountMax()) return;
    kqNetMsgLegion::LegionList_Req(page);
}

void kqLegionNo_Join::onPre() {
    kqLegionHandler* h = noLegionHandler();
    if (!h) return;
    // On the first page this gives 0, and no request goes out.
    const int page = h->pageCount() - 1;
    if (page < 1) return;
    kqNetMsgLegion::LegionList_Req(page);
}

void kqLegionNo_Join::onQuickJoin() {
    if (kqLegionNoRules::coolingDown()) return;
    kqNetMsgLegion::LegionJoinQuick_Req();
}

// ---- create ----------------------------------------------------------------------------------

void kqLegionNo_Create::init(engine::Node* layer) {
    if (!layer) return;
    m_btnFrame = child<engine::ControlButton>(layer, kTagFrame);
    m_icon = child<engine::Sprite>(layer, kTagIcon);
    if (m_icon && MASK_NOMRML_TEX) m_icon->setMaskTexture(MASK_NOMRML_TEX);
    // The add mark stands in the emblem's frame as its face: both choose the emblem.
    m_btnAdd = child<engine::ControlButton>(m_btnFrame, kTagAdd);
    m_price = child<engine::Label>(layer, kTagPrice);
    m_level = child<engine::Label>(layer, kTagLevel);
    m_btnCreate = child<engine::ControlButton>(layer, kTagCreate);
    m_name = kqLegionNoField::create(layer->getChildByTag(kTagName));
    onClick(m_btnFrame, [this] { onAddHeadIcon(); });
    onClick(m_btnAdd, [this] { onAddHeadIcon(); });
    onClick(m_btnCreate, [this] { onCreate(); });
}

void kqLegionNo_Create::refresh() {
    // -1 marks a price not read yet, so that a real price of 0 is kept as well. The label uses
    // this rounded copy, while onCreate reads the table again.
    if (m_cfgCost < 0) m_cfgCost = static_cast<int>(std::lround(createPrice()));
    setText(m_price, std::to_string(m_cfgCost));
    setText(m_level, getStringTable(kStrLevelBefore) + std::to_string(OPEN_CREATELEGION_LEVEL) + getStringTable(kStrLevelAfter));
    // Stopped before either branch: a chosen emblem needs no pulse, and repeated refreshes would
    // otherwise start a second one on top of the first.
    if (m_btnAdd) m_btnAdd->stopActionByTag(kAddPulseTag);
    const std::string path = m_selHeadId > 0 ? looks::emblemPath(Json(m_selHeadId)) : std::string();
    if (m_selHeadId > 0) {
        setShown(m_btnAdd, false);
        // Without a picture path the sprite keeps the texture it has, yet it is still shown.
        if (m_icon && !path.empty()) m_icon->setTexture(path);
        setShown(m_icon, true);
        return;
    }
    setShown(m_icon, false);
    if (!m_btnAdd) return;
    setShown(m_btnAdd, true);
    // One round takes 1.8 seconds: 1.0 up to full opacity (255), then 0.8 down to about half
    // (128).
    auto pulse = engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(0.8f, 128)}));
    pulse->setTag(kAddPulseTag);
    m_btnAdd->runAction(pulse.get());
}

void kqLegionNo_Create::setHeadId(int emblemId) {
    // An id of 0 or less counts as no emblem, and the refresh then brings back the pulsing add
    // mark.
    m_selHeadId = emblemId;
    refresh();
}

// The checks run in the order level, diamonds, name, emblem. The first one that fails gives its
// own message and ends the attempt with nothing sent, so a player short of diamonds is not told
// about a bad name yet.
void kqLegionNo_Create::onCreate() {
    if (!g_Self) return;
    if (g_Self->getLevel() < OPEN_CREATELEGION_LEVEL) {
        showToast(getStringTable(kStrLevelBefore) + std::to_string(OPEN_CREATELEGION_LEVEL) +
                  getStringTable(kStrCreateLevelAfter));
        return;
    }
    // Without game data the balance counts as 0, which leads to the buy tip for any price above 0.
    const double diamonds =
        g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
    // Only a price above the balance is refused: with 100 diamonds a price of 100 passes and 101
    // does not.
    if (createPrice() > diamonds) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    const std::string name = m_name ? m_name->getText() : std::string();
    if (g_NameUtil && !g_NameUtil->isValidText(name)) {
        showToast(getStringTable(kStrBadName));
        if (m_name) m_name->setText("");
        return;
    }
    if (m_selHeadId <= 0) {
        showToast(getStringTable(kStrNoEmblem));
        return;
    }
    kqNetMsgLegion::LegionCreate_Req(m_selHeadId, name, getStringTable(kStrFirstNotice));
}

void kqLegionNo_Create::onAddHeadIcon() {
    // The picker hands the tapped emblem to the no-legion window, when it is still there.
    onWndStack([](kqWndStack& stack) {
        kqWnd::showLegionHeadIconWnd(stack, [](int id) {
            if (auto* wnd = kqWndStack::runningWnd<kqLegionNoWnd>(kqWnd::LegionNo)) wnd->setHeadId(id);
        });
    });
}

// ---- search ----------------------------------------------------------------------------------

void kqLegionNo_Search::init(engine::Node* layer, kqBaseWnd* wnd) {
    m_wnd = wnd;
    if (!layer) return;
    m_result = layer->getChildByTag(kTagResult);
    m_btnSearch = child<engine::ControlButton>(layer, kTagSearch);
    m_name = kqLegionNoField::create(layer->getChildByTag(kTagName));
    onClick(m_btnSearch, [this] { doSearch(); });
    // As in the join tab, the callback holds a bare this, which free has to unregister.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { refreshSearch(); }, kqGameEvent::Event_LegionListSearch_Ack);
}

void kqLegionNo_Search::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionListSearch_Ack);
}

engine::ScrollView* kqLegionNo_Search::tableView() const { return m_tableView.get(); }

void kqLegionNo_Search::doSearch() {
    std::string text = m_name ? m_name->getText() : std::string();
    const auto first = text.find_first_not_of(" \t\r\n");
    // Trims blanks at both ends and keeps those inside: for " ab c " first is 1 and the last
    // letter is at 4, so 4 characters, "ab c", remain. Text of blanks alone has no first letter
    // and becomes empty, since substr from npos would throw.
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    kqNetMsgLegion::LegionBaseInfo_Req(text);
}

// Runs on the search event and whenever the tab is refreshed. Unlike the join list it makes a new
// view every time, so an empty result also clears the rows shown before.
void kqLegionNo_Search::refreshSearch() {
    if (!m_result) return;
    static const Json none = Json::array();
    kqLegionHandler* h = noLegionHandler();
    const Json& found = h && h->searchLegionData().is_array() ? h->searchLegionData() : none;
    // The rows are used again below, so they must leave the old view first, and without cleanup;
    // only the view itself is cleaned up.
    for (auto& item : m_items)
        if (item->getParent()) item->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_helper = kqTableViewHelper::create();
    m_tableView = makeList(*m_helper, m_result, found.size());
    if (!m_tableView) return;
    auto factory = kqTableViewHelper::create();
    // The row layout is loaded only when rows are missing. Once one row exists, a later result
    // with one legion needs no load.
    if (m_items.size() < found.size() && !factory->loadLayoutFile(kqLegionListItem::kLayout)) return;
    // Rows made before are used again; only the missing ones are read.
    while (m_items.size() < found.size()) {
        engine::RefPtr<kqLegionListItem> row = makeRow(*factory);
        if (!row) return;
        m_items.push_back(row);
    }
    // Only the first found.size() rows enter the view. After 3 results and then 1, the other two
    // rows stay detached in m_items until a longer result needs them.
    for (size_t i = 0; i < found.size(); ++i) {
        m_items[i]->refresh(found[i]);
        m_helper->addCell(m_items[i].get());
    }
    m_helper->refreshTabelView();
    m_helper->setTouchPriority(touchPriorityOf(m_wnd));
}

// ---- the window ------------------------------------------------------------------------------

engine::RefPtr<kqLegionNoWnd> kqLegionNoWnd::create() {
    auto wnd = engine::make<kqLegionNoWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// This covers only events registered under the window's own pointer; the panels register under
// theirs and depend on doDestroy.
kqLegionNoWnd::~kqLegionNoWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqLegionNoWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    // Tab 0 takes button 11 and layer 21, tab 2 takes 13 and 23. The tab numbers used elsewhere
    // start at 1, hence the - 1 on each index below.
    for (int tab = 0; tab < 3; ++tab) {
        buttons.push_back(child<engine::ControlButton>(root, kTagTabButton + tab));
        layers.push_back(root->getChildByTag(kTagTabLayer + tab));
    }
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    m_join = engine::make<kqLegionNo_Join>();
    m_join->init(layers[ELegionTabNo::LegionJoin - 1], this);
    m_create = engine::make<kqLegionNo_Create>();
    m_create->init(layers[ELegionTabNo::LegionCreate - 1]);
    m_search = engine::make<kqLegionNo_Search>();
    m_search->init(layers[ELegionTabNo::LegionSearch - 1], this);
    // Every tab is due its first fill. The flags and panels are ready before initTab, so any
    // selection from there on finds them.
    m_refreshTag = {true, true, true};
    initTab(buttons, layers);
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqLegionNoWnd> hold(this);
        hide();
    });
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond});
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    setShowCallback([this] { onShowCallback(); });
    setHideCallback([] {});
    useBackground(false, false);
    // A bare this again; doDestroy unregisters it.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionCreate_Ack);
    return true;
}

engine::ControlButton* kqLegionNoWnd::tabButton(int tab) const {
    // Tabs count from 1, so tab 1 is entry 0; 0 or a number past the last tab gives null.
    return tab >= 1 && tab <= static_cast<int>(m_tabButtons.size()) ? m_tabButtons[tab - 1].get() : nullptr;
}

int kqLegionNoWnd::listPriority() const { return m_btnClose ? m_btnClose->getTouchPriority() : 0; }

// The request goes out first, but its answer comes later: the tab shows what the handler holds now
// and is redrawn by the list event.
void kqLegionNoWnd::onShowCallback() {
    kqNetMsgLegion::LegionList_Req(1);
    selectTab(ELegionTabNo::LegionJoin);
}

void kqLegionNoWnd::refreshTab(int tab) {
    switch (tab) {
        case ELegionTabNo::LegionJoin:
            if (m_join) m_join->refresh();
            break;
        case ELegionTabNo::LegionCreate:
            if (m_create) m_create->refresh();
            break;
        case ELegionTabNo::LegionSearch:
            if (m_search) m_search->refresh();
            break;
        default:
            break;
    }
}

void kqLegionNoWnd::refresh() { refreshTab(currTab()); }

// Fills a tab on its first selection only, as nothing sets a flag back to true after init. Later
// changes reach the tabs through their events, setHeadId or an outright refresh.
void kqLegionNoWnd::doSelectTab() {
    const int tab = currTab();
    if (tab < 1 || tab > 3 || !m_refreshTag[tab - 1]) return;
    m_refreshTag[tab - 1] = false;
    refreshTab(tab);
}

void kqLegionNoWnd::setHeadId(int emblemId) {
    if (m_create) m_create->setHeadId(emblemId);
}

// Goes to the join panel whichever tab is selected, so its cool-down keeps counting in the
// background.
void kqLegionNoWnd::onFrameUpdate(double) {
    if (m_join) m_join->onFrame();
}

void kqLegionNoWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        // The bar's node was added as a child of this window, so it is taken out before the panel
        // reference is dropped.
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (m_join) m_join->free();
    if (m_create) m_create->free();
    if (m_search) m_search->free();
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionCreate_Ack);
}

namespace kqWnd {

void registerLegionNoWnds(kqWndTable& table) {
    table.add({{LegionNo, "kqLegionNoWnd", kqMadeBy<kqLegionNoWnd>, {.update = 31}}});
}

void showLegionNoJoinWnd(kqWndStack& stack) {
    // Keeps the stack's holder alive while the window opens and refreshes.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionNoWnd>(LegionNo)) {
        engine::RefPtr<kqLegionNoWnd> keep(wnd);
        // A kept window has used up its first-fill flags, so without this call reopening it would
        // not redraw the tab right away.
        keep->refresh();
    }
}

}  // namespace kqWnd

void kqWndStack::showLegionNoJoinWnd() { kqWnd::showLegionNoJoinWnd(*this); }
