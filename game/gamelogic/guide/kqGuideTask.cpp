/*
 * Runs four tutorial lessons as small state machines over one shared guide overlay. A lesson's
 * start shows its first step or ends at once; in most steps a tap on the target only raises a
 * bool, and the next update hands that flag to runFlag with the step it stands for. Steps that
 * need the server send their request straight from the tap, and performEventNotify moves the
 * lesson on when the matching event arrives. markOver ends a lesson, also when a step finds no
 * overlay or button to work with.
 */
#include "game/gamelogic/guide/kqGuideTask.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

using Json = nlohmann::ordered_json;
using namespace kqGuideSteps;

// The state of a main task the player holds, or none (its award taken, or never held).
std::optional<int> taskState(int taskId) {
    // No role, no task handler and no entry all give nullopt, so callers need only one test for
    // "not held".
    const Json* entry = g_Self && g_Self->kTaskHandler ? g_Self->kTaskHandler->getAchiveTask(taskId) : nullptr;
    if (!entry) return std::nullopt;
    return kqRecord::intNumber(*entry, "TaskState");
}

// Both done and not yet done count as open. nullopt and any other state give false, and the
// optional is tested before it is read.
bool isOpenState(std::optional<int> state) {
    return state && (*state == ETaskStateType::ETaskStateType_Complete || *state == ETaskStateType::ETaskStateType_UnComplete);
}

// With menu true the entry is an item of the main menu, otherwise a shortcut button. Both need a
// running window stack; nullopt means there is nothing to point at, and the steps that place a
// finger with it then end their lesson.
std::optional<engine::Vec2> cityPoint(bool menu, int entry) {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return std::nullopt;
    return menu ? kqWnd::guideMainMenuPoint(*stack, entry) : kqWnd::shortcutMenuPoint(entry);
}

// After a request the lesson waits on: its answer moves the lesson on; a refused one sends no
// event, and then a tap beside the target ends the lesson (one on it sends the request again).
template <class Guide>
void endOnTapAside(kqGuideWnd* shown, const kqGuideCallbacks& callbacks, Guide* guide, const char* what) {
    if (!shown) return;
    // Installed only once a request is out. Before that, a tap beside the target must not end the
    // lesson.
    shown->setTouchBgFunction(callbacks.guard(guide, [guide, shown, what] {
        if (touchedTarget(*shown)) return;
        echo(std::string(what) + " was not answered; the lesson ends");
        guide->markOver();
    }));
}

}  // namespace

// Example on a 4:3 screen: position (900, 600) and size 60 by 60 give x 900 and y 600 + 30 + 10 =
// 640. On other ratios x becomes toDesignX(900, 300) + 10, while y is computed the same way.
engine::Vec2 taskWndCloseGuidePoint(engine::Vec2 position, engine::Size size) {
    engine::Vec2 point = position;
    // Without a layout object x stays as it was passed in.
    if (g_Layout && !g_Layout->isWHRatio4_3())
        point.x = static_cast<float>(kqGuideHelper::toDesignX(position.x, 240 + size.width) + 10);
    point.y = position.y + size.height * 0.5f + 10;
    return point;
}

// --- kqGuideTaskOpen ------------------------------------------------------------------------

void kqGuideTaskOpen::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("task");
}

// The level is compared for equality, so a player who has already passed it does not get the
// lesson.
bool kqGuideTaskOpen::isCanExec() {
    // From the city with nothing over it, where its first step opens the function's card: the
    // level is often reached in a battle, which the lesson must not start over.
    const kqWndStack* stack = kqWndStack::running();
    setCanExec(kqGuideSteps::level() == OPEN_MAINTASK_LEVEL && stack && stack->isShowMain());
    return canExec();
}

void kqGuideTaskOpen::start() {
    // Guiding has to be on before the first step: update and performEventNotify do nothing while
    // it is off.
    setGuiding(true);
    // Taken already (no entry, or a state beyond the two): nothing to lead to.
    if (!isOpenState(taskState(kTaskId))) {
        markOver();
        return;
    }
    stepLevel5Gift();
}

// The second flag can only be raised by a tap on the target that the first step sets up, so the
// two steps run on different ticks, in this order.
void kqGuideTaskOpen::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowTaskBtn, &kqGuideTaskOpen::showGuideMainTaskButton);
    runFlag(*this, m_bshowMaintask, &kqGuideTaskOpen::showGuideMainTask);
}

void kqGuideTaskOpen::stepLevel5Gift() {
    kqGuideWnd* shown = showNewFunction(3);
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(600077));
    // The tap raises a flag instead of calling the next step, because that step hides the very
    // overlay whose touch handler is running at that moment.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowTaskBtn = true; }));
}

void kqGuideTaskOpen::showGuideMainTaskButton() {
    // Closes every window over the city, the overlay and the new-function window among them.
    hideAll();
    kqGuideWnd* shown = reshowOverlay();
    // Entry 1 of the main menu is the task button. It is looked up after the other windows are
    // closed and the overlay is back.
    const std::optional<engine::Vec2> button = cityPoint(true, 1);
    if (!shown || !button) {
        echo("kqGuideTaskOpen: no city menu to point at; the lesson ends");
        return markOver();
    }
    shown->setFingerPosition(*button, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowMaintask = true; }));
}

// The order matters: the old overlay and windows go first, then the task window opens, and only
// then does the overlay come back to point at it.
void kqGuideTaskOpen::showGuideMainTask() {
    hideOverlay();
    hideWnd(kqWnd::NewFuncOpen);
    hideAll();
    if (g_Self && g_Self->kTaskHandler) g_Self->kTaskHandler->openTaskWnd();
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({840, 480}, 660, 100);
    // This tap acts at once rather than through a flag, since it opens and closes no window; it
    // only checks the task and sends a request.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGetMainTaskAward(); }));
}

// taskState may be nullopt, which compares unequal to any value, so a task no longer held ends the
// lesson here just as an unfinished one does.
void kqGuideTaskOpen::touchGetMainTaskAward() {
    // Only a done task's award can be taken: the server refuses one not yet done, at every tap.
    if (taskState(kTaskId) != ETaskStateType::ETaskStateType_Complete) {
        echo("kqGuideTaskOpen: main task 1100001 is not done; the lesson ends");
        markOver();
        return;
    }
    kqNetMsgTask::MainTaskAward_Req(kTaskId);
    // The touch function on the award stays in place, so a further tap on it comes back here and
    // repeats the state check before sending again.
    endOnTapAside(overlay(), m_callbacks, this, "kqGuideTaskOpen: the task award");
}

// The award event also counts for nothing while the lesson is not guiding, so an award taken
// outside it moves no finger.
void kqGuideTaskOpen::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_MainTaskAward_Ack || !isGuiding()) return;
    kqWndStack* stack = kqWndStack::running();
    const std::optional<engine::Rect> close = stack ? kqWnd::taskWndCloseButton(*stack) : std::nullopt;
    kqGuideWnd* shown = overlay();
    if (!close || !shown) {
        markOver();
        return;
    }
    // The handler set by endOnTapAside has done its work once the answer is here. Left in place, a
    // tap beside the close button would still end the lesson as unanswered.
    shown->setTouchBgFunction(nullptr);
    shown->setFingerPosition(taskWndCloseGuidePoint(close->origin, close->size), 70, 100);
    // The overlay keeps the tap from the real close button, so the guide hides the task window
    // itself and then ends.
    shown->setTouchFunction(m_callbacks.guard(this, [this] {
        hideWnd(kqWnd::Task);
        markOver();
    }));
}

// --- kqGuideTaskDay -------------------------------------------------------------------------

void kqGuideTaskDay::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("taskday");
}

bool kqGuideTaskDay::isCanExec() {
    // Equality again: one level above or below gives no lesson. Unlike kqGuideTaskOpen, this one
    // does not ask for a bare city; its second step closes the windows itself.
    setCanExec(kqGuideSteps::level() == OPEN_ACTIVENESS_LEVEL);
    return canExec();
}

void kqGuideTaskDay::start() {
    setGuiding(true);
    // load has to precede isSubStepDone. The sub step saved by performEventNotify shows that the
    // claim was already made, and without it the lesson would run again at the same level.
    load();
    if (isSubStepDone()) {
        markOver();
        return;
    }
    stepActive();
}

// As in kqGuideTaskOpen, the second flag depends on a tap that the first flag's step prepares.
void kqGuideTaskDay::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideTaskDay::showGuideDayTaskInfo);
    runFlag(*this, m_showInfo, &kqGuideTaskDay::showGuideInfo);
}

void kqGuideTaskDay::stepActive() {
    clearOverlay();
    kqGuideWnd* shown = showNewFunction(5, {570, 355});
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(600082));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowBuilding = true; }));
}

void kqGuideTaskDay::showGuideDayTaskInfo() {
    clearOverlay();
    hideAll();
    kqGuideWnd* shown = reshowOverlay();
    // Entry 6 among the shortcuts is the daily button, which is not part of the main menu, hence
    // the false.
    const std::optional<engine::Vec2> button = cityPoint(false, 6);
    if (!shown || !button) {
        echo("kqGuideTaskDay: no daily button to point at; the lesson ends");
        return markOver();
    }
    shown->setFingerPosition(*button, 100, 100);
    shown->setDialogContent(getStringTable(600083));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_showInfo = true; }));
}

void kqGuideTaskDay::showGuideInfo() {
    hideWnd(kqWnd::NewFuncOpen);
    clearOverlay();
    if (g_Self && g_Self->kActivenessHandler) g_Self->kActivenessHandler->openActiveness();
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({450, 140}, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] {
        // Asks for activeness entry 1. The overlay is fetched again at the time of the tap, and a
        // repeated tap on the target sends the request once more.
        kqNetMsgTask::ActiveTaskExp_Req(1);
        endOnTapAside(overlay(), m_callbacks, this, "kqGuideTaskDay: the activeness claim");
    }));
}

void kqGuideTaskDay::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_Activeness_ActiveAwardAck || !isGuiding()) return;
    // Sub step first, then save, then the end: the stored record must already say "done" when
    // start next loads it.
    setSubStep(1);
    save();
    markOver();
}

// --- kqGuideTaskActivity --------------------------------------------------------------------

void kqGuideTaskActivity::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("taskactivity");
}

bool kqGuideTaskActivity::isCanExec() {
    setCanExec(kqGuideSteps::level() == OPEN_ACTIVITY_LEVEL);
    return canExec();
}

void kqGuideTaskActivity::start() {
    // The sign-in lesson is retired: it ends as it starts, none of its steps shown.
    setGuiding(true);
    markOver();
}

void kqGuideTaskActivity::update(double) {
    // Only the first step's tap goes through a flag. The later steps are called from server events
    // or directly from taps.
    if (isGuiding()) runFlag(*this, m_showInfo, &kqGuideTaskActivity::showGuideInfo);
}

void kqGuideTaskActivity::stepActive() {
    kqGuideWnd* shown = showNewFunction(6);
    if (!shown) return markOver();
    shown->setDialogContentList({getStringTable(400159)});
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_showInfo = true; }));
}

// The activity window opens before the overlay returns, and the sign-in tab is selected once the
// overlay is known to be there; without an overlay the lesson ends first.
void kqGuideTaskActivity::showGuideInfo() {
    hideWnd(kqWnd::NewFuncOpen);
    hideAll();
    onWndStack([](kqWndStack& stack) { kqWnd::showActivity(stack); });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({480, 490}, 300, 300);
    shown->setFingerSpriteVisible(false, false);
    shown->setDialogContent(getStringTable(600084));
    onWndStack([](kqWndStack& stack) { kqWnd::selectActivityTab(stack, EActivityType::Sign); });
    shown->setTouchFunction(m_callbacks.guard(this, [] {
        if (!g_Self || !g_Self->kGiftHandler) return;
        // The sign-in hero is presented after the sign-in's award.
        const Json& hero = kqRecord::at(*g_GameData, {"SignDaysInfo", "SignHeroInfo"});
        // Handed over before the request goes out, so the hero is already held when the answer
        // comes. The list has a single entry: the configured TemplateId with Star 1.
        g_Self->kGiftHandler->holdAwardHeroes(Json::array({Json{{"TemplateId", kqRecord::intNumber(hero, "TemplateId")}, {"Star", 1}}}));
        kqNetMsgGift::EveryDaySign_Req();
    }));
}

// Entered when the daily sign-in is answered. If the first accumulated gift is not there to claim,
// the lesson ends instead of pointing at its tab.
void kqGuideTaskActivity::touchLianXu() {
    kqGuideWnd* shown = overlay();
    if (!shown) return;
    if (!g_Self || !g_Self->kGiftHandler || !g_Self->kGiftHandler->hasSignAccumFirstGift()) {
        markOver();
        return;
    }
    shown->setFingerPosition({317, 115}, 100, 100);
    shown->setDialogContent(getStringTable(600085));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchLianXuGetAward(); }));
}

void kqGuideTaskActivity::touchLianXuGetAward() {
    onWndStack([](kqWndStack& stack) { kqWnd::selectActivityTab(stack, EActivityType::SignAccum); });
    kqGuideWnd* shown = overlay();
    if (!shown) return markOver();
    shown->setFingerPosition({955, 550}, 100, 100);
    shown->setDialogContent(getStringTable(600086));
    shown->setTouchFunction(m_callbacks.guard(this, [] {
        // An empty list goes in ahead of this claim, where the sign-in step passed its one hero.
        if (g_Self && g_Self->kGiftHandler) g_Self->kGiftHandler->holdAwardHeroes(Json::array());
        kqNetMsgGift::LoginAward_Req(1);
    }));
}

// Two answers drive the end of the lesson: the sign-in's leads to the accumulated tab, and the
// login award's leaves the overlay up until one more tap.
void kqGuideTaskActivity::performEventNotify(const std::string& name) {
    if (!isGuiding()) return;
    if (name == kqGameEvent::Event_EveryDaySign_Ack) {
        touchLianXu();
    } else if (name == kqGameEvent::Event_LoginAward_Ack) {
        kqGuideWnd* shown = overlay();
        if (!shown) return markOver();
        endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
    }
}

// --- kqGuideTaskGift ------------------------------------------------------------------------

void kqGuideTaskGift::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("task");
}

// All conditions must hold together: a palace of exactly level 8, the city with nothing over it,
// and task 100001 still open. A level 9 palace gives false even with the task open.
bool kqGuideTaskGift::isCanExec() {
    const Json* palace = g_Self && g_Self->kBuildingHandler
                             ? g_Self->kBuildingHandler->getBuildingInfo(EBuildingType::EBuildingType_MainCity)
                             : nullptr;
    kqWndStack* stack = kqWndStack::running();
    return palace && kqRecord::number(*palace, "BuildingLevel") == 8 && stack && stack->isShowMain() &&
           isOpenState(taskState(kTaskId));
}

void kqGuideTaskGift::start() {
    setGuiding(true);
    stepLevel5Gift();
}

// The text in what is placed inside the log sentence, so it has to read as a noun phrase.
void kqGuideTaskGift::missing(const char* what) {
    echo(std::string("kqGuideTaskGift: nothing provides ") + what + "; the lesson ends");
    markOver();
}

void kqGuideTaskGift::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowMaintask, &kqGuideTaskGift::showGuideMainTask);
    runFlag(*this, m_bshowTaskaward, &kqGuideTaskGift::showMainTaskAward);
}

void kqGuideTaskGift::stepLevel5Gift() {
    // The lesson would first fold the main menu out; the menu has no such operation.
    if (cityPoint(true, 1)) return missing("the main menu's popupMenu(0)");
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerVisible(false);
    shown->setDialogContent(getStringTable(kStrPalaceGift));
    // With the finger hidden there is no target to hit, so the tap is taken through the background
    // function instead of the touch function.
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] { m_bshowMaintask = true; }));
}

// The overlay is taken down before the task window opens and shown again after it, as in
// kqGuideTaskOpen, but other windows are left alone.
void kqGuideTaskGift::showGuideMainTask() {
    hideOverlay();
    if (g_Self && g_Self->kTaskHandler) g_Self->kTaskHandler->openTaskWnd();
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({568, 390}, 660, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowTaskaward = true; }));
}

// The flag raised by the tap on the award row leads here, so the lesson ends on the tick after
// that tap.
void kqGuideTaskGift::showMainTaskAward() { missing("the main scene's showTaskAward"); }

void kqGuideTaskGift::touchGetMainTaskAward() { missing("the task award window's onGetAward"); }
