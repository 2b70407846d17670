#include "game/gamelogic/battle/kqCombatCalls.hpp"

#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStage.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"

namespace kqCombatCalls {

void update() {}
void pause() {}
void resume() {
    if (g_CombatSystem) g_CombatSystem->resume();
}
void setSpeed(double) {}
void setAutoCombat(bool) {}
bool isAutoCombat() { return false; }
void startRounds() {}

int combatSceneId() { return 1; }
int combatTalkId() { return 0; }
void setSceneAndTalk(int, int) {}
void sendLevelBattleReady(int, int, int, int, const std::vector<int>&) {}
void attachSides(kqCombatStage&) {}
int enemySection() { return 1; }
int combatType() { return g_CombatSystem ? g_CombatSystem->getCombatType() : COMBAT_TYPE_UNKNOWN; }
bool isPvP() { return g_CombatSystem && g_CombatSystem->isPvPCombatType(); }
std::optional<LevelOfBattle> levelOfBattle() { return std::nullopt; }
bool isWin() { return false; }
int combatStateId() { return g_CombatStateMachine ? g_CombatStateMachine->getCurrStateId() : CombatState_Invalid; }
void talkOver() {}
void toFirstCombatFinish() {
    if (g_CombatStateMachine) g_CombatStateMachine->setCurrStateId(CombatState_FirstCombatFinish);
}

}  // namespace kqCombatCalls
