#include "game/gamelogic/battle/kqBattleWnds.hpp"

#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "game/gamelogic/city/kqPlaceholderWnds.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace kqWnd {

namespace {

kqCombatTalkWnd* openTalk(kqMainScene& scene) { return scene.openWnd<kqCombatTalkWnd>(CombatTalk); }

// A stand-in result window is asked what the real one will be.
void openResult(kqMainScene& scene, kqWndId id, int result) {
    kqBaseWnd* wnd = scene.openWnd(id);
    if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd)) stand->call("refreshResultData(" + std::to_string(result) + ")");
}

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

void showBalanceWin(kqMainScene& scene, int result) { openResult(scene, BalanceWin, result); }

void showBalanceLose(kqMainScene& scene, int result) { openResult(scene, BalanceLose, result); }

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

}  // namespace kqWnd
