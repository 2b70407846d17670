#pragma once
// What the battle screens ask of the running battle (g_CombatSystem and its parts), in one
// place: the screens drive the battle and read its data only through these. Each does nothing
// (or answers "no battle") while no battle system exists.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class kqCombatStage;

namespace kqCombatCalls {

// One tick of the battle (the battle screen's frame).
void update();
// The battle's own pause, for a talk or the pause window: every battle node freezes.
void pause();
void resume();
// Fixed steps per second of real time: 1, 1.3 or 1.6.
void setSpeed(double speed);
void setAutoCombat(bool on);
bool isAutoCombat();
// Starts the round controller (round 1 of the wave).
void startRounds();

// The battle's scene and talk, as the embattle window or the test battle set them.
int combatSceneId();
int combatTalkId();
// What the embattle window writes before it sends a battle request.
void setSceneAndTalk(int sceneId, int talkId);
// The campaign level's ready request with the lineup's formation and twelve slots.
void sendLevelBattleReady(int levelMode, int forceMapId, int forceLevelId, int formationId,
                          const std::vector<int>& layOut);
// Puts the left side's heroes, then the right side's, on the stage.
void attachSides(kqCombatStage& stage);
// The right side's current wave, 1 for the first.
int enemySection();
// The battle's kind (COMBAT_TYPE_...), and whether it is one against another player.
int combatType();
bool isPvP();
// The campaign level of the running battle, when it is one: LevelMode, ForceMapId,
// ForceLevelId of its ready answer (or of the test battle's record).
struct LevelOfBattle {
    int levelMode = 1;
    int forceMapId = 0;
    int forceLevelId = 0;
};
std::optional<LevelOfBattle> levelOfBattle();
// The graded outcome is a win (the finish state has graded it).
bool isWin();
// The battle's state (CombatState_...), and the finish state's end of the finishing talk.
int combatStateId();
void talkOver();
// The prologue's end: the battle leaves its finish state for the first-battle finish.
void toFirstCombatFinish();
// The battle's script hears that the opening talk is over (or that the battle has none).
void levelStartTalkOver();

}  // namespace kqCombatCalls
