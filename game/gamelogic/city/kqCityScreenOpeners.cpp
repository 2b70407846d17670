// What opens the city's screens that the model asks for (kqScreens), registered at start-up:
// what the music follows, the city map's turn and a building's displays, the science detail,
// the role's level-up and what follows game events.
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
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
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqTechWnd_New.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"

namespace {

kqMusicScreens musicScreens() {
    kqMusicScreens out;
    out.gameState = g_GameStateMachine ? g_GameStateMachine->getCurrStateId() : GameState_Invalid;
    const kqWndStack* stack = kqWndStack::running();
    // Without a running stack only the game state is filled in; the window flags keep their
    // defaults.
    if (!stack) return out;
    const auto held = [&](kqWndId id) {
        const kqBaseWnd* wnd = stack->getWnd(id);
        // Being on the stack is not enough: a window counts only when it is visible and also
        // reports itself shown.
        return wnd && wnd->isVisible() && wnd->isShow();
    };
    out.balanceWin = held(kqWnd::BalanceWin);
    out.balanceLose = held(kqWnd::BalanceLose);
    out.combat = held(kqWnd::Combat);
    out.warForce = held(kqWnd::WarForce);
    out.embattle = held(kqWnd::Embattle);
    out.formation = held(kqWnd::Formation);
    return out;
}

}  // namespace

void kqWnd::registerCityScreens() {
    kqScreens::handle<kqAskMusicScreens>([](const kqAskMusicScreens&) { return musicScreens(); });
    openOnWndStack<kqRotateScene>([](kqWndStack& stack, const kqRotateScene& request) {
        // getWnd looks the main window up without opening it, so a turn requested while the city
        // is not there is dropped.
        kqMainWnd* wnd = stack.getWnd<kqMainWnd>(kqWnd::Main);
        if (!wnd || !wnd->mainScene()) return;
        // A request without a duration passes an empty optional on, leaving the timing to
        // rotateScene, instead of a 0 that would read as a real length.
        std::optional<float> seconds;
        if (request.duration) seconds = static_cast<float>(*request.duration);
        wnd->mainScene()->rotateScene(static_cast<float>(request.angle), request.animated, seconds);
    });
    openOnWndStack<kqRefreshBuilding>([](kqWndStack& stack, const kqRefreshBuilding& request) {
        kqMainWnd* wnd = stack.getWnd<kqMainWnd>(kqWnd::Main);
        if (!wnd || !wnd->mainScene() || !wnd->mainScene()->buildingHandler()) return;
        for (const auto& building : wnd->mainScene()->buildingHandler()->buildings())
            if (building->buildingType() == request.buildingType) {
                // There is no break after a match: if several buildings share the type, all of
                // them are redrawn, and the notice mark is updated along with the picture.
                building->updateBuilding();
                building->updateNotify();
            }
    });
    openOnWndStack<kqRefreshTechDetail>([](kqWndStack& stack, const kqRefreshTechDetail& request) {
        kqTechWnd_New* wnd = stack.getWnd<kqTechWnd_New>(kqWnd::Tech);
        if (!wnd) return;
        // Keeps the window, and with it the detail it owns, alive until the refresh is over.
        engine::RefPtr<kqTechWnd_New> hold(wnd);
        if (wnd->techItemDetail()) wnd->techItemDetail()->refresh(request.scienceId);
    });
    // The activeness experience's level-up (kind 3): closing it acknowledges the level.
    kqScreens::handle<kqShowNewRoleLevel>([](const kqShowNewRoleLevel& request) {
        // With no stack to show the window on, its closing could never run onClose. The request is
        // therefore handed whole to kqScreens::unshown instead of being dropped, unlike the turn
        // and refresh requests above, which have nobody waiting on them.
        if (!kqWndStack::running()) {
            kqScreens::unshown(request);
            return;
        }
        // The callback borrows `request` by reference, so it has to run before this handler
        // returns. The null pointer stands where the sweep variant below passes its answer.
        onWndStack([&](kqWndStack& stack) { showNewRoleLevel(stack, 0, 3, nullptr, request.onClose); });
    });
    // The sweep's level-up (kind 2): closing it opens the sweep result.
    kqScreens::handle<kqShowNewRoleLevelSweep>([](const kqShowNewRoleLevelSweep& request) {
        // Same guard as for the activeness level-up: this request carries an onClose too, and here
        // also the sweep answer that would otherwise be lost.
        if (!kqWndStack::running()) {
            kqScreens::unshown(request);
            return;
        }
        onWndStack([&](kqWndStack& stack) { showNewRoleLevel(stack, 0, 2, request.sweepAnswer, request.onClose); });
    });
    kqScreens::handle<kqFollowGameEvent>([](const kqFollowGameEvent& request) {
        // Each exists only while its state allows.
        if (g_NewFuncOpen) g_NewFuncOpen->performNewFunc(request.name);
        // The guide gets the same event name after the new-function check, so whatever that check
        // opens is already under way when the guide reacts. Either object may be missing without
        // stopping the other.
        if (g_Guide) g_Guide->guideEventNotify(request.name);
    });
}
