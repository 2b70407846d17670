/*
 * Runs the ranking window: four tabs over one podium, one player list and a separate legion panel.
 * refresh(kind) either sends the request for a ranking or, while the last answer is recent enough,
 * calls that ranking's ack handler directly. The ack handlers are otherwise called by game events;
 * these carry no data here, so the handlers and the cells read the answer from
 * g_Self->kRankHandler. Each ranking handler stamps the time, moves the marker, fills its part and
 * switches between the player view and the legion view. init registers the events and doDestroy
 * has to take them back.
 */
#include "game/gamelogic/arena/kqRankListWnd.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqRankOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using namespace ERankListType;

namespace {

// Null before there is an own role or while it has no rank handler; callers then leave the display
// as it is.
const kqRankHandler* rankListHandler() { return g_Self ? g_Self->kRankHandler.get() : nullptr; }

// The tab of a kind: 0 arena, 1 fight power, 2 legion, 3 hero; -1 for none.
int rankTabOf(int kind) {
    switch (kind) {
        case ERankListType_ArenaPresent: return 0;
        case ERankListType_FightValue: return 1;
        case ERankListType_Activity: return 2;
        case ERankListType_HeroRank: return 3;
        // With -1 no tab matches: refresh leaves all the tabs enabled and moveMarker does not
        // touch the marker.
        default: return -1;
    }
}

void rankPulseMask(engine::Node* mask) {
    if (!mask || mask->getChildren().empty()) return;
    engine::Node* sprite = nullptr;
    // The fade runs on the first sprite among the mask's children, not on the mask node itself; a
    // mask without a sprite simply stays still.
    for (const auto& c : mask->getChildren())
        if (dynamic_cast<engine::Sprite*>(c.get())) {
            sprite = c.get();
            break;
        }
    if (!sprite) return;
    // One round fades to opacity 200 and then to 20, so it lasts twice kMaskFadeSeconds, and it
    // repeats until the sprite goes.
    sprite->runAction(engine::RepeatForever::create(
                          engine::Sequence::create({engine::FadeTo::create(kqRankListWnd::kMaskFadeSeconds, 200),
                                                    engine::FadeTo::create(kqRankListWnd::kMaskFadeSeconds, 20)}))
                          .get());
}

}  // namespace

// ---- the list --------------------------------------------------------------------------------------

void kqRankList::create(engine::Node* listArea, engine::Node* upMask, engine::Node* downMask, engine::ControlButton* close,
                        engine::Vec2 listPoint) {
    // Only stores the nodes; the list itself is made by the first refresh, when the number of rows
    // is known. All but the point are plain pointers into the window's layout.
    m_listArea = listArea;
    m_upMask = upMask;
    m_downMask = downMask;
    m_close = close;
    m_listPoint = listPoint;
}

void kqRankList::confirmCreateView(size_t rows) {
    // With the same number of rows the cells are kept and merely refilled. The view is tested as
    // well, so a build that ended without one is tried again.
    if (m_listView && m_items.size() == rows) return;
    if (m_list) m_list->clear();
    // The old cells are detached from their parents before the references to them are dropped, and
    // before the view that held them is removed.
    for (const auto& item : m_items)
        if (item->getParent()) item->removeFromParentAndCleanup(true);
    m_items.clear();
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    m_listView = nullptr;
    if (!m_listArea) return;
    const engine::Size area = m_listArea->getContentSize();
    m_list = kqTableViewHelper::create();
    m_listView = m_list->createTableView(area, area, 1, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    m_listArea->addChild(m_listView);
    // The pulsing masks at the top and bottom edge are handed to each new list, since a rebuild
    // makes a new helper that knows nothing of them.
    m_list->setMaskPanel(nullptr, nullptr, m_upMask, m_downMask);
    auto cells = kqTableViewHelper::create();
    if (cells->loadLayoutFile(kqRankItem::kLayout)) {
        for (size_t k = 0; k < rows; ++k) {
            engine::RefPtr<kqRankItem> item = kqRankItem::create(cells->readLayoutNode().get(), m_listPoint);
            // A cell that could not be made is left out, so m_items may be shorter than asked; the
            // fill below checks its size for that reason.
            if (!item) continue;
            m_list->addCell(item.get());
            m_items.push_back(item);
        }
    }
    m_list->refreshTabelView();
    if (m_close) m_list->setTouchPriority(m_close->getTouchPriority());
}

namespace {

// Rows after the own line: the entries from place 4, in list order, while rows remain.
template <class Fill>
void rankFillPlaces(const kqRankHandler::List& answer, const std::vector<engine::RefPtr<kqRankItem>>& items, size_t first,
                Fill fill) {
    // Places are chosen by rank, not by position in the list. With ranks 1 to 5 and first = 1,
    // ranks 1 to 3 are skipped, rank 4 goes to items[1] and rank 5 to items[2], while items[0]
    // stays the own line.
    size_t next = first;
    for (const kqRankHandler::Entry& e : answer.entries) {
        if (e.rank <= 3) continue;
        if (next >= items.size()) break;
        fill(*items[next++], e);
    }
}

size_t rankRowsFor(size_t entries, size_t ownLines) {
    // The podium's three places need no row: 50 entries and an own line give 50 + 1 - 3 = 48 rows,
    // the own line and places 4 to 50. The comparison comes before the subtraction because size_t
    // would wrap below zero. With 2 entries and an own line the result would be 0, so the minimum
    // of 1 keeps a row for the own line.
    return std::max<size_t>(entries + ownLines > 3 ? entries + ownLines - 3 : 0, 1);
}

}  // namespace

void kqRankList::refreshArena() {
    const kqRankHandler* ranks = rankListHandler();
    if (!ranks) return;
    const kqRankHandler::List& answer = ranks->arenaList();
    confirmCreateView(rankRowsFor(answer.entries.size(), 1));
    // No rows exist when the list area or the row layout is missing; row 0 must not be touched
    // then.
    if (m_items.empty()) return;
    m_items[0]->refreshSelfArenaInfo(answer);
    // The whole answer goes along with the entry, as the row's fill takes both. Filling starts at
    // 1 because row 0 is the own line.
    rankFillPlaces(answer, m_items, 1, [&](kqRankItem& row, const kqRankHandler::Entry& e) { row.refreshArenaPlayerInfo(e, answer); });
    if (m_list) m_list->scrollAppear();
}

void kqRankList::refreshCombatPower() {
    const kqRankHandler* ranks = rankListHandler();
    if (!ranks) return;
    const kqRankHandler::List& answer = ranks->fightValueList();
    confirmCreateView(rankRowsFor(answer.entries.size(), 1));
    if (m_items.empty()) return;
    m_items[0]->refreshSelfCombatPowerInfo(answer);
    rankFillPlaces(answer, m_items, 1, [&](kqRankItem& row, const kqRankHandler::Entry& e) { row.refreshFightValueRankInfo(e, answer); });
    if (m_list) m_list->scrollAppear();
}

void kqRankList::refreshSingleHero() {
    const kqRankHandler* ranks = rankListHandler();
    if (!ranks) return;
    const kqRankHandler::List& answer = ranks->heroList();
    // This ranking has no own line, so no row is added for one and the places start at row 0.
    confirmCreateView(rankRowsFor(answer.entries.size(), 0));
    rankFillPlaces(answer, m_items, 0, [](kqRankItem& row, const kqRankHandler::Entry& e) { row.refreshSingleHeroInfo(e); });
    if (m_list) m_list->scrollAppear();
}

// ---- the window ------------------------------------------------------------------------------------

engine::RefPtr<kqRankListWnd> kqRankListWnd::create() {
    auto wnd = engine::make<kqRankListWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqRankListWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    const double made = os_timenow();
    // refresh compares the age of these stamps with an interval, so kStampsBefore must be no
    // smaller than the longer interval; otherwise a first visit would draw a ranking that was
    // never asked for.
    m_lastArenaTime = m_lastCombatPowerTime = m_lastLegionPowerTime = m_lastSingleHeroTime = made - kStampsBefore;
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    onClick(m_btnClose, [this] { hide(); });

    // The podium: each placeholder gives way to a place of the podium layout.
    auto places = kqTableViewHelper::create();
    if (places->loadLayoutFile(kqRankTopItem::kLayout)) {
        for (int k = 0; k < 3; ++k) {
            engine::Node* holder = root->getChildByTag(kTagTop1 + k);
            // A missing placeholder leaves m_top[k] null, which is why the loops over the podium
            // test each place before using it.
            if (!holder || !holder->getParent()) continue;
            m_top[k] = kqRankTopItem::create(places->readLayoutNode().get());
            if (!m_top[k]) continue;
            // Position and anchor are copied from the placeholder, and they hold only in its
            // parent's space; the place is therefore added to that same parent and not to root.
            m_top[k]->setPosition(holder->getPosition());
            m_top[k]->setAnchorPoint(holder->getAnchorPoint());
            // The first place stands in front: its legion's name under its pedestal lies between
            // the pedestals of the second and third, which would be drawn over it.
            holder->getParent()->addChild(m_top[k].get(), holder->getLocalZOrder() + (k == 0 ? 1 : 0));
            holder->setVisible(false);
        }
    }

    m_listNode = root->getChildByTag(kTagList);
    engine::Node* upMask = m_listNode ? m_listNode->getChildByTag(kTagUpMask) : nullptr;
    engine::Node* downMask = m_listNode ? m_listNode->getChildByTag(kTagDownMask) : nullptr;
    m_rankList = engine::make<kqRankList>();
    m_rankList->create(m_listNode ? m_listNode->getChildByTag(kTagListArea) : nullptr, upMask, downMask, m_btnClose,
                       m_listNode ? m_listNode->getPosition() : engine::Vec2{});
    rankPulseMask(upMask);
    rankPulseMask(downMask);

    m_legionNode = root->getChildByTag(kTagLegionPanel);
    m_legion = kqRankLegionList::createRankLegionPanel(m_legionNode, m_btnClose);
    // Hidden until the legion tab is chosen or its answer arrives, as it is an alternative to the
    // podium and the player list.
    setShown(m_legionNode, false);

    engine::Node* tabs = root->getChildByTag(kTagTabs);
    m_marker = tabs ? tabs->getChildByTag(kTagMarker) : nullptr;
    // The order must match rankTabOf and the tab buttons' consecutive tags: entry k belongs to
    // button kTagFirstTab + k, and rankTabOf(kinds[k]) must give k back.
    const int kinds[4] = {ERankListType_ArenaPresent, ERankListType_FightValue, ERankListType_Activity,
                          ERankListType_HeroRank};
    for (int k = 0; k < 4; ++k) {
        m_tabs[k] = child<engine::ControlButton>(tabs, kTagFirstTab + k);
        if (!m_tabs[k]) continue;
        m_tabs[k]->setZoomOnTouchDown(true);
        kqUtil::setHighlightSprite(m_tabs[k], kTabImages[k]);
        // Captured by value, so each button keeps its own kind after the loop has moved on.
        const int kind = kinds[k];
        onClick(m_tabs[k], [this, kind] { onTab(kind); });
    }
    // The podium's animations are let go as soon as the window hides, without waiting for it to be
    // destroyed.
    setHideCallback([this] {
        for (const auto& place : m_top)
            if (place) place->free();
    });

    // Registered last, once the parts the handlers fill are in place. The callbacks hold a plain
    // this, so an event added here must also be added to the list in doDestroy, or it could call a
    // window that is gone.
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { onRankArenaAck(); }, kqGameEvent::Event_TopArenaRankList_Refresh);
        g_GameEventMgr->registerEvent(this, [this] { onRankCombatPowerAck(); }, kqGameEvent::Event_TopFightValueList_Refresh);
        g_GameEventMgr->registerEvent(this, [this] { onRankLegionFightAck(); }, kqGameEvent::Event_TopLegionFightList_Refresh);
        g_GameEventMgr->registerEvent(this, [this] { onTopHeroListAck(); }, kqGameEvent::Event_TopHeroList_Ack);
        g_GameEventMgr->registerEvent(this, [this] { onArenaShowTipAck(); }, kqGameEvent::Event_PlayerArenaInfo_Refresh);
        g_GameEventMgr->registerEvent(this, [this] { onHeroRankDataAck(); }, kqGameEvent::Event_HeroRankData_Ack);
    }
    return true;
}

void kqRankListWnd::doDestroy() {
    if (!g_GameEventMgr) return;
    for (const char* name : {kqGameEvent::Event_TopArenaRankList_Refresh, kqGameEvent::Event_TopFightValueList_Refresh,
                             kqGameEvent::Event_TopLegionFightList_Refresh, kqGameEvent::Event_TopHeroList_Ack,
                             kqGameEvent::Event_PlayerArenaInfo_Refresh, kqGameEvent::Event_HeroRankData_Ack})
        g_GameEventMgr->unregisterEvent(this, name);
}

// Returns a reference to the member itself. A kind not listed shares the arena stamp, in line with
// refresh, whose default cases ask for and draw the arena ranking.
double& kqRankListWnd::stampOf(int kind) {
    switch (kind) {
        case ERankListType_FightValue: return m_lastCombatPowerTime;
        case ERankListType_Activity: return m_lastLegionPowerTime;
        case ERankListType_HeroRank: return m_lastSingleHeroTime;
        default: return m_lastArenaTime;
    }
}

void kqRankListWnd::moveMarker(int kind) {
    const int k = rankTabOf(kind);
    // The check for k >= 0 has to come before m_tabs[k], since a kind without a tab gives -1. Only
    // the x position changes, so the marker keeps its height.
    if (m_marker && k >= 0 && m_tabs[k]) m_marker->setPositionX(m_tabs[k]->getPositionX());
}

void kqRankListWnd::setElementVis(bool shown) {
    // Leaves the legion panel alone; showPlayerRanking is the one that switches both sides
    // together.
    for (const auto& place : m_top)
        if (place) place->setVisible(shown);
    setShown(m_listNode, shown);
}

void kqRankListWnd::showPlayerRanking(bool players) {
    setElementVis(players);
    setShown(m_legionNode, !players);
}

void kqRankListWnd::refresh(int kind) {
    // Set before any answer arrives, so a further tap on the same tab is ignored by onTab while
    // the request is still under way.
    m_rankType = kind;
    // The ranking shown has nothing more to give its own tab: drawn disabled, as a tab window
    // draws the tab whose page it shows.
    for (int k = 0; k < static_cast<int>(m_tabs.size()); ++k)
        if (m_tabs[k]) m_tabs[k]->setEnabled(k != rankTabOf(kind));
    moveMarker(kind);
    const double interval = kind == ERankListType_ArenaPresent ? kArenaInterval : kOtherInterval;
    // A stamp exactly as old as the interval already counts as old, and the server is asked.
    if (os_timenow() - stampOf(kind) >= interval) {
        switch (kind) {
            case ERankListType_FightValue: kqNetMsgRank::TopFightValueList_Req(); break;
            case ERankListType_Activity: kqNetMsgRank::TopLegionFightValueList_Req(); break;
            case ERankListType_HeroRank: kqNetMsgRank::TopHeroList_Req(); break;
            default: kqNetMsgRank::TopArenaRankList_Req(); break;
        }
    } else {
        // The ranking's last answer is still kept by the rank handler, so running the ack handler
        // redraws it without a request.
        switch (kind) {
            case ERankListType_FightValue: onRankCombatPowerAck(); break;
            case ERankListType_Activity: onRankLegionFightAck(); break;
            case ERankListType_HeroRank: onTopHeroListAck(); break;
            default: onRankArenaAck(); break;
        }
    }
    // On the first opening the podium and list have nothing to show yet; they stay hidden until an
    // ack handler calls showPlayerRanking.
    if (m_firstOpen) {
        m_firstOpen = false;
        setElementVis(false);
    }
}

void kqRankListWnd::onTab(int kind) {
    if (kind == m_rankType) return;
    refresh(kind);
    // Switches the view at once instead of waiting for the answer; until then the chosen side
    // shows what it held before.
    showPlayerRanking(kind != ERankListType_Activity);
}

void kqRankListWnd::onRankArena() { onTab(ERankListType_ArenaPresent); }
void kqRankListWnd::onRankCombatPower() { onTab(ERankListType_FightValue); }
void kqRankListWnd::onRankLegionFight() { onTab(ERankListType_Activity); }
void kqRankListWnd::onRankSingleHero() { onTab(ERankListType_HeroRank); }

void kqRankListWnd::onRankArenaAck() {
    // Stamped when the answer is drawn and not when the request is sent, so a request that gets no
    // answer does not keep the next visit from asking again.
    m_lastArenaTime = os_timenow();
    moveMarker(ERankListType_ArenaPresent);
    if (m_rankList) m_rankList->refreshArena();
    // m_top counts from 0 and places from 1: m_top[0] is filled with place 1. The podium reads its
    // entries itself, separately from the list, which starts at place 4.
    for (int k = 0; k < 3; ++k)
        if (m_top[k]) m_top[k]->refreshArenaTop(k + 1);
    showPlayerRanking(true);
}

void kqRankListWnd::onRankCombatPowerAck() {
    m_lastCombatPowerTime = os_timenow();
    moveMarker(ERankListType_FightValue);
    if (m_rankList) m_rankList->refreshCombatPower();
    for (int k = 0; k < 3; ++k)
        if (m_top[k]) m_top[k]->refreshCombatPowerTop(k + 1);
    showPlayerRanking(true);
}

void kqRankListWnd::onTopHeroListAck() {
    m_lastSingleHeroTime = os_timenow();
    moveMarker(ERankListType_HeroRank);
    if (m_rankList) m_rankList->refreshSingleHero();
    for (int k = 0; k < 3; ++k)
        if (m_top[k]) m_top[k]->refreshSingleHeroTop(k + 1);
    showPlayerRanking(true);
}

void kqRankListWnd::onRankLegionFightAck() {
    m_lastLegionPowerTime = os_timenow();
    moveMarker(ERankListType_Activity);
    // The podium and the player list are only hidden here, not emptied; the next player ranking
    // refills them.
    showPlayerRanking(false);
    if (m_legion) m_legion->refresh();
}

void kqRankListWnd::onArenaShowTipAck() {
    const kqRankHandler* ranks = rankListHandler();
    if (!ranks) return;
    // A copy, so the tips and the cache get the same answer even if the handler's own is replaced
    // while the window opens.
    const nlohmann::ordered_json answer = ranks->arenaPlayerInfo();
    onWndStack([&](kqWndStack& stack) { kqWnd::showArenaPlayerTips(stack, answer); });
    kqRankCache::keepArenaPlayer(answer);
}

void kqRankListWnd::onHeroRankDataAck() {
    const kqRankHandler* ranks = rankListHandler();
    // Without a ranked hero there is nothing to dereference below, so no tips open and the cache
    // stays unchanged.
    if (!ranks || !ranks->rankedHero()) return;
    const kqRankHandler::RankedHero answer = *ranks->rankedHero();
    onWndStack([&](kqWndStack& stack) { kqWnd::showRankSingleHeroTips(stack, answer); });
    // Kept for the cells: a later tap on the same hero of the same owner can then open from the
    // cache without a request, and so without this event.
    kqRankCache::keepSingleHero(answer);
}

void kqRankListWnd::onFrameUpdate(double) {
    // The legion list's scroll bar needs no update while its panel is hidden behind a player
    // ranking.
    if (m_legion && m_legionNode && m_legionNode->isVisible()) m_legion->onFrame();
}

namespace kqWnd {

void registerRankWnds(kqWndTable& table) {
    table.add({{RankList, "kqRankListWnd", kqMadeBy<kqRankListWnd>, {.update = 38, .fullScreen = true}}});
}

void showRankList(kqWndStack& stack, int rankKind) {
    // Both references keep their objects alive through the calls: the stack's holder while the
    // window opens, and the window while refresh runs, which may draw at once or send a request.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqRankListWnd>(RankList)) {
        engine::RefPtr<kqRankListWnd> keep(wnd);
        keep->refresh(rankKind);
    }
}

}  // namespace kqWnd
