/*
 * Runs the end of a battle. Entering the state has the result graded and starts the closing talk;
 * talkOver then sends the result, poses the winners and starts the wait. The listeners set up by
 * init only note which battle type an answer belongs to, and update turns a noted answer into an
 * event or the balance window once the wait is over. Each enter needs a talkOver after it, since
 * update does nothing while talking is set.
 */
#include "game/gamecore/battle/kqCombatFinishStates.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatKinds.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroStateMachine.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"

void kqCombatState_Finish::init(int id) {
    kqCombatState::init(id);
    talking = true;
    accumTime = 0;
    // A state set up again listens once, not twice.
    dropListeners();
    // Without an event bus nothing is registered, so m_answered stays empty and only a refused
    // result can end the wait.
    if (!g_GameEventMgr) return;
    // The result answers of the kinds (the replay's end the result sends itself).
    for (const kqCombatKind& kind : kqCombatKinds::all()) {
        if (!kind.resultEvent) continue;
        const int type = kind.type;
        // The listener just notes the answer, which may come before the wait is over. The set
        // makes a repeated answer count once.
        g_GameEventMgr->registerEvent(&m_listeners, [this, type] { m_answered.insert(type); }, kind.resultEvent);
    }
    m_registered = true;
}

kqCombatState_Finish::~kqCombatState_Finish() { dropListeners(); }

void kqCombatState_Finish::free() { dropListeners(); }

void kqCombatState_Finish::dropListeners() {
    // The flag lets free and the destructor both come here with only one removal.
    if (!m_registered) return;
    // The bus may be gone already at exit; a registration needs no bus to be dropped.
    kqGameEventMgr::unregisterAllEvents(&m_listeners);
    m_registered = false;
}

void kqCombatState_Finish::enter() {
    talking = true;
    if (g_CombatSystem && g_CombatSystem->combatResult) g_CombatSystem->combatResult->calcFightResult();
    kqScreens::show(kqFinishCombatTalk{});
}

void kqCombatState_Finish::talkOver() {
    talking = false;
    // Old answers are cleared before the result is sent below, so that one arriving during the
    // send itself is kept.
    m_answered.clear();
    sendUIEvent = false;
    accumTime = 0;
    kqScreens::show(kqGatherEnergyBallImmediate{});
    if (g_CombatSystem && g_CombatSystem->combatResult) g_CombatSystem->combatResult->sendServerResult();
    playWinnerPos();
    playFightCheerMusic();
}

void kqCombatState_Finish::playFightCheerMusic() {
    if (!g_Audio) return;
    const bool won = g_CombatSystem && g_CombatSystem->combatResult &&
                     g_CombatSystem->combatResult->clientBattleResult.Result >= EBattleResult::EBattleResult_win1;
    g_Audio->playMusic(won ? AudioDefine::BGM_FIGHT_CHEER_WIN : AudioDefine::BGM_FIGHT_CHEER_LOSE);
}

void kqCombatState_Finish::playWinnerPos() {
    if (!g_CombatSystem || !g_CombatSystem->combatResult) return;
    for (kqHero* hero : g_CombatSystem->getHeros(g_CombatSystem->combatResult->winForce, true))
        fighterOf(hero)->setCurrState(HeroState_Win);
}

void kqCombatState_Finish::update(double dt) {
    if (talking) return;
    accumTime += dt;
    // accumTime keeps growing past the limit, so each later frame looks again until an answer is
    // there.
    if (accumTime < kEndWaitSeconds) return;
    // A refused result ends the battle as a loss, whatever the kind: its answer never comes, and
    // the lose window leads back to where the fight began.
    if (g_CombatSystem && g_CombatSystem->combatResult && g_CombatSystem->combatResult->refused()) {
        if (!sendUIEvent) kqScreens::show(kqShowBalance{g_CombatSystem->combatResult->outcome()});
        sendUIEvent = true;
        return;
    }
    for (const kqCombatKind& kind : kqCombatKinds::all()) {
        if (!m_answered.contains(kind.type)) continue;
        switch (kind.end) {
            case kqCombatEnd::None: break;
            case kqCombatEnd::Event:
                if (sendUIEvent) break;
                sendGameEvent(kind.endEvent);
                sendUIEvent = true;
                break;
            case kqCombatEnd::Balance: {
                if (sendUIEvent) break;
                kqScreens::show(kqShowBalance{g_CombatSystem->combatResult->outcome()});
                sendUIEvent = true;
                break;
            }
            case kqCombatEnd::EveryAnswer:
                // This case leaves sendUIEvent alone and uses the answer up, so the next answer of
                // the type sends the event again.
                sendGameEvent(kind.endEvent);
                m_answered.erase(kind.type);
                break;
        }
    }
}
