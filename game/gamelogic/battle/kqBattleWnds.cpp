#include "game/gamelogic/battle/kqBattleWnds.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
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

bool shown(const kqMainScene& scene, kqWndId id) {
    const kqBaseWnd* wnd = scene.getWnd(id);
    return wnd && wnd->isShow();
}

}  // namespace

void showCombat(kqMainScene& scene) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* talk = scene.getOrMakeWnd<kqCombatTalkWnd>(CombatTalk)) talk->newBattle();
    if (auto* screen = scene.openWnd<kqCombatWnd>(Combat)) screen->refresh();
}

void showBalance(kqMainScene& scene, int result) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (result < EBattleResult::EBattleResult_win1) {
        showBalanceLose(scene, result);
        return;
    }
    if (g_NewFuncOpen && g_NewFuncOpen->powerOn) {
        if (g_NewFuncOpen->performNewForceOpen(result)) return;
        // A banner or the level-up window is up: it opens the result window when it closes.
        if (shown(scene, NewFuncOpen) || shown(scene, NewRoleLevel) || shown(scene, GodEquipNewGet)) return;
        if (g_Self && g_Self->levelChange) {
            showNewRoleLevel(scene);
            if (auto* screen = scene.getWnd<kqCombatWnd>(Combat)) {
                screen->hideUI();
                screen->layerScene->hideHeros();
            }
            g_Self->levelChange = false;
            return;
        }
    }
    showBalanceWin(scene, result);
}

void showBalanceWin(kqMainScene& scene, int result, std::optional<std::string> event) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqBalanceWinWnd>(BalanceWin)) wnd->refreshResultData(result, std::move(event));
}

void showBalanceLose(kqMainScene& scene, int result) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqBalanceLoseWnd>(BalanceLose)) wnd->refreshResultData(result);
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
