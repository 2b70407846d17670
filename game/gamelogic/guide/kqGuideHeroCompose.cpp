/*
 * Leads the player through two fragment lessons as chains of steps: a step opens a window, puts
 * the finger on a target and hangs a tap callback on the overlay. In most steps that callback only
 * raises a flag, and update hands the flag to runFlag together with the step that follows. The
 * final steps press the real button in the player's place, and performEventNotify picks up the
 * game events that come after it. A step that gets no overlay back calls markOver, so a lesson
 * cannot hang without a finger on screen. The fragment and hero handlers are reached through
 * g_Self, which may be null.
 */
#include "game/gamelogic/guide/kqGuideHeroCompose.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

using Json = nlohmann::ordered_json;

constexpr int kStrComposeMenu = 600075, kStrComposeList = 600076, kStrComposeLevelled = 400153;
constexpr int kStrStarMenu = 600124, kStrStarDone = 600126;

// Null covers a missing role or hero handler as well as a hero the handler does not find; callers
// treat them alike, as a hero not owned.
const Json* ownedHero(int templateId) {
    return g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(templateId) : nullptr;
}

// The pointer is borrowed: g_Self keeps the handler. It is null without a role, so callers test it
// before use.
const kqFragHandler* heroFragsHeld() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }

// The hero detail window is held, shown or not.
bool detailHeld() { return kqWndStack::runningWnd(kqWnd::HeroDetail) != nullptr; }

// The last word over the detail window: the finger hides, and a tap anywhere ends the lesson.
// Without the overlay or the window there is nothing to say it over: the lesson ends at once.
void lastWordOverDetail(kqGuideBase& guide, const kqGuideCallbacks& callbacks, int text) {
    kqGuideWnd* shown = overlay();
    if (!shown || !detailHeld()) return guide.markOver();
    shown->setDialogContent(getStringTable(text));
    // The callback holds guide by reference, so it must not run after the lesson is gone; it is
    // therefore wrapped by the guard of the lesson's own callbacks.
    endAtNextTap(*shown, callbacks.guard(&guide, [&guide] { guide.markOver(); }));
}

}  // namespace

// --- kqGuideHeroCompose -----------------------------------------------------------------------

void kqGuideHeroCompose::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("hero");
}

// Guiding is switched on first because update and performEventNotify drop everything while it is
// off.
void kqGuideHeroCompose::start() {
    setGuiding(true);
    const kqFragHandler* handler = heroFragsHeld();
    // Fragments are tested before ownership: an owned hero ends the lesson only when its fragments
    // cannot be composed. A missing handler counts as not composable. With hero 1009 owned at
    // level 1, sub-step 1 is set before the lesson ends; at level 2 it just ends.
    if (!(handler && handler->isHeroFragCanCompose(m_firstHeroId))) {
        if (const Json* hero = ownedHero(m_firstHeroId)) {
            // Recruited already: nothing to teach, whatever its level.
            if (kqRecord::number(*hero, "Level") == 1) setSubStep(1);
            markOver();
            return;
        }
    }
    // Recruitable, or neither owned nor recruitable: the recruit window's own bubble then says
    // the fragments are too few, and the lesson waits.
    stepSummonHero();
}

// The flags stand in the order of the steps. Each is raised by the tap of the step before it, so
// only a tapped step brings on the next one.
void kqGuideHeroCompose::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerolist, &kqGuideHeroCompose::showGuideHeroList);
    runFlag(*this, m_bshowHerocompose, &kqGuideHeroCompose::showGuideHeroCompose);
}

void kqGuideHeroCompose::stepSummonHero() {
    kqGuideWnd* shown = pointAtMenuHeroButton("kqGuideHeroCompose", kStrComposeMenu);
    if (!shown) return markOver();
    // The tap only raises a flag, so the roster is opened from update and not from inside the
    // overlay's own touch handling.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerolist = true; }));
}

void kqGuideHeroCompose::showGuideHeroList() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    // A fixed spot on the roster, not looked up from m_firstHeroId; the next step names the hero
    // itself when it opens the recruit window.
    kqGuideWnd* shown = pointAt(255, 515, 350, 100, texts({kStrComposeList}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerocompose = true; }));
}

void kqGuideHeroCompose::showGuideHeroCompose() {
    hideOverlay();
    onWndStack([this](kqWndStack& stack) { kqWnd::showFragHeroCompose(stack, m_firstHeroId); });
    kqGuideWnd* shown = pointAt(570, 230, 140, 100);
    if (!shown) return markOver();
    shown->setNpcDlgVisible(false);
    // No flag here: the tap presses the button at once and no further step is queued. From then on
    // the lesson moves only through performEventNotify.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGuideHeroCompose(); }));
}

void kqGuideHeroCompose::touchGuideHeroCompose() {
    onWndStack([](kqWndStack& stack) { kqWnd::composeFragHero(stack); });
}

// Two events matter while the lesson runs. The end of the new hero's reveal closes it at once;
// gained experience brings a last line over the detail window, and the next tap closes it.
void kqGuideHeroCompose::performEventNotify(const std::string& name) {
    if (!isGuiding()) return;
    if (name == kqGameEvent::Event_Update_NewHeroEnd) return markOver();
    if (name == kqGameEvent::Event_HeroAddExp) lastWordOverDetail(*this, m_callbacks, kStrComposeLevelled);
}

// --- kqGuideHeroStarUp ------------------------------------------------------------------------

void kqGuideHeroStarUp::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("herostarup");
}

// This test can also finish the lesson: with hero 2007 at two stars or more it calls markOver and
// answers false. At one star, or not owned, the answer rests on the fragment handler. It looks
// only while the main city shows.
bool kqGuideHeroStarUp::isCanExec() {
    kqWndStack* stack = kqWndStack::running();
    if (!stack || !stack->isShowMain()) return false;
    if (const Json* hero = ownedHero(m_firstHeroId); hero && kqRecord::number(*hero, "Star") > 1) {
        markOver();
        return false;
    }
    const kqFragHandler* handler = heroFragsHeld();
    return handler && handler->getHeroCanStarUp(m_firstHeroId);
}

void kqGuideHeroStarUp::start() {
    setGuiding(true);
    // Any hero above one star: the player has raised one already.
    if (g_GameData) {
        // The probes reach into g_GameData step by step, and is_array keeps the loop off a list
        // that is absent or of another shape. The test is wider than the one in isCanExec: hero
        // 2007 at one star beside any other hero at two stars still ends the lesson.
        const Json& list = kqRecord::probe(kqRecord::probe(*g_GameData, "HeroList"), "HeroDataList");
        if (list.is_array())
            for (const Json& hero : list)
                if (kqRecord::number(hero, "Star") > 1) return markOver();
    }
    stepSummonHero();
}

void kqGuideHeroStarUp::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerodetail, &kqGuideHeroStarUp::showGuideHeroDetail);
    runFlag(*this, m_bshowHeroStarUp, &kqGuideHeroStarUp::showGuideHeroDetail_StarUp);
}

void kqGuideHeroStarUp::stepSummonHero() {
    kqGuideWnd* shown = pointAtMenuHeroButton("kqGuideHeroStarUp", kStrStarMenu);
    if (!shown) return markOver();
    // Straight to the hero's detail, past the roster.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail = true; }));
}

void kqGuideHeroStarUp::showGuideHeroDetail() {
    hideOverlay();
    onWndStack([this](kqWndStack& stack) {
        kqWnd::showHero(stack);
        // The roster is opened and then hidden before the detail window comes up, so the finger
        // points at the detail window with no roster showing.
        if (kqBaseWnd* roster = stack.getWnd(kqWnd::Hero); roster && roster->isShow()) roster->hide();
        kqWnd::showHeroDetail(stack, m_firstHeroId);
    });
    kqGuideWnd* shown = pointAt(565, 100, 100, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHeroStarUp = true; }));
}

void kqGuideHeroStarUp::showGuideHeroDetail_StarUp() {
    bool selected = false;
    // selected starts false, so it stays false unless the lambda runs and the tab is really
    // chosen. The overlay is not hidden in this step; it is reused, and its finger moves from
    // (565, 100) to (780, 160).
    onWndStack([&selected](kqWndStack& stack) { selected = kqWnd::selectHeroDetailTab(stack, EHeroDetailTab::StarUp); });
    kqGuideWnd* shown = overlay();
    if (!selected || !shown) {
        // The detail window closed under the finger: nothing left to point at.
        echo("kqGuideHeroStarUp: the hero's detail window is gone; the lesson ends");
        return markOver();
    }
    shown->setFingerPosition({780, 160}, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGuideHeroCompose(); }));
}

// Done is stored on the press itself, without waiting for what the player answers or the server
// returns.
void kqGuideHeroStarUp::touchGuideHeroCompose() {
    onWndStack([](kqWndStack& stack) { kqWnd::heroDetailStarUp(stack); });
    saveDone();
    markOver();
}

void kqGuideHeroStarUp::performEventNotify(const std::string& name) {
    if (name == kqGameEvent::Event_Update_NewHero && isGuiding()) lastWordOverDetail(*this, m_callbacks, kStrStarDone);
}
