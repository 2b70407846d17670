#include "game/gamelogic/login/kqLoginState.hpp"

#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamebase/GlobalVars.hpp"

void kqLoginState::onEnter() {
    // Whatever the way back to Login (logout, a refused ticket, a lost channel login),
    // nothing of the last account may go out in the next one's requests.
    if (g_NetMsgHandler) g_NetMsgHandler->resetAccountState();
    if (g_Self) g_Self->init();
    g_LoginScene = createLoginScene();
    replaceSceneWithFade(g_LoginScene.get());
    g_LoginScene->showLogin();
}

void kqLoginState::onExit() {
    if (g_LoginScene) g_LoginScene->free();
    if (g_GameStateMachine) g_GameStateMachine->freeUnusedMem();
}
