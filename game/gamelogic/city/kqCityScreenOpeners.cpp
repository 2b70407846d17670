// What opens the city's screens that the model asks for (kqScreens), registered at start-up:
// what the music follows, the city map's turn, the science detail, the role's level-up and what
// follows game events.
#include "game/gamelogic/city/kqMainWnd.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/city/kqCityScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqMusicState.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/city/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqTechWnd_New.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"

namespace {

kqMusicScreens musicScreens() {
    kqMusicScreens out;
    out.gameState = g_GameStateMachine ? g_GameStateMachine->getCurrStateId() : GameState_Invalid;
    if (!g_MainScene) return out;
    const kqMainScene& scene = *g_MainScene;
    const auto showing = [](const kqBaseWnd* wnd) { return wnd && wnd->isVisible() && wnd->isShow(); };
    const auto held = [&](kqWndId id) { return showing(scene.getWnd<kqBaseWnd>(id)); };
    out.balanceWin = held(kqWnd::BalanceWin);
    out.balanceLose = held(kqWnd::BalanceLose);
    out.combat = showing(scene.wndCombat.get()) || held(kqWnd::Combat);
    out.warForce = held(kqWnd::WarForce);
    out.embattle = showing(scene.wndEmbattle.get()) || held(kqWnd::Embattle);
    out.formation = held(kqWnd::Formation);
    return out;
}

}  // namespace

void kqWnd::registerCityScreens() {
    kqScreens::handle<kqAskMusicScreens>([](const kqAskMusicScreens&) { return musicScreens(); });
    openOnMainScene<kqRotateScene>([](kqMainScene& scene, const kqRotateScene& request) {
        kqMainWnd* wnd = scene.mainWnd();
        if (!wnd || !wnd->mainScene) return;
        std::optional<float> seconds;
        if (request.duration) seconds = static_cast<float>(*request.duration);
        wnd->mainScene->rotateScene(static_cast<float>(request.angle), request.animated, seconds);
    });
    openOnMainScene<kqRefreshTechDetail>([](kqMainScene& scene, const kqRefreshTechDetail& request) {
        kqTechWnd_New* wnd = scene.getWnd<kqTechWnd_New>(kqWnd::Tech);
        if (!wnd) return;
        engine::RefPtr<kqTechWnd_New> hold(wnd);
        if (wnd->techItemDetail) wnd->techItemDetail->refresh(request.scienceId);
    });
    // The activeness experience's level-up (kind 3): closing it acknowledges the level.
    kqScreens::handle<kqShowNewRoleLevel>([](const kqShowNewRoleLevel& request) {
        if (!g_MainScene) {
            kqScreens::unshown(request);
            return;
        }
        onMainScene([&](kqMainScene& scene) { showNewRoleLevel(scene, 0, 3, nullptr, request.onClose); });
    });
    // The sweep's level-up (kind 2): closing it opens the sweep result.
    kqScreens::handle<kqShowNewRoleLevelSweep>([](const kqShowNewRoleLevelSweep& request) {
        if (!g_MainScene) {
            kqScreens::unshown(request);
            return;
        }
        onMainScene([&](kqMainScene& scene) { showNewRoleLevel(scene, 0, 2, request.sweepAnswer, request.onClose); });
    });
    kqScreens::handle<kqFollowGameEvent>([](const kqFollowGameEvent& request) {
        // Each exists only while its state allows.
        if (g_NewFuncOpen) g_NewFuncOpen->performNewFunc(request.name);
        if (g_Guide) g_Guide->guideEventNotify(request.name);
    });
}
