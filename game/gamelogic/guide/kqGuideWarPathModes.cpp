/*
 * Explains three campaign controls, each through a guide of the same shape. isCanExec tests the
 * level range and the windows, start skips a guide already stored as read, stepActive puts the
 * text on the overlay, and a tap callback stores the guide and marks it over. A stepActive that
 * gets no overlay marks the guide over without storing it, so it does not count as read. The tap
 * callbacks go through m_callbacks.guard, together with the guide they belong to.
 */
#include "game/gamelogic/guide/kqGuideWarPathModes.hpp"

#include "engine/ControlButton.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;
using namespace ELevelMode;

namespace {

// The level test of the three: false below the range; past it the guide is over, unanswered.
bool inLevelRange(int first, int last, kqGuideBase& guide) {
    // Both bounds belong to the range: for 5 to 20, level 4 waits, 5 and 20 pass, and 21 marks the
    // guide over.
    const int at = level();
    if (at < first) return false;
    if (at > last) {
        guide.markOver();
        return false;
    }
    return true;
}

bool heldAndShown(const kqBaseWnd* wnd) { return wnd && wnd->isShow(); }

// The start of a guide read once: a stored value (any but 0) is stored as 1 again and ends it;
// true when the guide goes on to its step.
bool startUnlessRead(kqGuideBase& guide, bool readAlready = false) {
    // The stored progress is loaded before isSubStepDone is asked. readAlready lets a caller count
    // the guide as read on other grounds, and that too is stored.
    guide.load();
    if (!readAlready && !guide.isSubStepDone()) return true;
    guide.saveDone();
    guide.markOver();
    return false;
}

// Null before the player's role exists; callers must test it.
const kqWarPathHandler* modesCampaign() { return g_Self ? g_Self->kWarPathHandler.get() : nullptr; }

}  // namespace

// --- the sweep -----------------------------------------------------------------------------

void kqGuideWarPath_Saodang::initMy() {
    setCanExec(true);
    setGuideSection("saodang");
}

// The level test runs first because it can end the guide even while no stage dialog is open.
bool kqGuideWarPath_Saodang::isCanExec() {
    if (!inLevelRange(5, 20, *this)) return false;
    const auto* dialog = kqWndStack::runningWnd<kqLevelWnd>(kqWnd::Level);
    return heldAndShown(dialog) && dialog->btnSweep() && dialog->btnSweep()->isVisible();
}

void kqGuideWarPath_Saodang::start() {
    setGuiding(true);
    if (startUnlessRead(*this)) stepActive();
}

// pointAt is used to get the overlay up; the finger it places is hidden straight away, as this
// guide only talks.
void kqGuideWarPath_Saodang::stepActive() {
    kqGuideWnd* shown = pointAt(555, 430, 200, 100);
    if (!shown) {
        markOver();
        return;
    }
    shown->setFingerVisible(false);
    // The finger stays hidden through the lines and after them.
    shown->setDialogContentList(texts({600129, 600130, 600131}), false);
    // Stored only at this tap, so a guide broken off earlier is not recorded as read.
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] {
        saveDone();
        markOver();
    }));
}

// --- the elite mode ------------------------------------------------------------------------

void kqGuideWarPath_Jingying::initMy() {
    setCanExec(true);
    setGuideSection("jingying");
}

// The chapter list must be the window the player is looking at: a battle or a force map on show
// keeps the guide waiting.
bool kqGuideWarPath_Jingying::isCanExec() {
    if (!inLevelRange(10, 25, *this)) return false;
    const kqBaseWnd* list = kqWndStack::runningWnd(kqWnd::WarPath);
    if (!list || !list->visibleState() || !list->isShow()) return false;
    if (heldAndShown(kqWndStack::runningWnd(kqWnd::Combat))) return false;
    if (heldAndShown(kqWndStack::runningWnd(kqWnd::WarForce))) return false;
    // The stars that open the elite mode.
    const kqWarPathHandler* c = modesCampaign();
    // Level 20015 is force 2 * 10000 + stage 15; a single star is enough.
    return c && c->getLevelStar(ELevelMode_Normal, 2, 20015) > 0;
}

void kqGuideWarPath_Jingying::start() {
    setGuiding(true);
    const auto* list = kqWndStack::runningWnd<kqWarPathWnd>(kqWnd::WarPath);
    // A missing list counts as not read, and the step then goes ahead.
    if (startUnlessRead(*this, list && list->levelMode() == ELevelMode_Elite)) stepActive();
}

void kqGuideWarPath_Jingying::stepActive() {
    if (kqGuideWnd* shown = pointAt(600, 115, 100, 100, texts({600127})))
        shown->setTouchFunction(m_callbacks.guard(this, [this] { touchJingying(); }));
    else
        markOver();
}

// First of two taps: it switches the mode and changes the text, while the guide is stored at the
// second one.
void kqGuideWarPath_Jingying::touchJingying() {
    if (auto* list = kqWndStack::runningWnd<kqWarPathWnd>(kqWnd::WarPath)) {
        // Keeps the list alive while setMode runs.
        engine::RefPtr<kqWarPathWnd> hold(list);
        list->setMode(ELevelMode_Elite);
    }
    kqGuideWnd* held = overlay();
    // The switch to elite has been handled by now, so without an overlay for the second text the
    // guide still counts as read.
    if (!held) {
        saveDone();
        markOver();
        return;
    }
    held->setDialogContent(texts({600128}).front());
    endAtNextTap(*held, m_callbacks.guard(this, [this] {
        saveDone();
        markOver();
    }));
}

// --- the treasure choice -------------------------------------------------------------------

void kqGuideWarPath_ChangeGod::initMy() {
    // Starts as not executable; isCanExec turns this on once its tests have all passed.
    setCanExec(false);
    setGuideSection("changegod");
}

bool kqGuideWarPath_ChangeGod::isCanExec() {
    if (!inLevelRange(15, 30, *this)) return false;
    if (!heldAndShown(kqWndStack::runningWnd(kqWnd::Embattle))) return false;
    const kqWarPathHandler* c = modesCampaign();
    const kqLevelMode* normal = c ? c->mode(ELevelMode_Normal) : nullptr;
    if (!normal) return false;
    // Compares the force first, then the level: force 3 at 30002 or any level of force 4 is past
    // and ends the guide, force 2 waits, and only force 3 at 30001 goes on.
    if (normal->curForceId() > forceId || (normal->curForceId() == forceId && normal->curLevelId() > curLevelId)) {
        markOver();
        return false;
    }
    if (normal->curForceId() != forceId || normal->curLevelId() != curLevelId) return false;
    setCanExec(true);
    return true;
}

void kqGuideWarPath_ChangeGod::start() {
    setGuiding(true);
    if (startUnlessRead(*this)) stepActive();
}

void kqGuideWarPath_ChangeGod::stepActive() {
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) {
        markOver();
        return;
    }
    // The line first, then the finger: the line keeps the finger as it is placed. The lineup
    // window keeps its treasure button where the finger stands.
    shown->setDialogContentList(texts({600134}), false);
    const auto* lineup = kqWndStack::runningWnd<kqEmbattleWnd>(kqWnd::Embattle);
    shown->setFingerPosition(kqGuideHelper::getChangeGodBtnPos(lineup ? lineup->btnGodEquip() : nullptr,
                                                                shown->layerFinger() ? shown->layerFinger()->getParent() : nullptr),
                             100, 100);
    // The lineup window is looked up again at the tap, since it may have closed after the step was
    // shown. The hold keeps it alive through onSelectGodEquip, and the guide is stored even when
    // the window is gone.
    shown->setTouchFunction(m_callbacks.guard(this, [this] {
        // Read whatever the button answers: the choice, or the bubble without god equipment.
        if (auto* embattle = kqWndStack::runningWnd<kqEmbattleWnd>(kqWnd::Embattle)) {
            engine::RefPtr<kqEmbattleWnd> hold(embattle);
            embattle->onSelectGodEquip();
        }
        saveDone();
        markOver();
    }));
}
