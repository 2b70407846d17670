#include "game/gamelogic/battle/kqBattleWnds.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatPauseWnd.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqDamageStatWnd.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/city/kqPlaceholderWnds.hpp"

namespace kqWnd {

namespace {

kqCombatTalkWnd* openTalk(kqMainScene& scene) { return scene.openWnd<kqCombatTalkWnd>(CombatTalk); }

}  // namespace

void showCombat(kqMainScene& scene) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* talk = scene.getOrMakeWnd<kqCombatTalkWnd>(CombatTalk)) talk->newBattle();
    if (auto* screen = scene.openWnd<kqCombatWnd>(Combat)) screen->refresh();
}

void showBalance(kqMainScene& scene, const kqBattleOutcome& outcome) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (!outcome.won()) {
        showBalanceLose(scene, outcome);
        return;
    }
    // The tracker decides what comes before the win window: new forces, the level-up banner.
    if (g_NewFuncOpen && g_NewFuncOpen->powerOn && g_NewFuncOpen->takeWinResult(outcome)) return;
    showBalanceWin(scene, outcome);
}

void showBalanceWin(kqMainScene& scene, const kqBattleOutcome& outcome, std::optional<std::string> event) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqBalanceWinWnd>(BalanceWin)) wnd->refreshResultData(outcome, std::move(event));
}

void showBalanceLose(kqMainScene& scene, const kqBattleOutcome& outcome) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqBalanceLoseWnd>(BalanceLose)) wnd->refreshResultData(outcome);
}

void showPataBalance(kqMainScene& scene, const kqBattleOutcome& outcome) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (outcome.won())
        showPataBalanceWin(scene, false);
    else
        showBalanceLose(scene, outcome);
}

void showCombatPause(kqMainScene& scene) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqCombatPauseWnd>(CombatPause)) wnd->refresh();
}

void showDamageStat(kqMainScene& scene) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqDamageStatWnd>(DamageStat)) wnd->refresh();
}

void startCombatTalk(kqMainScene& scene, int section) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (kqCombatTalkWnd* talk = openTalk(scene)) talk->start(section);
}

void finishCombatTalk(kqMainScene& scene) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (kqCombatTalkWnd* talk = openTalk(scene)) talk->finish();
}

bool roundCombatTalk(kqMainScene& scene, int section, int round) {
    engine::RefPtr<kqMainScene> hold(&scene);
    kqCombatTalkWnd* talk = openTalk(scene);
    return talk && talk->newRound(section, round);
}

bool leaveBattle(kqMainScene& scene, const char* outcome) {
    engine::RefPtr<kqMainScene> hold(&scene);
    const bool replay = kqCombatCalls::combatType() == COMBAT_TYPE_ARENARECORD;
    kqCombatCalls::finish();
    if (kqBaseWnd* screen = scene.getWnd(Combat)) screen->hide();
    if (replay) return false;
    if (scene.wndEmbattle) {
        engine::RefPtr<kqEmbattleWnd> embattle = scene.wndEmbattle;
        embattle->gotoPrevWnd();
        if (outcome) kqNetMsgFamily::sendEvent(outcome);
    }
    return true;
}

namespace {

// Registers a request of the battle screen's parts: they act only on a screen already made.
template <class Request, class Act>
void onCombatScreen(Act act) {
    kqScreens::handle<Request>([act](const Request& request) -> kqScreens::Answer<Request> {
        kqCombatWnd* screen = g_MainScene ? g_MainScene->getWnd<kqCombatWnd>(kqWnd::Combat) : nullptr;
        if (!screen) return kqScreens::Answer<Request>();
        engine::RefPtr<kqCombatWnd> hold(screen);
        return act(*screen, request);
    });
}

}  // namespace

void registerBattleScreens() {
    openOnMainScene<kqShowCombat>([](kqMainScene& scene, auto&) { showCombat(scene); });
    openOnMainScene<kqHideEmbattle>([](kqMainScene& scene, auto&) {
        if (scene.wndEmbattle) scene.wndEmbattle->hide();
    });
    openOnMainScene<kqShowBalance>([](kqMainScene& scene, const kqShowBalance& request) { showBalance(scene, request.outcome); });
    openOnMainScene<kqStartCombatTalk>(
        [](kqMainScene& scene, const kqStartCombatTalk& request) { startCombatTalk(scene, request.section); });
    openOnMainScene<kqFinishCombatTalk>([](kqMainScene& scene, auto&) { finishCombatTalk(scene); });
    kqScreens::handle<kqRoundCombatTalk>([](const kqRoundCombatTalk& request) {
        bool started = false;
        onMainScene([&](kqMainScene& scene) { started = roundCombatTalk(scene, request.wave, request.round); });
        return started;
    });
    kqScreens::handle<kqIsCombatTalkShown>([](const kqIsCombatTalkShown&) { return kqCombatWnd::talkShown(); });
    onCombatScreen<kqGatherEnergyBallImmediate>([](kqCombatWnd& screen, auto&) { screen.gatherEnergyBallImmediate(); });
    onCombatScreen<kqSpawnEnergyBall>([](kqCombatWnd& screen, const kqSpawnEnergyBall& request) {
        screen.spawnEnergyBall(request.side, request.position, request.energy);
    });
    onCombatScreen<kqPlayLegendEnergyGetFx>([](kqCombatWnd& screen, auto&) { screen.playLegendEnergyGetFx(); });
    onCombatScreen<kqShowFormationEffect>([](kqCombatWnd& screen, auto&) { return screen.showFormationEffect(); });
    onCombatScreen<kqRefreshHeroUIList>([](kqCombatWnd& screen, auto&) { screen.refreshHeroUIList(); });
    onCombatScreen<kqShowBossWarning>([](kqCombatWnd& screen, auto&) { screen.showBossWarning(); });
    onCombatScreen<kqRefreshBoss>([](kqCombatWnd& screen, auto&) { screen.refreshBoss(); });
}

}  // namespace kqWnd
