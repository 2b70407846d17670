/*
 * Runs four tutorial guides for the world map: the resource node, the city node, the task node and
 * the bandit event. The first three share a flow that centres the map on a target node, has the
 * player open the node's area first if it is still closed, and comments on the result. Taps mostly
 * raise a flag, and update turns the flag into the next step; server answers and closed windows
 * come in through performEventNotify. Steps save progress with saveDone and end the guide with
 * markOver. Windows are looked up again at each step, because the player may have closed them in
 * between.
 */
#include "game/gamelogic/guide/kqGuideWorld.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldAreaMgr.hpp"
#include "game/gamelogic/world/kqWorldDlgOpenAreaNode.hpp"
#include "game/gamelogic/world/kqWorldNodeMgr.hpp"
#include "game/gamelogic/world/kqWorldTaskDetailWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskHeroSelectWnd.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"

using namespace kqGuideSteps;

namespace {

const kqWorldHandler* worldData() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }

// Also false while there is no role or no world data, so the shared flow then takes the
// closed-area path.
bool worldAreaOpen(int areaId) { return worldData() && worldData()->isAreaOpen(areaId); }

// The map while it shows.
kqWorldWnd* shownWorldMap() {
    // The map window can exist while hidden. Callers get null in both cases and simply skip the
    // map part of their step.
    kqWorldWnd* map = kqWnd::worldWnd();
    return map && map->isShow() ? map : nullptr;
}

bool wndShows(kqWndId id) {
    const kqBaseWnd* wnd = kqWndStack::runningWnd(id);
    return wnd && wnd->isShow();
}

// The overlay afresh without a finger or a target of its own, the adviser saying the text.
kqGuideWnd* talkOverWorldMap(int text) {
    // Resetting the overlay keeps the previous tap-target function, so it is cleared here;
    // otherwise the last step's action would stay attached. With one text there is no page left to
    // turn, so the next tap goes straight to the background function, which each caller sets on
    // the returned window.
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return nullptr;
    shown->setTouchFunction(nullptr);
    shown->setFingerVisible(false);
    shown->setDialogContent(getStringTable(text));
    return shown;
}

}  // namespace

// --- the shared flow -----------------------------------------------------------------------

void kqGuideWorldFlow::setWorldTarget(int nodeId, int areaId, Texts texts) {
    setCanExec(true);
    m_nodeId = nodeId;
    m_areaId = areaId;
    m_texts = texts;
}

// Checks the target ids before any step uses them. The node is looked at first: with node 2021
// present and area 16 absent the log names area 16, and with both absent it names the node. On
// false the guide has already been ended, so callers just return.
bool kqGuideWorldFlow::targetKnown() {
    const bool node = kqWnd::worldNodeTable().getRecord(m_nodeId) != nullptr;
    const bool area = kqWnd::worldAreaTable().getRecord(m_areaId) != nullptr;
    if (node && area) return true;
    cclog("%s: the world tables hold no %s %d, the guide ends", guideSection().c_str(), node ? "area" : "node",
          node ? m_areaId : m_nodeId);
    markOver();
    return false;
}

// Progress is loaded before the question, so the answer reflects what was stored. Nothing is saved
// here.
bool kqGuideWorldFlow::storeIfDone() {
    load();
    return isSubStepDone();
}

void kqGuideWorldFlow::showGuideWorldOrFog() {
    if (worldAreaOpen(m_areaId)) {
        showGuideWorld();
    } else {
        showGuideWorldFog();
    }
}

// The plain path for an open area: the adviser speaks while the map moves to the node, and the
// next tap hands over to afterFocus, where each guide goes its own way.
void kqGuideWorldFlow::showGuideWorld() {
    if (!targetKnown()) return;
    kqGuideWnd* shown = talkOverWorldMap(m_texts.focus);
    if (kqWorldWnd* map = shownWorldMap()) map->gotoFucosNode(m_nodeId, true);
    if (shown) shown->setTouchBgFunction([this] { afterFocus(); });
}

// The same view of the node with the text for a closed area; the tap leads to selecting that area
// instead of to afterFocus.
void kqGuideWorldFlow::showGuideWorldFog() {
    if (!targetKnown()) return;
    kqGuideWnd* shown = talkOverWorldMap(m_texts.fog);
    if (kqWorldWnd* map = shownWorldMap()) map->gotoFucosNode(m_nodeId, true);
    if (shown) shown->setTouchBgFunction([this] { showGuideWorldResWndFog(); });
}

void kqGuideWorldFlow::showGuideWorldResWndFog() {
    kqWorldWnd* map = shownWorldMap();
    kqWorldArea* area = map && map->areaMgr() ? map->areaMgr()->getAreaInfo(m_areaId) : nullptr;
    // onSelect is called for its effect as well as its answer: it brings up the open dialog, and
    // false means the area cannot be opened.
    if (!area || !area->onSelect()) {
        // Short of the scouting science or the level the area asks: no tap would open it.
        cclog("%s: area %d cannot be opened yet, the guide ends", guideSection().c_str(), m_areaId);
        markOver();
        return;
    }
    // The open dialog shows at the area; every tap now tries to open it (food short: a bubble).
    if (kqGuideWnd* held = overlay()) {
        // Map and dialog are looked up at each tap, so a tap after either has gone does nothing.
        // The flow goes on in onOpenAreaAck once the server has answered.
        held->setTouchBgFunction([] {
            kqWorldWnd* shownMap = shownWorldMap();
            if (shownMap && shownMap->dlgOpenAreaInfo()) shownMap->dlgOpenAreaInfo()->onOpenArea();
        });
    }
}

// The overlay goes first so that it does not cover the node's window. The guide counts as done as
// soon as this step has run, before any fight at the node.
void kqGuideWorldFlow::showGuideWorldResWnd() {
    hideOverlay();
    if (kqWorldWnd* map = shownWorldMap()) {
        map->hideFinger();
        kqWorldNodeMarker* node = map->nodeMgr() ? map->nodeMgr()->getNodeInfo(m_nodeId) : nullptr;
        if (node) node->showInfo();
    }
    saveDone();
    markOver();
}

// The answer alone does not prove that the area opened, so its state is read again. If it is still
// closed, the overlay keeps its background function and the next tap tries again.
void kqGuideWorldFlow::onOpenAreaAck() {
    if (kqWorldWnd* map = shownWorldMap()) map->hideFinger();
    if (worldAreaOpen(m_areaId)) showGuideWorld();
}

void kqGuideWorldFlow::onBalanceClosed() {
    // Each guide brings its own text for a victory; any other outcome shares text 400167.
    const int text = kqCombatResult::runningOutcome().won() ? m_texts.won : 400167;
    kqGuideWnd* shown = talkOverWorldMap(text);
    if (!shown) {
        markOver();
        return;
    }
    // One tap does both jobs: the background function ends the guide, then the overlay hides
    // itself.
    shown->setTouchCanHide(true);
    shown->setTouchBgFunction([this] { markOver(); });
}

// --- the resource node ---------------------------------------------------------------------

void kqGuideWorldResNode::initMy() {
    setGuideSection("resnode");
    setWorldTarget(2021, 16, {600100, 600099, 600101});
}

// Only the exact level counts; a player already past it does not qualify.
bool kqGuideWorldResNode::isCanExec() { return level() == OPEN_WORLD_LEVEL; }

void kqGuideWorldResNode::start() {
    setGuiding(true);
    if (storeIfDone()) {
        markOver();
        return;
    }
    stepActive();
}

void kqGuideWorldResNode::update(double) {
    if (!isGuiding()) return;
    // The map shows, whatever opened it: the guide goes to the node.
    if (!m_bShowWnd && shownWorldMap()) {
        // m_bShowWnd makes this jump happen once; without it each later frame with the map open
        // would restart the node step. Clearing m_bshowBuilding drops a pending building step,
        // which would call hideAll over the open map. The block stands before the runFlag calls so
        // that they see the new flags in the same update.
        m_bShowWnd = true;
        m_bshowBuilding = false;
        m_bGuideShowWorld = true;
    }
    runFlag(*this, m_bshowBuilding, &kqGuideWorldResNode::showGuideBuilding);
    runFlag(*this, m_bGuideShowWorld, &kqGuideWorldResNode::showGuideWorldOrFog);
    runFlag(*this, m_bshowResWnd, &kqGuideWorldResNode::showGuideWorldResWnd);
}

void kqGuideWorldResNode::stepActive() {
    clearOverlay();
    kqGuideWnd* shown = pointAt(570, 300, 300, 300, texts({600098}));
    if (!shown) return;
    // Without finger and target, a tap anywhere goes to the background function and leads on to
    // the building.
    shown->setFingerVisible(false);
    shown->setBlackVisible(true);
    shown->setTouchBgFunction([this] { m_bshowBuilding = true; });
}

void kqGuideWorldResNode::showGuideBuilding() {
    clearOverlay();
    hideAll();
    kqGuideWnd* shown = pointAt(515, 520, 80, 100);
    // The finger stands at a fixed point of the screen, so the city has to be turned until the
    // building lies beneath it.
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_WorldArea, false);
    if (!shown) return;
    shown->setTouchFunction([this] {
        kqNetMsgWorld::WorldMap_Req();
        // Must be read straight after sending, before another request can become the last one.
        if (g_NetMsgHandler) m_mapRequest = g_NetMsgHandler->lastSentRequest();
    });
    // A map request answered without the map (refused): a tap beside the building ends the
    // guide, so the player is not held under the overlay.
    shown->setTouchBgFunction([this] {
        // 0 means the target has not been tapped yet. While the request is still awaited the map
        // may yet open, so a tap then changes nothing.
        if (m_mapRequest != 0 && g_NetMsgHandler && !g_NetMsgHandler->isAwaited(m_mapRequest) && !shownWorldMap())
            markOver();
    });
}

void kqGuideWorldResNode::performEventNotify(const std::string& name) {
    if (!isGuiding()) return;
    if (name == kqGameEvent::Event_World_OpenAreaAck) {
        onOpenAreaAck();
    } else if (name == kqGameEvent::Event_World_OccupyResFightAck) {
        // Clears the view for the fight; the overlay returns with a comment when the result window
        // closes.
        hideOverlay();
    } else if (name == kqGameEvent::Event_BalanceOver_WndClose) {
        onBalanceClosed();
    }
}

// --- the city node -------------------------------------------------------------------------

void kqGuideWorldPlayerNode::initMy() {
    setGuideSection("playernode");
    setWorldTarget(3001, 32, {400172, 400171, 400173});
}

bool kqGuideWorldPlayerNode::isCanExec() {
    if (!shownWorldMap()) return false;
    // Over the task board the answer stays what it was.
    if (wndShows(kqWnd::WorldTaskList)) return m_lastCanExec;
    // The answer is remembered for the time the task board lies over the map. For example, if area
    // 32 was open at the last check, opening the board keeps the answer true without asking again.
    // A hidden map gives false but leaves the remembered value alone.
    m_lastCanExec = worldAreaOpen(areaId());
    return m_lastCanExec;
}

void kqGuideWorldPlayerNode::start() {
    setGuiding(true);
    load();
    // A lord who holds a city has met the city nodes: done for this stay, nothing stored.
    if (!isSubStepDone() && worldData() && worldData()->isHadGuidePlayerNode()) setSubStep(1);
    if (isSubStepDone()) {
        markOver();
        return;
    }
    m_bGuideShowWorld = true;
}

void kqGuideWorldPlayerNode::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bGuideShowWorld, &kqGuideWorldPlayerNode::showGuideWorldOrFog);
    runFlag(*this, m_bshowResWnd, &kqGuideWorldPlayerNode::showGuideWorldResWnd);
}

void kqGuideWorldPlayerNode::performEventNotify(const std::string& name) {
    if (!isGuiding()) return;
    if (name == kqGameEvent::Event_World_OpenAreaAck) {
        onOpenAreaAck();
    } else if (name == kqGameEvent::Event_World_OccupyPlayerFightAck) {
        hideOverlay();
        hideWnd(kqWnd::WorldPlayerInfo);
    } else if (name == kqGameEvent::Event_BalanceOver_WndClose) {
        onBalanceClosed();
    }
}

// --- the task node -------------------------------------------------------------------------

void kqGuideWorldTaskNode::initMy() {
    setGuideSection("worldtask");
    setWorldTarget(5001, 39, {600112, 600112, 0});
}

bool kqGuideWorldTaskNode::isCanExec() { return shownWorldMap() && worldAreaOpen(areaId()); }

void kqGuideWorldTaskNode::start() {
    setGuiding(true);
    load();
    // As with the city node, the step is set without saveDone, so the guide ends now but no
    // progress is written.
    if (!isSubStepDone() && worldData() && worldData()->isHadGuideTaskNode()) setSubStep(1);
    if (isSubStepDone()) {
        markOver();
        return;
    }
    // No choice between open and closed area is needed, since isCanExec already asks for the area
    // to be open.
    showGuideWorld();
}

// The three flags form a chain: board, task detail, hero choice. Each tap raises the next flag, so
// the next window opens from update and not from inside the tap.
void kqGuideWorldTaskNode::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowTaskWnd, &kqGuideWorldTaskNode::showGuideWorldTaskWnd);
    runFlag(*this, m_bshowTaskWndDetail, &kqGuideWorldTaskNode::showGuideWorldTaskDetailWnd);
    runFlag(*this, m_bshowTaskHero, &kqGuideWorldTaskNode::showGuideWorldTaskHeroWnd);
}

void kqGuideWorldTaskNode::showGuideWorldTaskWnd() {
    hideOverlay();
    kqWorldWnd* map = shownWorldMap();
    if (map) map->hideFinger();
    kqWorldNodeMarker* node = map && map->nodeMgr() ? map->nodeMgr()->getNodeInfo(nodeId()) : nullptr;
    if (!node || !node->showInfo()) {
        // No board opened: the guide may try again at the next stay.
        markOver();
        return;
    }
    if (kqGuideWnd* shown = pointAt(870, 480, 100, 100, texts({400174})))
        shown->setTouchFunction([this] { m_bshowTaskWndDetail = true; });
}

void kqGuideWorldTaskNode::showGuideWorldTaskDetailWnd() {
    hideOverlay();
    const nlohmann::ordered_json* offered = worldData() ? worldData()->getWorldFreeTaskList(nodeId()) : nullptr;
    const nlohmann::ordered_json* first =
        offered && offered->is_array() && !offered->empty() ? &offered->front() : nullptr;
    // -1 stands for no task, whether the list is missing or empty or the entry holds no whole
    // number. An empty list leaves first null, m_firstTask becomes -1, no detail window is asked
    // for and the guide ends as done. Id 0 passes as a task.
    m_firstTask = first ? kqRecord::whole(*first, -1) : -1;
    kqBaseWnd* detail = nullptr;
    if (m_firstTask >= 0) {
        // The lambda writes to the local detail by reference, and the check below reads it at
        // once. It stays null if the window could not be shown.
        onWndStack([&](kqWndStack& stack) { detail = kqWnd::showWorldTaskDetail(stack, m_firstTask); });
    }
    if (!detail) {
        // Nothing offered to show (no entry, an empty list, an id that is no task): done.
        saveDone();
        markOver();
        return;
    }
    // Keeps the window alive to the end of the method while the overlay is shown and the board is
    // hidden.
    engine::RefPtr<kqBaseWnd> hold(detail);
    kqGuideWnd* shown = pointAt(250, 245, 100, 100, texts({400175}));
    if (kqBaseWnd* board = kqWndStack::runningWnd(kqWnd::WorldTaskList)) {
        // The board is hidden, not closed, because the detail window takes it as its previous
        // window.
        board->setVisibleWithBackGround(false);
        detail->setPrevWnd(board);
    }
    if (shown) shown->setTouchFunction([this] { m_bshowTaskHero = true; });
}

void kqGuideWorldTaskNode::showGuideWorldTaskHeroWnd() {
    hideOverlay();
    if (auto* detail = kqWndStack::runningWnd<kqWorldTaskDetailWnd>(kqWnd::WorldTaskDetail)) {
        engine::RefPtr<kqWorldTaskDetailWnd> hold(detail);
        // The guide presses the hero button itself, so the picker is up before the finger points
        // into it.
        detail->btnHeroSelect(1);
    }
    if (kqGuideWnd* shown = pointAt(400, 485, 100, 100, texts({600113})))
        shown->setTouchFunction([this] { touchStartWorldTask(); });
}

void kqGuideWorldTaskNode::touchStartWorldTask() {
    if (auto* picker = kqWndStack::runningWnd<kqWorldTaskHeroSelectWnd>(kqWnd::WorldTaskHeroSelect)) {
        engine::RefPtr<kqWorldTaskHeroSelectWnd> hold(picker);
        picker->selectHeroByIndex(1);
    }
    // Saved before the player has started the task, so leaving now does not bring the guide back.
    saveDone();
    kqGuideWnd* held = overlay();
    if (!held) {
        markOver();
        return;
    }
    // The player starts the task with the detail window's own button.
    held->setFingerPosition({870, 110}, 100, 100);
    endAtNextTap(*held, [this] { markOver(); });
}

void kqGuideWorldTaskNode::showGuideTaskEnd() {
    kqGuideWnd* shown = talkOverWorldMap(600114);
    // Comes before the null check, so progress is kept even when the overlay cannot be shown.
    saveDone();
    if (!shown) {
        markOver();
        return;
    }
    shown->setTouchCanHide(true);
    shown->setTouchBgFunction([this] { markOver(); });
}

void kqGuideWorldTaskNode::performEventNotify(const std::string& name) {
    if (!isGuiding()) return;
    if (name == kqGameEvent::Event_World_AcceptTaskAck) {
        showGuideTaskEnd();
    } else if (name == kqGameEvent::Event_World_OpenAreaAck) {
        onOpenAreaAck();
    }
}

// --- the bandit event ----------------------------------------------------------------------

void kqGuideWorld_RandEvent1::initMy() {
    setCanExec(true);
    setGuideSection("worldevent1");
}

bool kqGuideWorld_RandEvent1::isCanExec() { return level() == 9; }

void kqGuideWorld_RandEvent1::start() {
    if (startKeepingProgress()) stepActive();
}

void kqGuideWorld_RandEvent1::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideWorld_RandEvent1::showGuideBuilding);
    runFlag(*this, m_bGuideShowWorld, &kqGuideWorld_RandEvent1::showGuideWorld);
    runFlag(*this, m_bshowDaoFei, &kqGuideWorld_RandEvent1::showGuideDaoFei);
}

void kqGuideWorld_RandEvent1::stepActive() {
    clearOverlay();
    kqGuideWnd* shown = pointAt(515, 520, 80, 100, texts({400160}));
    if (!shown) return;
    shown->setFingerVisible(false);
    shown->setTouchBgFunction([this] { m_bshowBuilding = true; });
    // Used only to turn the city to the building: no texts, no smooth turn, no success effect. The
    // adviser's line was already given to pointAt.
    shown->playBuildingEffect(EBuildingType_WorldArea, {}, false, 0, false);
}

void kqGuideWorld_RandEvent1::showGuideBuilding() {
    hideOverlay();
    hideAll();
    if (kqGuideWnd* shown = pointAt(515, 520, 80, 100, texts({600087}))) {
        // The map is opened directly here, where the resource node's guide sends a request and
        // waits. The flag raised in the same tap lets the next update centre the map on the node.
        shown->setTouchFunction([this] {
            onWndStack([](kqWndStack& stack) { kqWnd::showWorld(stack); });
            m_bGuideShowWorld = true;
        });
    }
}

void kqGuideWorld_RandEvent1::showGuideWorld() {
    kqGuideWnd* shown = talkOverWorldMap(400161);
    if (kqWorldWnd* map = shownWorldMap()) map->gotoFucosNode(nideId, true);
    if (shown) shown->setTouchBgFunction([this] { m_bshowDaoFei = true; });
}

void kqGuideWorld_RandEvent1::showGuideDaoFei() {
    if (kqWorldWnd* map = shownWorldMap()) map->hideFinger();
    // With no bandit event at the node there is nothing to explain, so the guide is stored as
    // done.
    if (!worldData() || !worldData()->getWorldEventDaoFeiData(nideId)) {
        saveDone();
        markOver();
        return;
    }
    cclog("kqGuideWorld_RandEvent1: no bandit event window exists (showWorldDaoFeiEvent), the guide ends");
    markOver();
}
