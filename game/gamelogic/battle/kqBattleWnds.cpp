#include "game/gamelogic/battle/kqBattleWnds.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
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

}  // namespace kqWnd
