#include "game/gamecore/battle/kqCombatFinishStates.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

namespace {

struct Listener {
    const char* event;
    bool kqCombatState_Finish::*flag;
};

// The result answers of the modes (the replay's end the result sends itself).
constexpr Listener kListeners[] = {
    {kqGameEvent::Event_LevelBattleResultSyn_Ack, &kqCombatState_Finish::recvLevelResultAck},
    {kqGameEvent::Event_ArenaFightResultSyn_Ack, &kqCombatState_Finish::recvArenaResultAck},
    {kqGameEvent::Event_FriendFightResultSyn_Ack, &kqCombatState_Finish::recvFriendResultAck},
    {kqGameEvent::Event_YuanZhengFightResultSyn_Ack, &kqCombatState_Finish::recvYuanzhengResultAck},
    {kqGameEvent::Event_ArenaFightRecordEnd_Ack, &kqCombatState_Finish::recordArenaFightOver},
    {kqGameEvent::Event_PataFightResult_Ack, &kqCombatState_Finish::recvPataResultAck},
    {kqGameEvent::Event_HeroTrialResult_Ack, &kqCombatState_Finish::recvHeroTrialResultAck},
    {kqGameEvent::Event_LegionBossFightResultSyn_Ack, &kqCombatState_Finish::recvLegionBossResultAck},
};

}  // namespace

void kqCombatState_Finish::init(int id) {
    kqCombatState::init(id);
    talking = true;
    accumTime = 0;
    notityNode = engine::Node::create();
    if (!g_GameEventMgr) return;
    for (const Listener& l : kListeners) {
        bool kqCombatState_Finish::*flag = l.flag;
        g_GameEventMgr->registerEvent(notityNode.get(), [this, flag] { this->*flag = true; }, l.event);
    }
    m_registered = true;
}

void kqCombatState_Finish::free() {
    if (!m_registered || !notityNode) return;
    // The bus may be gone already at exit; a registration needs no bus to be dropped.
    kqGameEventMgr::unregisterAllEvents(notityNode.get());
    m_registered = false;
}

void kqCombatState_Finish::enter() {
    talking = true;
    if (g_CombatSystem && g_CombatSystem->combatResult) g_CombatSystem->combatResult->calcFightResult();
    kqUi().finishCombatTalk();
}

void kqCombatState_Finish::talkOver() {
    talking = false;
    recvLevelResultAck = recvArenaResultAck = recvFriendResultAck = recvYuanzhengResultAck = false;
    recvPataResultAck = recvHeroTrialResultAck = recvLegionBossResultAck = false;
    recordArenaFightOver = false;
    sendUIEvent = false;
    accumTime = 0;
    kqUi().gatherEnergyBallImmediate();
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
        hero->setCurrState(HeroState_Win);
}

void kqCombatState_Finish::update(double dt) {
    if (talking) return;
    accumTime += dt;
    if (accumTime < kEndWaitSeconds) return;
    const auto once = [this](bool received, const char* event) {
        if (!received || sendUIEvent) return;
        sendGameEvent(event);
        sendUIEvent = true;
    };
    once(recvLevelResultAck, kqGameEvent::Event_LevelBattleEnd);
    once(recvArenaResultAck, kqGameEvent::Event_ArenaBattleEnd);
    if (recvFriendResultAck && !sendUIEvent) {
        const nlohmann::ordered_json& answer = g_BattleResultSynAck;
        const auto found = answer.is_object() ? answer.find("Result") : answer.end();
        const int result = answer.is_object() && found != answer.end() && found->is_number() ? found->get<int>() : 0;
        kqUi().showBalance(result);
        sendUIEvent = true;
    }
    once(recvLegionBossResultAck, kqGameEvent::Event_LegionBossBattleEnd);
    once(recvYuanzhengResultAck, kqGameEvent::Event_YuanZhengBattleEnd);
    if (recordArenaFightOver) {
        sendGameEvent(kqGameEvent::Event_ArenaBattleRecordEnd);
        recordArenaFightOver = false;
    }
    once(recvPataResultAck, kqGameEvent::Event_PataBattleEnd);
    once(recvHeroTrialResultAck, kqGameEvent::Event_HeroTrialBattleEnd);
}
