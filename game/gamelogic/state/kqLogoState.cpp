/*
 * Keeps the logo scene in g_LogoScene: entering creates and shows it, leaving frees its window,
 * drops the reference and requests a purge.
 */
#include "game/gamelogic/state/kqLogoState.hpp"

#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/state/kqLogoScene.hpp"
#include "game/gamebase/GlobalVars.hpp"

void kqLogoState::onEnter() {
    g_LogoScene = createLogoScene();
    replaceSceneWithFade(g_LogoScene.get());
}

void kqLogoState::onExit() {
    if (g_LogoScene) g_LogoScene->free();
    g_LogoScene.reset();
    if (g_GameStateMachine) g_GameStateMachine->freeUnusedMem();
}
