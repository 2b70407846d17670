/*
 * Runs two lessons as chains of small steps, each laid out on the shared guide overlay. A tap on
 * the overlay usually only raises a flag, and update runs the step that belongs to the flag on a
 * later tick. The arena lesson goes from its banner to the building, the arena window and the
 * defence lineup, where the editor's close hook takes over and decides whether the lesson may move
 * on to a challenge. The shop lesson uses the same pattern with two flags and leads into the
 * activeness window. Handlers are looked up through g_Self at each use, since the role or the
 * handler may be absent.
 */
#include "game/gamelogic/guide/kqGuideArena.hpp"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/arena/kqArenaWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuideFormationHelper.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

constexpr int kFuncArena = 12, kFuncActiveness = 5;
// Heroes the defence needs before the editor may close.
constexpr int kDefenceHeroesNeeded = 3;

// Null while there is no role or its arena handler is not made, so callers test the result before
// each use.
kqArenaHandler* arenaData() { return g_Self ? g_Self->kArenaHandler.get() : nullptr; }

// Counts heroes of all types; without a role or hero handler it gives 0, which also lowers the
// lineup demand in closeGuideFormation to 0.
int ownedHeroTotal() {
    return g_Self && g_Self->kHeroHandler
               ? static_cast<int>(g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All).size())
               : 0;
}

}  // namespace

void kqGuideBuildingArena::initMy() {
    setCanExec(true);
    setGuideSection("arena");
    m_rankIndex = 1;
}

// The test is for equality, so a player already above the opening level is not offered the lesson.
bool kqGuideBuildingArena::isCanExec() { return level() == OPEN_ARENA_LEVEL; }

// startKeepingProgress returns false when the stored progress says done; the guide is then already
// over and the banner must not open.
void kqGuideBuildingArena::start() {
    if (startKeepingProgress()) stepActive();
}

// The flags are tested in lesson order. A step normally waits for a tap to raise the next flag, so
// one tick seldom runs more than one step; once guiding is off, a leftover flag starts nothing.
void kqGuideBuildingArena::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideBuildingArena::showGuideBuilding);
    runFlag(*this, m_bshowArena, &kqGuideBuildingArena::showGuideArena);
    runFlag(*this, m_bshowFormation, &kqGuideBuildingArena::showArenaFormation);
    runFlag(*this, m_bshowChallenge, &kqGuideBuildingArena::showGuideChallengPlayer);
}

// The progress is stored before the guide counts as over, so the next object made for this account
// and server finds 1 and stops in start.
void kqGuideBuildingArena::finish() {
    saveDone();
    markOver();
}

void kqGuideBuildingArena::stepActive() {
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showNewFuncOpen(stack, kFuncArena); });
    if (kqGuideWnd* shown = pointAt(545, 300, 300, 300, texts({600093})))
        shown->setTouchFunction([this] { m_bshowBuilding = true; });
}

void kqGuideBuildingArena::showGuideBuilding() {
    hideOverlay();
    hideAll();
    // Whether the arena was fetched since the login, as the step begins.
    const bool fetched = arenaData() && !arenaData()->firstOpen();
    kqGuideWnd* shown = pointAt(570, 290, 200, 100);
    if (!shown) return;
    // The tap uses the value of fetched captured when the step began, so nothing showArena does to
    // the handler can change the choice. The handler itself is looked up again, because it may
    // have gone between the step and the tap.
    shown->setTouchFunction([this, fetched] {
        onWndStack([](kqWndStack& stack) { kqWnd::showArena(stack); });
        if (!fetched && arenaData()) arenaData()->openArenaWnd();
        m_bshowArena = true;
    });
    shown->playBuildingEffect(EBuildingType_Arena, {}, false, 0, true);
}

void kqGuideBuildingArena::showGuideArena() {
    if (kqGuideWnd* shown = pointAt(975, 515, 140, 100, texts({600094})))
        shown->setTouchFunction([this] { m_bshowFormation = true; });
}

void kqGuideBuildingArena::showArenaFormation() {
    hideOverlay();
    kqArenaHandler* handler = arenaData();
    // The counted reference keeps the arena window alive while the editor opens over it, as it is
    // still used afterwards to hide it and to link the two windows.
    engine::RefPtr<kqBaseWnd> arenaWnd(kqWndStack::runningWnd(kqWnd::Arena));
    if (arenaWnd && handler) {
        // The current formation is set before the editor opens, and the lineup is cleared once the
        // editor is there.
        handler->setCurFormationInfo();
        onWndStack([](kqWndStack& stack) { kqWnd::showArenaShieldFormation(stack); });
        arenaWnd->setVisibleWithBackGround(false);
        // The arena window was just made invisible, so the editor is told which window comes
        // before it.
        if (kqBaseWnd* editor = kqWndStack::runningWnd(kqWnd::Formation)) editor->setPrevWnd(arenaWnd.get());
        if (handler->curShieldFormation()) handler->curShieldFormation()->clearShortcutFormation();
    }
    // Looked up afresh, since the editor exists only if the opener above succeeded; the test below
    // also turns down one that exists but is not showing.
    const kqBaseWnd* editor = kqWndStack::runningWnd(kqWnd::Formation);
    if (!arenaWnd || !handler || !editor || !editor->isShow()) {
        // No arena or no editor to lead through: the lesson cannot go on; it runs again at the
        // next stay in the city.
        markOver();
        return;
    }
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return;
    // The lineup is empty: the finger stands on the one-key button, whose tap fills it; the
    // player may change it and then closes the editor, which asks the hook.
    kqGuideFormationHelper::startFormationGuide(handler->curShieldFormation().get(), [this] { return closeGuideFormation(); });
    if (shown->isShow()) shown->setDialogContent(getStringTable(400164));
}

std::optional<bool> kqGuideBuildingArena::closeGuideFormation() {
    // The editor keeps its hook after the lesson: it then closes as it always does.
    if (!isGuiding() || isOver()) return true;
    // With no handler or no lineup the working count is 0, which refuses the close for a player
    // who owns at least one hero.
    const kqArenaHandler* handler = arenaData();
    // The demand is the smaller of three and the heroes owned. With 5 owned, 2 in the lineup are
    // refused because 2 < 3; with 2 owned, those same 2 pass because 2 < 2 is false.
    const int working = handler && handler->curShieldFormation() ? handler->curShieldFormation()->getWorkingHeroCount() : 0;
    // A player owning fewer heroes than asked may close once all of them stand in the lineup.
    if (working < std::min(kDefenceHeroesNeeded, ownedHeroTotal())) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(500008));
        // The hook stays in place after a refusal, so each further attempt to close counts the
        // lineup again.
        return false;
    }
    const auto [point, challengers] = kqGuideHelper::getArenaLastChallengePlayerPos();
    if (challengers == 0) {
        // No challenger card to point at: the lesson ends with the lineup.
        finish();
        return true;
    }
    // The number of challengers doubles as the index of the last one, counting from 1: with 4
    // cards shown the finger points at the fourth and the challenge step passes 4.
    m_rankIndex = challengers;
    if (kqGuideWnd* shown = pointAt(point.x, point.y, 100, 100)) {
        shown->setNpcDlgVisible(false);
        shown->setTouchFunction([this] { m_bshowChallenge = true; });
    }
    return true;
}

void kqGuideBuildingArena::showGuideChallengPlayer() {
    hideOverlay();
    if (auto* arenaWnd = kqWndStack::runningWnd<kqArenaWnd>(kqWnd::Arena)) {
        // Holds the window through the call, which could otherwise release it while its own method
        // still runs.
        engine::RefPtr<kqArenaWnd> hold(arenaWnd);
        arenaWnd->onArenaChallengerByIdndex(m_rankIndex);
    }
    // Reached with or without an arena window, so the lesson ends and is stored even when no
    // challenge could be started.
    finish();
}

// --- the arena shop's guide, which leads to the daily activeness ----------------------------

void kqGuideArenaShop::initMy() {
    setCanExec(true);
    setGuideSection("arenashop");
}

bool kqGuideArenaShop::isCanExec() { return level() == OPEN_ARENA_LEVEL; }

void kqGuideArenaShop::start() {
    if (startKeepingProgress()) stepActive();
}

// Two flags carry this lesson: the banner's tap leads to the daily entry, and that entry's tap
// leads to the activeness window.
void kqGuideArenaShop::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideArenaShop::showGuideDayTaskInfo);
    runFlag(*this, m_showInfo, &kqGuideArenaShop::showGuideInfo);
}

void kqGuideArenaShop::stepActive() {
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showNewFuncOpen(stack, kFuncActiveness); });
    if (kqGuideWnd* shown = pointAt(570, 355, 300, 300, texts({600082})))
        shown->setTouchFunction([this] { m_bshowBuilding = true; });
}

void kqGuideArenaShop::showGuideDayTaskInfo() {
    hideOverlay();
    hideAll();
    // The entry's position is asked for when the step runs; if the menu has none, the step goes on
    // with the point 0, 0.
    const std::optional<engine::Vec2> daily = kqWnd::shortcutMenuPoint(6);
    const engine::Vec2 at = daily.value_or(engine::Vec2{0, 0});
    if (kqGuideWnd* shown = pointAt(at.x, at.y, 100, 100, texts({600083})))
        shown->setTouchFunction([this] { m_showInfo = true; });
}

// The banner and the old overlay go first, so that the activeness window opens before the finger
// is placed for it.
void kqGuideArenaShop::showGuideInfo() {
    hideWnd(kqWnd::NewFuncOpen);
    hideOverlay();
    if (g_Self && g_Self->kActivenessHandler) g_Self->kActivenessHandler->openActiveness();
    if (kqGuideWnd* shown = pointAt(220, 130, 100, 100))
        shown->setTouchFunction([] { kqNetMsgTask::ActiveTaskExp_Req(1); });
}
