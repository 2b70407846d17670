/*
 * Leads the player from the new-function window through the smithy and the decompose list to the
 * hero-back window, and holds two mail lessons that end in the call that starts them. In the first
 * lesson each tap raises a flag, and update passes it to runFlag with the next step, which clears
 * the old overlay before opening its own window. Progress is stored only at the last window, so a
 * lesson broken off earlier leaves nothing saved by its steps.
 */
#include "game/gamelogic/guide/kqGuideHeroBack.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

constexpr int kStrRebirthOpen = 400183, kStrRebirthWnd = 400184;

// Without a running window stack the city counts as not clear, so neither mail lesson can start.
bool mailCityClear() {
    kqWndStack* stack = kqWndStack::running();
    return stack && stack->isShowMain();
}

}  // namespace

// --- kqGuideHeroBack --------------------------------------------------------------------------

void kqGuideHeroBack::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("heroback");
}

bool kqGuideHeroBack::isCanExec() { return level() == OPEN_HERORESET_LEVEL; }

void kqGuideHeroBack::start() {
    // A false answer means there is nothing to teach now, and no step may run.
    if (!startKeepingProgress()) return;
    stepActive();
}

void kqGuideHeroBack::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideHeroBack::showGuideBuilding);
    runFlag(*this, m_bshowDecomposeList, &kqGuideHeroBack::showGuideDecomposeList);
    runFlag(*this, m_bshowWnd, &kqGuideHeroBack::showGuideDecomposeWnd);
}

void kqGuideHeroBack::stepActive() {
    clearOverlay();
    kqGuideWnd* shown = showNewFunction(kNewFunc, {570, 355});
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(kStrRebirthOpen));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowBuilding = true; }));
}

void kqGuideHeroBack::showGuideBuilding() {
    clearOverlay();
    // The city is turned first because the finger below goes to a fixed point, not to one read
    // from the building. Without a building handler the turn is skipped and the finger still
    // shows.
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_Smithy, false);
    hideAll();
    kqGuideWnd* shown = pointAt(545, 350, 220, 100);
    if (!shown) return markOver();
    shown->setNpcDlgVisible(false);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowDecomposeList = true; }));
}

void kqGuideHeroBack::showGuideDecomposeList() {
    hideWnd(kqWnd::NewFuncOpen);
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showDecomposeList(stack); });
    kqGuideWnd* shown = pointAt(820, 372, 100, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowWnd = true; }));
}

void kqGuideHeroBack::showGuideDecomposeWnd() {
    clearOverlay();
    hideWnd(kqWnd::DecomposeList);
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroBack(stack); });
    kqGuideWnd* shown = reshowOverlay();
    // Saved before the overlay is checked: the last window has been requested by now, so a missing
    // overlay costs only the closing words and not the stored progress.
    saveDone();
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(kStrRebirthWnd));
    endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
}

// --- the mail lessons -------------------------------------------------------------------------

void kqGuideMail::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("mail");
}

// Needs level 4 exactly as well as a clear city; the gift lesson below asks for the clear city
// alone.
bool kqGuideMail::isCanExec() { return mailCityClear() && level() == 4; }

void kqGuideMail::start() {
    setGuiding(true);
    // Ends in the same call, so no overlay appears and no update step follows.
    markOver();
}

void kqGuideMailGiftUse::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("mailgift");
}

bool kqGuideMailGiftUse::isCanExec() { return mailCityClear(); }

void kqGuideMailGiftUse::start() {
    setGuiding(true);
    markOver();
}
