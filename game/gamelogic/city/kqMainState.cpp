#include "game/gamelogic/city/kqMainState.hpp"

#include "game/gamecore/kqMusicState.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamebase/GlobalVars.hpp"

void kqMainState::onEnter() {
    echo("kqMainState.onEnter");
    m_updatedThisStay = false;
    if (g_Self) g_Self->onAfterEnterGame();
    // The idle battle system the last exit left and the previous banner tracker are replaced here.
    delete g_CombatSystem;
    g_CombatSystem = kqCombatSystem::create();
    g_Guide = kqGuide::create();
    g_Guide->init();
    g_MainScene = kqMainScene::create();
    delete g_NewFuncOpen;
    g_NewFuncOpen = kqNewFuncOpen::create();
    g_NewFuncOpen->initMember();
    g_QuickLink = kqQuickLink::create();
    replaceSceneWithFade(g_MainScene.get());
}

void kqMainState::onExit() {
    // A battle under way goes with the city first: its sides hold the battle screen's stage,
    // which the main scene frees, and a way back to the login may leave mid-fight. An idle
    // battle system stands in until the next entry replaces it.
    delete g_CombatSystem;
    g_CombatSystem = kqCombatSystem::create();
    if (g_MainScene) g_MainScene->free();
    g_MainScene.reset();
    if (g_Guide) g_Guide->free();
    delete g_Guide;
    g_Guide = nullptr;
    if (g_QuickLink) g_QuickLink->free();
    delete g_QuickLink;
    g_QuickLink = nullptr;
    if (g_Self) g_Self->onBeforeExitGame();
    if (g_GameStateMachine) g_GameStateMachine->freeUnusedMem();
}

void kqMainState::onForeground() {
    if (g_MainScene) g_MainScene->popupWelcomeback();
}

void kqMainState::onUpdate(double dt) {
    if (!m_updatedThisStay) dt = 0;
    m_updatedThisStay = true;
    if (g_Self) g_Self->update(dt);
    if (g_MainScene) g_MainScene->updateWnds(dt);
    if (g_Guide) g_Guide->update(dt);
    if (g_MusicState) g_MusicState->update();
}
