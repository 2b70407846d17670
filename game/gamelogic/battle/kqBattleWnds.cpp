/*
 * Opens, fills and closes the battle's windows on the window stack, and connects them to the
 * requests the game model sends through kqScreens. The openers follow one pattern: hold the
 * stack's holder, get or open the window, and fill it only if it exists. registerBattleScreens()
 * must run before such requests are made; its handlers look up the running stack or battle screen
 * at the time of each request. leaveBattle() is the common way out, and its result tells a played
 * battle from a replay.
 */
#include "game/gamelogic/battle/kqBattleWnds.hpp"

#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatPauseWnd.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqDamageStatWnd.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"

namespace kqWnd {

namespace {

kqCombatTalkWnd* openTalk(kqWndStack& stack) { return stack.openWnd<kqCombatTalkWnd>(CombatTalk); }

}  // namespace

void showCombat(kqWndStack& stack) {
    // This reference, repeated in the openers below, keeps the stack's holder alive until the
    // function ends, whatever opening or filling a window sets off.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // The talk window is made if needed but not opened here. Its reset comes before the battle
    // screen opens and refreshes, so a talk asked for from there already meets the new battle's
    // state.
    if (auto* talk = stack.getOrMakeWnd<kqCombatTalkWnd>(CombatTalk)) talk->newBattle();
    if (auto* screen = stack.openWnd<kqCombatWnd>(Combat)) screen->refresh();
}

void showBalance(kqWndStack& stack, const kqBattleOutcome& outcome) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (!outcome.won()) {
        showBalanceLose(stack, outcome);
        return;
    }
    // The tracker decides what comes before the win window: new forces, the level-up banner.
    if (kqNewFuncs::takeWinResult(outcome)) return;
    // Reached only when the tracker did not take the result over. No event is passed, so a win
    // window opened this way sends no extra event when the player leaves it.
    showBalanceWin(stack, outcome);
}

void showBalanceWin(kqWndStack& stack, const kqBattleOutcome& outcome, std::optional<std::string> event) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // The refresh has to follow every opening: it stores the event and lets the window's exit
    // buttons work again after an earlier battle used them up. The event is moved only when there
    // is a window to take it.
    if (auto* wnd = stack.openWnd<kqBalanceWinWnd>(BalanceWin)) wnd->refreshResultData(outcome, std::move(event));
}

void showBalanceLose(kqWndStack& stack, const kqBattleOutcome& outcome) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqBalanceLoseWnd>(BalanceLose)) wnd->refreshResultData(outcome);
}

void showCombatPause(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqCombatPauseWnd>(CombatPause)) wnd->refresh();
}

void showDamageStat(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqDamageStatWnd>(DamageStat)) wnd->refresh();
}

void startCombatTalk(kqWndStack& stack, int section) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (kqCombatTalkWnd* talk = openTalk(stack)) talk->start(section);
}

void finishCombatTalk(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (kqCombatTalkWnd* talk = openTalk(stack)) talk->finish();
}

bool roundCombatTalk(kqWndStack& stack, int section, int round) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    kqCombatTalkWnd* talk = openTalk(stack);
    // A talk window that could not be opened counts as no talk, so the caller gets false and need
    // not wait for one.
    return talk && talk->newRound(section, round);
}

// For a replay the battle ends and its screen hides, but the embattle window stays as it was and
// no outcome is sent. For a played battle the result is true even when no embattle window exists;
// in that case `outcome` is not sent either, because sending it belongs to the step back to the
// previous screen.
bool leaveBattle(kqWndStack& stack, const char* outcome) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // Read before finish(), so the answer describes the battle being left and does not depend on
    // what finish() resets.
    const bool replay = kqCombatCalls::combatType() == COMBAT_TYPE_ARENARECORD;
    kqCombatCalls::finish();
    // getWnd() only looks the window up, so leaving never creates a battle screen just to hide it.
    if (kqBaseWnd* screen = stack.getWnd(Combat)) screen->hide();
    if (replay) return false;
    if (kqEmbattleWnd* shared = stack.getWnd<kqEmbattleWnd>(Embattle)) {
        // Keeps the embattle window alive while it switches to the previous screen.
        engine::RefPtr<kqEmbattleWnd> embattle(shared);
        embattle->gotoPrevWnd();
        // Sent after the switch, so listeners run with the embattle window already gone back. A
        // null `outcome` sends nothing.
        if (outcome) kqNetMsgFamily::sendEvent(outcome);
    }
    return true;
}

namespace {

// Registers a request of the battle screen's parts: they act only on a screen already made.
template <class Request, class Act>
void onCombatScreen(Act act) {
    // `act` is captured by value because the handler outlives this call. Where the request's
    // answer type is void, both return statements are still valid C++, so one template serves
    // requests with and without a result.
    kqScreens::handle<Request>([act](const Request& request) -> kqScreens::Answer<Request> {
        kqCombatWnd* screen = kqWndStack::runningWnd<kqCombatWnd>(kqWnd::Combat);
        // Without a battle screen the request is answered with a default value and `act` does not
        // run.
        if (!screen) return kqScreens::Answer<Request>();
        // Keeps the screen alive in case `act` leads to its removal.
        engine::RefPtr<kqCombatWnd> hold(screen);
        return act(*screen, request);
    });
}

}  // namespace

void registerBattleScreens() {
    openOnWndStack<kqShowCombat>([](kqWndStack& stack, auto&) { showCombat(stack); });
    openOnWndStack<kqHideEmbattle>([](kqWndStack& stack, auto&) {
        // A plain lookup: an embattle window that was never made is not created only to be hidden.
        if (kqBaseWnd* embattle = stack.getWnd(Embattle)) embattle->hide();
    });
    openOnWndStack<kqShowBalance>([](kqWndStack& stack, const kqShowBalance& request) { showBalance(stack, request.outcome); });
    openOnWndStack<kqShowEmbattleArena>(
        [](kqWndStack& stack, const kqShowEmbattleArena& request) { showEmbattleArena(stack, request.playerInfo); });
    openOnWndStack<kqShowArenaShieldFormation>([](kqWndStack& stack, auto&) { showArenaShieldFormation(stack); });
    openOnWndStack<kqShowFormationEdit>(
        [](kqWndStack& stack, const kqShowFormationEdit& request) { showFormationEdit(stack, request.lineupType); });
    openOnWndStack<kqShowEmbattleFriend>(
        [](kqWndStack& stack, const kqShowEmbattleFriend& request) { showEmbattleFriend(stack, request.playerInfo); });
    openOnWndStack<kqShowEmbattleWorld>([](kqWndStack& stack, const kqShowEmbattleWorld& request) {
        // The mode picks the opener, and each gets the same target; EMBATTLE_TYPE_RAND_ROB, for
        // example, leads to showEmbattleRandRob(). A mode not listed opens nothing.
        switch (request.mode) {
        case EMBATTLE_TYPE_OCCUPY_RES: showEmbattleOccupyRes(stack, request.target); break;
        case EMBATTLE_TYPE_OCCUPY_PLAYER: showEmbattleOccupyPlayer(stack, request.target); break;
        case EMBATTLE_TYPE_RAND_ROB: showEmbattleRandRob(stack, request.target); break;
        case EMBATTLE_TYPE_YUANZHENG_TASK: showEmbattleYuanzhengTask(stack, request.target); break;
        default: break;
        }
    });
    openOnWndStack<kqShowEmbattlePata>(
        [](kqWndStack& stack, const kqShowEmbattlePata& request) { showEmbattlePata(stack, request.levelIndex); });
    openOnWndStack<kqShowEmbattleYuanzheng>(
        [](kqWndStack& stack, const kqShowEmbattleYuanzheng& request) { showEmbattleYuanzheng(stack, request.rival); });
    openOnWndStack<kqShowEmbattleLegionBoss>(
        [](kqWndStack& stack, const kqShowEmbattleLegionBoss& request) { showEmbattleLegionBoss(stack, request.boss); });
    openOnWndStack<kqShowEmbattleLegiond>(
        [](kqWndStack& stack, const kqShowEmbattleLegiond& request) { showEmbattleLegiond(stack, request.playerInfo); });
    // Lets the model ask for the current embattle mode without knowing the window class; 0 stands
    // for no embattle window.
    kqEmbattleModeNow = [] {
        auto* embattle = kqWndStack::runningWnd<kqEmbattleWnd>(Embattle);
        return embattle ? embattle->battleMode() : 0;
    };
    openOnWndStack<kqStartCombatTalk>(
        [](kqWndStack& stack, const kqStartCombatTalk& request) { startCombatTalk(stack, request.section); });
    openOnWndStack<kqFinishCombatTalk>([](kqWndStack& stack, auto&) { finishCombatTalk(stack); });
    kqScreens::handle<kqRoundCombatTalk>([](const kqRoundCombatTalk& request) {
        // The lambda writes its result through a reference, so it has to run before onWndStack()
        // returns. If it does not run, the answer stays false: no talk started.
        bool started = false;
        onWndStack([&](kqWndStack& stack) { started = roundCombatTalk(stack, request.wave, request.round); });
        return started;
    });
    kqScreens::handle<kqLeaveBattle>([](const kqLeaveBattle& request) {
        // Starts as true, so without a stack to act on the caller is told of a played battle, the
        // same answer kqBalanceWinWnd::leave() gives in that case.
        bool played = true;
        onWndStack([&](kqWndStack& stack) { played = leaveBattle(stack, request.outcome); });
        return played;
    });
    openOnWndStack<kqShowDamageStat>([](kqWndStack& stack, auto&) { showDamageStat(stack); });
    onCombatScreen<kqHideCombatUI>([](kqCombatWnd& screen, auto&) {
        screen.hideUI();
        // The scene layer may be absent while the screen exists, so the heroes are hidden only
        // when there is one.
        if (screen.layerScene()) screen.layerScene()->hideHeros();
    });
    // Registered directly and not through onCombatScreen(), since talkShown() is static and can
    // answer without a battle screen.
    kqScreens::handle<kqIsCombatTalkShown>([](const kqIsCombatTalkShown&) { return kqCombatWnd::talkShown(); });
    onCombatScreen<kqGatherEnergyBallImmediate>([](kqCombatWnd& screen, auto&) { screen.gatherEnergyBallImmediate(); });
    onCombatScreen<kqSpawnEnergyBall>([](kqCombatWnd& screen, const kqSpawnEnergyBall& request) {
        // The model's position is converted to the engine's type here, at the border between the
        // two.
        screen.spawnEnergyBall(request.side, toEngine(request.position), request.energy);
    });
    onCombatScreen<kqPlayLegendEnergyGetFx>([](kqCombatWnd& screen, auto&) { screen.playLegendEnergyGetFx(); });
    // Unlike its neighbours this handler returns the screen's result, which onCombatScreen()
    // passes on to whoever made the request.
    onCombatScreen<kqShowFormationEffect>([](kqCombatWnd& screen, auto&) { return screen.showFormationEffect(); });
    onCombatScreen<kqRefreshHeroUIList>([](kqCombatWnd& screen, auto&) { screen.refreshHeroUIList(); });
    onCombatScreen<kqShowBossWarning>([](kqCombatWnd& screen, auto&) { screen.showBossWarning(); });
    onCombatScreen<kqRefreshBoss>([](kqCombatWnd& screen, auto&) { screen.refreshBoss(); });
}

}  // namespace kqWnd
