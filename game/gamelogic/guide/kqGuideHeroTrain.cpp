/*
 * Drives two lessons that lead from the city into a building's function, each a chain in which a
 * tap raises a flag and update starts the next step through runFlag. The training lesson also
 * depends on the server: it sends a request to open room 1, keeps its finger up meanwhile, and
 * goes on only when the opening event arrives. It reads the room's state again at several points,
 * because the state can change between steps. The trial lesson has no such wait and stores its
 * progress as its last window opens. A step that has to point but gets no overlay ends its lesson.
 */
#include "game/gamelogic/guide/kqGuideHeroTrain.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

// The new-function row the trial lesson presents.
constexpr int kFuncHeroTrial = 19;

// Room 1 as the hero handler mirrors it: open (free or in use) or not, and whether a hero
// trains in it.
kqHeroHandler::TrainRoomState trainRoom() {
    // Without a role or hero handler the caller gets a default-made state, so open and room can be
    // read without a null check.
    const kqHeroHandler* heroes = g_Self ? g_Self->kHeroHandler.get() : nullptr;
    return heroes ? heroes->getHeroTrainRoomInfo(kqGuideHeroTrain::kRoom) : kqHeroHandler::TrainRoomState{};
}

void turnCityTo(int buildingType) {
    if (const kqBuildingHandler* handler = g_Self ? g_Self->kBuildingHandler.get() : nullptr)
        handler->rotateToBuilding(buildingType, false);
}

// A window can be held by the stack and yet be hidden, so both its presence and its visibility are
// tested.
bool shows(kqWndId id) {
    const kqBaseWnd* wnd = kqWndStack::runningWnd(id);
    return wnd && wnd->isShow();
}

}  // namespace

// --- kqGuideHeroTrain ---------------------------------------------------------------------------

void kqGuideHeroTrain::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("herotrain");
}

// The level is the first gate. After it either place will do: the WarForce window showing, or the
// main city showing.
bool kqGuideHeroTrain::isCanExec() {
    if (level() < OPEN_HEROTRAIN_LEVEL) return false;
    if (shows(kqWnd::WarForce)) return true;
    kqWndStack* stack = kqWndStack::running();
    return stack && stack->isShowMain();
}

void kqGuideHeroTrain::start() {
    setGuiding(true);
    // Guiding is already on at this point, so an open room closes the lesson through the same
    // markOver as any other ending.
    if (trainRoom().open) {
        markOver();
        return;
    }
    stepActive();
}

void kqGuideHeroTrain::stop() {
    stopGuide();
    setCanExec(false);
}

// The four flags follow the order of the steps. The request to open the room has no flag of its
// own: it is sent straight from a tap, and the last flag is raised only after the server's event.
void kqGuideHeroTrain::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowMainGuide, &kqGuideHeroTrain::stepActiveMain);
    runFlag(*this, m_showInfo, &kqGuideHeroTrain::showGuideInfo);
    runFlag(*this, m_bshowHeroTrain, &kqGuideHeroTrain::showGuideHeroTrainInfo);
    runFlag(*this, m_bshowHeroTrainSel, &kqGuideHeroTrain::showGuideHeroTrainSel);
}

void kqGuideHeroTrain::stepActive() {
    clearOverlay();
    kqGuideWnd* shown = pointAt(570, 300, 300, 300, texts({600048}));
    if (!shown) return markOver();
    shown->setBlackVisible(true);
    // No target: a tap anywhere goes on.
    shown->setFingerVisible(false);
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] { m_bshowMainGuide = true; }));
}

void kqGuideHeroTrain::stepActiveMain() {
    hideOverlay();
    hideAll();
    // The windows are cleared and the city turned before the finger is placed: (530, 245) is a
    // fixed screen point and fits the school only once the city faces it.
    turnCityTo(EBuildingType_School);
    kqGuideWnd* shown = pointAt(530, 245, 200, 100, texts({600049}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_showInfo = true; }));
}

void kqGuideHeroTrain::showGuideInfo() {
    hideWnd(kqWnd::NewFuncOpen);
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showTechMenuWnd(stack); });
    kqGuideWnd* shown = pointAt(635, 370, 100, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHeroTrain = true; }));
}

void kqGuideHeroTrain::showGuideHeroTrainInfo() {
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroTrainNewWnd(stack); });
    // Opened meanwhile (by another device, or the player before the lesson came): nothing to open.
    if (trainRoom().open) return markOver();
    kqGuideWnd* shown = pointAt(200, 145, 100, 100, texts({600050}));
    if (!shown) return markOver();
    // The tap calls the next step directly, with no flag. The overlay and this callback stay in
    // place, which is what lets a second tap send the request again.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { showGuideHeroTrainActive(); }));
}

void kqGuideHeroTrain::showGuideHeroTrainActive() {
    // The training window's own price check and confirmation are left out: the lesson opens
    // room 1 whatever it costs, and any refusal is the server's.
    kqNetMsgHero::OpenTrainRoom_Req(kRoom);
    // The answer's event moves the lesson on. A refused or lost request sends none: the finger
    // stays, a tap on it asks again, and a tap beside it ends the lesson with nothing stored.
    kqGuideWnd* shown = overlay();
    if (!shown) return;
    // The background callback can be reached by a tap on the target too, so touchedTarget filters
    // those out and leaves them to the finger's own callback. Only a tap beside the target ends
    // the lesson.
    shown->setTouchBgFunction(m_callbacks.guard(this, [this, shown] {
        if (touchedTarget(*shown)) return;
        echo("kqGuideHeroTrain: room 1 was not opened; the lesson ends");
        markOver();
    }));
}

// Events other than the room's opening, and an opening that happens outside the lesson, are
// ignored.
void kqGuideHeroTrain::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_HeroTrainOpen || !isGuiding()) return;
    kqGuideWnd* shown = overlay();
    if (!shown) return;
    // The background callback from the request step goes first. Left in place, a tap beside the
    // finger would still end the lesson as if the room had not been opened.
    shown->setTouchBgFunction(nullptr);
    // The same overlay is reused: the finger drops from (200, 145) to (200, 170), and its tap now
    // leads to the hero picker instead of sending the request again.
    shown->setFingerPosition({200, 170}, 100, 100);
    shown->setDialogContent(getStringTable(400137));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHeroTrainSel = true; }));
}

void kqGuideHeroTrain::showGuideHeroTrainSel() {
    clearOverlay();
    hideWnd(kqWnd::TechMenu);
    // The state is read afresh, since time has passed since the opening event. An open room with
    // nobody in it goes on to the picker; a closed or occupied one ends the lesson.
    const kqHeroHandler::TrainRoomState room = trainRoom();
    // A hero already trains in room 1: there is nothing to choose.
    if (!room.open || room.room) return markOver();
    onWndStack([](kqWndStack& stack) {
        kqWnd::showHeroTrainSelectWnd(stack, kRoom, ETrainType::HeroTrain);
        // The training window is made invisible and not closed through hideWnd, and only after the
        // picker has been opened.
        kqWnd::setHeroTrainNewVisible(stack, false);
    });
    // The card is looked up by hero id after the picker has opened, so the finger follows the hero
    // and not a fixed row.
    const engine::Vec2 card = kqGuideHelper::getHeroTrainListMousePos(HeroTemplateId);
    kqGuideWnd* shown = pointAt(card.x, card.y, 100, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchSelectHeroWnd(); }));
}

void kqGuideHeroTrain::touchSelectHeroWnd() {
    kqGuideWnd* shown = overlay();
    kqWndStack* stack = kqWndStack::running();
    // The player may have closed the picker since the finger was placed, so the overlay, the stack
    // and the window are all checked before a card is chosen.
    if (!shown || !stack || !stack->getWnd(kqWnd::SelHeroTrain)) return markOver();
    kqWnd::selectHeroTrainCard(*stack, HeroTemplateId);
    // Cleared so that another tap on the target does not choose the card again; the next tap is
    // left to endAtNextTap.
    shown->setTouchFunction(nullptr);
    shown->setFingerPosition({100, 100}, 100, 100);
    shown->setDialogContent(getStringTable(600051));
    // The picker stays open with the hero chosen; the player picks a mode and confirms.
    endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
}

// --- kqGuideHeroTrial ---------------------------------------------------------------------------

void kqGuideHeroTrial::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("herotrial");
}

// The level must match exactly: with the constant at 27, a player at 26 or at 28 is not offered
// the lesson.
bool kqGuideHeroTrial::isCanExec() { return level() == OPEN_HEROTRIAL_LEVEL; }

void kqGuideHeroTrial::start() {
    // startKeepingProgress decides whether the lesson runs; when it answers false, no step is
    // shown.
    if (startKeepingProgress()) stepActive();
}

void kqGuideHeroTrial::stop() {
    stopGuide();
    setCanExec(false);
}

void kqGuideHeroTrial::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bShowBuilding, &kqGuideHeroTrial::showGuideBuilding);
    runFlag(*this, m_bYanwuchangwnd, &kqGuideHeroTrial::showGuideYanwuchang);
    runFlag(*this, m_bShowPata, &kqGuideHeroTrial::showGuidePata);
}

void kqGuideHeroTrial::stepActive() {
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showNewFuncOpen(stack, kFuncHeroTrial); });
    kqGuideWnd* shown = pointAt(575, 315, 300, 300, texts({400185}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bShowBuilding = true; }));
}

void kqGuideHeroTrial::showGuideBuilding() {
    clearOverlay();
    // Also clears away the banner the first step opened, so the drill ground can be seen under the
    // finger.
    hideAll();
    kqGuideWnd* shown = pointAt(570, 470, 200, 100);
    if (!shown) return markOver();
    shown->setNpcDlgVisible(false);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bYanwuchangwnd = true; }));
    // The effect is played through the overlay, so it comes after pointAt has returned one.
    shown->playBuildingEffect(EBuildingType_BattleDrill, {}, false, 0, true);
}

void kqGuideHeroTrial::showGuideYanwuchang() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showYanwuchang(stack); });
    kqGuideWnd* shown = pointAt(550, 380, 200, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bShowPata = true; }));
}

void kqGuideHeroTrial::showGuidePata() {
    hideOverlay();
    hideWnd(kqWnd::Yanwuchang);
    // Without today's trials the handler asks for them, and its answer shows the window again.
    if (g_Self && g_Self->kHerotrialHandler) g_Self->kHerotrialHandler->openHeroTrial();
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroTrialWnd(stack); });
    kqGuideWnd* shown = reshowOverlay();
    // Progress is stored before the overlay is checked, so the lesson counts as done even when
    // there is nothing to show the closing words on.
    saveDone();
    if (!shown) return markOver();
    // The last step has no target: the old tap callback is removed, two lines of text are queued,
    // and a tap on the background ends the lesson.
    shown->setTouchFunction(nullptr);
    shown->setDialogContentList(texts({600116, 400186}));
    shown->setTouchCanHide(true);
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] { markOver(); }));
}
