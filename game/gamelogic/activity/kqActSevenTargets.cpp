/*
 * Draws targets with a claim button as list lines and sends the claim when a button is pressed.
 * For the three target pages, build stores which list to read and which event reports the claim's
 * answer; that event runs refresh, which first fits the lines to the number of entries, then draws
 * each from its entry and scrolls. A line keeps the kind, target and state it last drew, and onGet
 * judges a press by them. The last page works apart from this: it builds its own list from the
 * level gifts.
 */
#include "game/gamelogic/activity/kqActSevenTargets.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/activity/kqActivityRows.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqActSeven::Json;
using kqNodeKit::child;
using kqNodeKit::setShown;
namespace K = EActivitySevenType;

namespace {

// The total is read anew at each call and is 0 while no game data is held, so a press is tested
// against the present total and not the one last drawn.
double sevenBoughtInTotal() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"VipInfo", "VipBaseInfo"}), "BuyTotalValue") : 0;
}

// The kind's slot in the line's kind nodes, or -1.
int sevenTargetSlot(int kind) {
    // These slots follow the order of the tags array in create: recharge 0, tower 1, campaign
    // stars 2. Changing one order without the other would show the wrong node for a kind.
    switch (kind) {
        case K::Recharge: return 0;
        case K::Pata: return 1;
        case K::WarStar: return 2;
        default: return -1;
    }
}

}  // namespace

// ---- kqActSevExpenseLine -----------------------------------------------------------------------

engine::RefPtr<kqActSevExpenseLine> kqActSevExpenseLine::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActSevExpenseLine>();
    engine::Node* c = kqActivityComm::adopt(*line, layoutNode)->getChildByTag(1);
    line->m_content = c;
    // The line comes back without button, numbers or cells when the content is missing.
    if (!c) return line;
    line->setContentSize(c->getContentSize());
    line->m_spriteGeted = c->getChildByTag(kTagGeted);
    line->m_btnGet = child<engine::ControlButton>(c, kTagGet);
    kqActivityComm::styleListButton(line->m_btnGet);
    // The button belongs to the line, so its callback takes a plain pointer; a counted one would
    // make the two keep each other alive.
    kqNodeKit::onClick(line->m_btnGet, [raw = line.get()] { raw->onGet(); });
    const int tags[] = {kTagRecharge, kTagPata, kTagWarStar};
    for (size_t i = 0; i < 3; ++i) {
        line->m_kindNodes[i] = c->getChildByTag(tags[i]);
        // The number is looked up under its kind's node and not under the content, because the
        // same tag 1 is used in each of the three.
        line->m_numbers[i] = line->m_kindNodes[i]
                                 ? kqRankDigits::replace(line->m_kindNodes[i]->getChildByTag(kTagNumber), kqActSeven::kLineDigitsScale)
                                 : nullptr;
    }
    kqActivityRows::placeCells(c, line->m_cells, kqActSevLevelItem::kLayout,
                               [](engine::Node* node) { return kqActSevExpenseItem::create(node); });
    return line;
}

// Gives null for a kind that has no slot, as lbNumber does.
engine::Node* kqActSevExpenseLine::kindNode(int kind) const {
    const int s = sevenTargetSlot(kind);
    return s < 0 ? nullptr : m_kindNodes[static_cast<size_t>(s)];
}

engine::LabelAtlas* kqActSevExpenseLine::lbNumber(int kind) const {
    const int s = sevenTargetSlot(kind);
    return s < 0 ? nullptr : m_numbers[static_cast<size_t>(s)];
}

kqActSevExpenseItem* kqActSevExpenseLine::cell(int k) const {
    return k >= 1 && k <= 3 ? m_cells[static_cast<size_t>(k - 1)].get() : nullptr;
}

void kqActSevExpenseLine::refresh(const Json* entry, int kind) {
    // Stored before drawing because onGet chooses the request by it.
    m_kind = kind;
    switch (kind) {
        case K::Recharge: refreshRecharge(entry); break;
        case K::Pata: refreshPata(entry); break;
        case K::WarStar: refreshWarStar(entry); break;
        default: break;
    }
    // Runs for every kind passed in, so a kept line that changes kind loses its old node, and a
    // kind outside the three leaves all of them hidden.
    for (int k : {K::Recharge, K::Pata, K::WarStar}) setShown(kindNode(k), k == kind);
}

bool kqActSevExpenseLine::drawCommon(const Json* entry, const char* targetKey, int kind) {
    m_hasEntry = entry && entry->is_object();
    // Clearing m_hasEntry also stops onGet, so a line without an entry can't send the target it
    // drew earlier.
    if (!m_hasEntry) {
        setVisible(false);
        return false;
    }
    // Undoes the hiding above when a kept line gets an entry again.
    setVisible(true);
    const Json& awards = kqRecord::at(*entry, "AwardItemList");
    for (int k = 1; k <= 3; ++k)
        if (kqActSevExpenseItem* c = cell(k)) c->refresh(kqActSeven::entryAt(awards, k));
    // Starts from the unclaimed look; the caller then sets stamp and button by its own rule.
    setShown(m_spriteGeted, false);
    setShown(m_btnGet, true);
    // The same number is drawn on the line and later sent as the claim's argument, so targetKey
    // must name the field that the request of this kind expects.
    m_target = kqRecord::intNumber(*entry, targetKey);
    // A missing State becomes -1, which is neither 0 (can be claimed) nor 1 (claimed). A tower or
    // star line is then grey and sends nothing, while a recharge line is judged by the total
    // alone.
    m_state = kqRecord::hasNumber(*entry, "State") ? kqRecord::intNumber(*entry, "State") : -1;
    kqRankDigits::show(lbNumber(kind), m_target);
    return true;
}

void kqActSevExpenseLine::refreshRecharge(const Json* entry) {
    if (!drawCommon(entry, "Diamond", K::Recharge)) return;
    const bool claimed = m_state == 1;
    setShown(m_spriteGeted, claimed);
    setShown(m_btnGet, !claimed);
    // The state tells only whether the target is claimed; whether it is reached comes from the
    // total. With a target of 500, a total of 300 greys the button and exactly 500 does not.
    kqNodeKit::setGray(m_btnGet, !claimed && sevenBoughtInTotal() < m_target);
}

void kqActSevExpenseLine::refreshPata(const Json* entry) {
    if (!drawCommon(entry, "Level", K::Pata)) return;
    setShown(m_spriteGeted, m_state == 1);
    setShown(m_btnGet, m_state != 1);
    // Only state 0 leaves a usable button: at 1 it is hidden behind the stamp, and other values,
    // -1 among them, turn it grey.
    kqNodeKit::setGray(m_btnGet, m_state != 0 && m_state != 1);
}

void kqActSevExpenseLine::refreshWarStar(const Json* entry) {
    if (!drawCommon(entry, "Star", K::WarStar)) return;
    setShown(m_spriteGeted, m_state == 1);
    setShown(m_btnGet, m_state != 1);
    // The same rule as for the tower; the tests in onGet must stay in step with both.
    kqNodeKit::setGray(m_btnGet, m_state != 0 && m_state != 1);
}

// Repeats the tests that colour the button, so pressing a grey one sends nothing. The line's state
// is not changed here; the look changes when the answer's event makes the page refresh.
void kqActSevExpenseLine::onGet() {
    if (!m_hasEntry) return;
    switch (m_kind) {
        case K::Recharge:
            if (m_state != 1 && sevenBoughtInTotal() >= m_target) kqNetMsgActivity::OpenServRechargeAward_Req(m_target);
            break;
        case K::Pata:
            if (m_state == 0) kqNetMsgActivity::OpenServPataAward_Req(m_target);
            break;
        case K::WarStar:
            if (m_state == 0) kqNetMsgActivity::OpenServStarAward_Req(m_target);
            break;
        default: break;
    }
}

// ---- the target pages --------------------------------------------------------------------------

void kqActSevenTargetPage::build(engine::Node* layer, engine::ControlButton* priorityButton, int kind, const char* part,
                                 const char* listKey, const char* event) {
    m_kind = kind;
    // These three members keep the pointers and not copies, so the texts must outlive the page, as
    // string literals do.
    m_part = part;
    m_listKey = listKey;
    m_event = event;
    m_btnPriority = priorityButton;
    if (layer) {
        m_listArea = layer->getChildByTag(kTagList);
        // Stays null for the other kinds, and confirmCreateView uses that to skip the total.
        if (kind == K::Recharge) m_lbTotal = child<engine::Label>(layer, kTagTotal);
        kqActivityComm::strokeAll({child<engine::Label>(layer, kTagText1), child<engine::Label>(layer, kTagText2), m_lbTotal});
    }
    // free unregisters by m_event, so it must stay the event registered here.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, event);
}

const Json& kqActSevenTargetPage::entries() const { return kqActSeven::list(m_part, m_listKey); }

void kqActSevenTargetPage::confirmCreateView() {
    if (m_lbTotal) m_lbTotal->setString(kqActivityComm::whole(sevenBoughtInTotal()));
    m_list.rebuild(m_listArea, static_cast<size_t>(kqActSeven::countOf(entries())), kqActSevExpenseLine::kLayout,
                   [](engine::Node* node) { return kqActSevExpenseLine::create(node); }, kqActivityComm::priorityOf(m_btnPriority),
                   kqActSeven::kLineHeight);
}

void kqActSevenTargetPage::refreshItems() {
    const Json& list = entries();
    const auto& lines = m_list.lines();
    for (size_t i = 0; i < lines.size(); ++i) lines[i]->refresh(kqActSeven::entryAt(list, static_cast<int>(i) + 1), m_kind);
    // Comes after the lines are made, since it needs the view and their number. With the first
    // four of seven targets claimed, the place passed is 5.
    kqUtil::setTableViewOffset(m_list.view(), 1, kTableViewFillTopDown, kqActSeven::kScrollFirstPlace,
                               static_cast<int>(lines.size()), kqActSeven::kLineHeight, kqActSeven::firstNotClaimed(list));
}

void kqActSevenTargetPage::refresh() {
    // Holds the page for the length of the call, so that it can't be destroyed while its list is
    // being rebuilt.
    engine::RefPtr<kqActSevenTargetPage> hold(this);
    confirmCreateView();
    refreshItems();
}

void kqActSevenTargetPage::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, m_event);
}

engine::RefPtr<kqActSevenWnd_Recharge> kqActSevenWnd_Recharge::create(engine::Node* layer, engine::ControlButton* button) {
    auto page = engine::make<kqActSevenWnd_Recharge>();
    // These arguments belong together: the kind picks the entry's field and the request, the two
    // names pick the list, and the event is the answer to that request.
    page->build(layer, button, K::Recharge, "OSRechargeInfo", "OSRechargeList", kqGameEvent::Event_OpenServRechargeAward_Ack);
    return page;
}

engine::RefPtr<kqActSevenWnd_Pata> kqActSevenWnd_Pata::create(engine::Node* layer, engine::ControlButton* button) {
    auto page = engine::make<kqActSevenWnd_Pata>();
    page->build(layer, button, K::Pata, "OSPataAwardInfo", "OSPataAwardList", kqGameEvent::Event_OpenServPataAward_Ack);
    return page;
}

engine::RefPtr<kqActSevenWnd_WarStar> kqActSevenWnd_WarStar::create(engine::Node* layer, engine::ControlButton* button) {
    auto page = engine::make<kqActSevenWnd_WarStar>();
    page->build(layer, button, K::WarStar, "OSStarAwardInfo", "OSStarAwardList", kqGameEvent::Event_OpenServStarAward_Ack);
    return page;
}

// ---- kqActSevenWnd_Expense ---------------------------------------------------------------------

engine::RefPtr<kqActSevenWnd_Expense> kqActSevenWnd_Expense::create(engine::Node* layer, engine::ControlButton* button) {
    auto page = engine::make<kqActSevenWnd_Expense>();
    page->m_btnPriority = button;
    if (layer) {
        page->m_listArea = layer->getChildByTag(kTagList);
        kqActivityComm::strokeAll({child<engine::Label>(layer, kTagText)});
    }
    kqActSevenWnd_Expense* raw = page.get();
    // Uses the same answer event as the recharge page; each registers under its own pointer, so
    // freeing one page leaves the other registered.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(raw, [raw] { raw->refresh(); }, kqGameEvent::Event_OpenServRechargeAward_Ack);
    return page;
}

void kqActSevenWnd_Expense::refresh() {
    engine::RefPtr<kqActSevenWnd_Expense> hold(this);
    const Json& gifts = g_GameData ? kqRecord::at(*g_GameData, {"LevelPrizeInfo", "LevelPrizeList"}) : kqRecord::none();
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(true);
    // Unlike the fight-power page, this one keeps no lines between refreshes, so they are cleaned
    // up and released before the old view goes.
    m_lines.clear();
    if (m_tableView) {
        if (m_helper) m_helper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }
    // Tested only after the old list is gone, so the page holds no stale lines when it has no list
    // area.
    if (!m_listArea) return;
    const int n = kqActSeven::countOf(gifts);
    const engine::Size size = m_listArea->getContentSize();
    m_helper = kqTableViewHelper::create();
    m_tableView = m_helper->createTableView({size.width, kqActSeven::kLineHeight * static_cast<float>(n)}, size, 1);
    if (!m_tableView) return;
    m_tableView->setPosition({0, 0});
    m_listArea->addChild(m_tableView);
    // A second helper reads the layout nodes, apart from m_helper, which holds the cells; it is
    // needed only during this call.
    engine::RefPtr<kqTableViewHelper> factory = kqTableViewHelper::create();
    const bool loaded = factory->loadLayoutFile(kqActSevExpenseLine::kLayout);
    for (int i = 1; i <= n && loaded; ++i) {
        engine::RefPtr<engine::Node> node = factory->readLayoutNode();
        engine::RefPtr<kqActSevExpenseLine> line = node ? kqActSevExpenseLine::create(node.get()) : nullptr;
        if (!line) break;
        // No target kind: the line shows no target.
        line->refresh(kqActSeven::entryAt(gifts, i), 0);
        m_lines.push_back(line);
        m_helper->addCell(line.get());
    }
    m_helper->refreshTabelView();
    if (auto p = kqActivityComm::priorityOf(m_btnPriority)) m_helper->setTouchPriority(*p);
    // firstNotClaimed can't be used because these entries keep their mark in ObtainState and not
    // in State. Marks 1, 1, 0 give place 3.
    int k = 1;
    while (const Json* e = kqActSeven::entryAt(gifts, k)) {
        if (kqRecord::intNumber(*e, "ObtainState") != 1) break;
        ++k;
    }
    kqUtil::setTableViewOffset(m_tableView, 1, kTableViewFillTopDown, kqActSeven::kScrollFirstPlace, static_cast<int>(m_lines.size()),
                               kqActSeven::kLineHeight, k);
}

void kqActSevenWnd_Expense::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OpenServRechargeAward_Ack);
    m_lines.clear();
    m_helper = nullptr;
}
