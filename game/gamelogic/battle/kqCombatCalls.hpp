#pragma once
// What the battle screens ask of the running battle (g_CombatSystem and its parts), in one
// place: the screens drive the battle and read its data only through these. Each does nothing
// (or answers "no battle") while no battle system exists.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class kqCombatStage;
class kqHero;

namespace kqCombatCalls {

// One tick of the battle (the battle screen's frame).
void update();
// Whether a screen shows the running battle. One that none shows (the headless runner plays it)
// is ticked by whoever plays it, not by a battle screen left showing from the battle before.
bool isWatched();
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

// --- what the battle screen shows ---------------------------------------------------------
bool isPaused();
// Ends the battle (the result windows and the pause window's exit).
void finish();
// The player's side: left, except in a replay where the player defended.
int viewerSide();
// The side's heroes of the current wave, in cell order.
std::vector<kqHero*> heros(int side);
// The round of the wave (0 before its first) and the battle's most rounds.
int curRound();
int maxRound();
// The right side's wave and its number of waves.
int curWave();
int maxWave();
bool isBossLevel();
// The boss's template id and big skill id; (-1, -1) where there is none.
std::pair<int, int> bossIdSkillId();
kqHero* bossHero(int templateId);
// A side's formation badge of the current wave: its formation id and level (0 when none).
struct FormationBadge {
    int formationId = 0;
    int level = 0;
};
FormationBadge formationOf(int side);
// The battle is in its fight state, fighting (no wave coming in), and both sides have HP left.
bool isFighting();
// The name of the player-against-player kind, for the screen's refusals.
std::string pvpTypeDesc();

// --- the tutorial battles' guide ------------------------------------------------------------
// What the screens ask of the scripted-battle dispatcher (g_CombatGuide) and the prologue's
// first-battle panel it holds; without a dispatcher each answers as a battle without a script:
// big skills may be tapped, no panel exists, and the hooks do nothing.
bool guideCanTouchBigSkill();
void guideCheckHeroMpFull(kqHero* hero);
void guideHeroDiedShowBall(double x, double y);
bool guidePanelShown();
void guideHideGodEquipBallGuide();
// A talk line of falling stones: true when the panel starts them now (the line is not shown).
bool guideShowFallStone();
// The talk hides: once the stones have started, the panel has done its part and goes (its
// layer leaves the battle screen).
void guideReleasePanelAfterStones();

}  // namespace kqCombatCalls
