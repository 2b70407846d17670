/*
 * Passes questions and commands from the battle screens to the global battle objects: the system,
 * the round controller, the state machine and the guide. These functions keep no state of their
 * own; they test the global they need at the moment of the call, so a screen may call them before
 * a battle exists or after it has gone. Without that object a command does nothing and a query
 * gives a fixed fallback. Scene, talk, level and wave questions go one step further, through the
 * system's combat data and its two players, which are tested as well.
 */
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStage.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamelogic/battle/kqNetMsgBattle.hpp"

namespace kqCombatCalls {

namespace {
// Null both when there is no battle system and when the system holds no data. Callers ask afresh
// for each use instead of keeping the pointer.
kqCombatData* data() { return g_CombatSystem ? g_CombatSystem->combatData : nullptr; }
}  // namespace

void update() {
    if (g_CombatSystem) g_CombatSystem->update();
}
bool isWatched() { return g_CombatSystem && g_CombatSystem->watched; }
void pause() {
    if (g_CombatSystem) g_CombatSystem->pause();
}
void resume() {
    if (g_CombatSystem) g_CombatSystem->resume();
}
void setSpeed(double speed) {
    if (g_CombatSystem) g_CombatSystem->setSpeed(speed);
}
void setAutoCombat(bool on) {
    if (g_CombatSystem) g_CombatSystem->setAutoCombat(on);
}
bool isAutoCombat() { return g_CombatSystem && g_CombatSystem->isAutoCombat(); }
void startRounds() {
    if (g_CombatRound) g_CombatRound->start();
}

// Without combat data the scene falls back to 1 while the talk falls back to 0.
int combatSceneId() { return data() ? data()->combatSceneId : 1; }
int combatTalkId() { return data() ? data()->combatTalkId : 0; }
void setSceneAndTalk(int sceneId, int talkId) {
    if (!data()) return;
    data()->combatSceneId = sceneId;
    data()->combatTalkId = talkId;
}
void sendLevelBattleReady(int levelMode, int forceMapId, int forceLevelId, int formationId,
                          const std::vector<int>& layOut) {
    // The slots become a JSON array in the same order, so {5, 0, 7} is sent as [5,0,7]; empty
    // slots must already be in the vector, as none are added here.
    kqNetMsgBattle::LevelBattleReady_Req(levelMode, forceMapId, forceLevelId, formationId,
                                         nlohmann::ordered_json(layOut));
}
// The two sides are tested separately, so a battle with just one player set still gets that
// player's heroes on the stage.
void attachSides(kqCombatStage& stage) {
    if (!data()) return;
    if (data()->leftPlayer) data()->leftPlayer->attachHeros(&stage);
    if (data()->rightPlayer) data()->rightPlayer->attachHeros(&stage);
}
int enemySection() { return data() && data()->rightPlayer ? data()->rightPlayer->curSection : 1; }
int combatType() { return g_CombatSystem ? g_CombatSystem->getCombatType() : COMBAT_TYPE_UNKNOWN; }
bool isPvP() { return g_CombatSystem && g_CombatSystem->isPvPCombatType(); }
// Answers only for the level and local-test kinds, then reads the record kept under that same
// kind. A missing record, or one that is not a JSON object, gives no level instead of a default
// one.
std::optional<LevelOfBattle> levelOfBattle() {
    if (!data()) return std::nullopt;
    const int type = combatType();
    if (type != COMBAT_TYPE_LEVEL && type != COMBAT_TYPE_LOCALTEST) return std::nullopt;
    const nlohmann::ordered_json* record = data()->getRecord(type);
    if (!record || !record->is_object()) return std::nullopt;
    // A missing key gives the fallback, and the same fallback is handed to the conversion of a
    // value that is present.
    auto number = [&](const char* key, int fallback) {
        auto it = record->find(key);
        return it != record->end() ? kqRecord::whole<int>(*it, fallback) : fallback;
    };
    LevelOfBattle level;
    level.levelMode = number("LevelMode", 1);
    level.forceMapId = number("ForceMapId", 0);
    // A record without this key reads as 0 and is turned away by the test below, so a returned
    // level has an id of at least 1.
    level.forceLevelId = number("ForceLevelId", 0);
    // A local battle without a level (a test set-up of its own) is no campaign level.
    if (level.forceLevelId <= 0) return std::nullopt;
    return level;
}
// Relies on the order of EBattleResult: win1 and every value above it count as a win. Before a
// result object exists the answer is false, which therefore does not by itself mean a loss.
bool isWin() {
    return g_CombatSystem && g_CombatSystem->combatResult &&
           g_CombatSystem->combatResult->clientBattleResult.Result >= EBattleResult::EBattleResult_win1;
}
int combatStateId() { return g_CombatStateMachine ? g_CombatStateMachine->getCurrStateId() : CombatState_Invalid; }
void talkOver() {
    if (!g_CombatStateMachine) return;
    // The finish state is looked up by its id, not taken as the current state, so the call reaches
    // it whichever state the machine is in.
    if (kqCombatState* state = g_CombatStateMachine->getState(CombatState_Finish)) state->talkOver();
}
void levelStartTalkOver() {
    if (g_CombatGuide) g_CombatGuide->levelStartTalkOver();
}

void toFirstCombatFinish() {
    if (g_CombatStateMachine) g_CombatStateMachine->setCurrState(CombatState_FirstCombatFinish);
}

bool isPaused() { return g_CombatSystem && g_CombatSystem->isPaused(); }
void finish() {
    if (g_CombatSystem) g_CombatSystem->finish();
}
// Falls back to the left side, so a screen has a valid side to lay itself out by even without a
// battle.
int viewerSide() { return g_CombatSystem ? g_CombatSystem->getMyForceType() : ForceType::Left; }
std::vector<kqHero*> heros(int side) { return g_CombatSystem ? g_CombatSystem->getHeros(side) : std::vector<kqHero*>{}; }
int curRound() { return g_CombatRound ? g_CombatRound->roundsPlayed() : 0; }
int maxRound() { return g_CombatRound ? g_CombatRound->maxRound : 0; }
// The wave shown is the right side's section; without a right player both this and maxWave answer
// 1, which reads as wave 1 of 1.
int curWave() { return enemySection(); }
int maxWave() { return data() && data()->rightPlayer ? data()->rightPlayer->maxSection : 1; }
bool isBossLevel() { return g_CombatSystem && g_CombatSystem->isBossLevel(); }
std::pair<int, int> bossIdSkillId() { return g_CombatSystem ? g_CombatSystem->getBossIdSkillId() : std::pair{-1, -1}; }
kqHero* bossHero(int templateId) { return data() && data()->rightPlayer ? data()->getBossHero(templateId) : nullptr; }
// A side without a player gives the default badge, id 0 and level 0.
FormationBadge formationOf(int side) {
    kqCombatPlayer* player = g_CombatSystem ? g_CombatSystem->getCombatPlayer(side) : nullptr;
    if (!player) return {};
    return {player->getFormationId(), player->getFormationLevel()};
}
// The system is tested first, so the two checks for a fallen side run only while a battle exists
// and is in its fight sub-state.
bool isFighting() {
    return g_CombatSystem && g_CombatSystem->isFightSubStateFight() && !kqCombatRound::isAllDied(ForceType::Left) &&
           !kqCombatRound::isAllDied(ForceType::Right);
}
std::string pvpTypeDesc() { return g_CombatSystem ? g_CombatSystem->getPvPCombatTypeDesc() : std::string(); }

// The null test is turned round here: no guide means no restriction, so the answer is true, unlike
// the other yes-or-no queries, which answer false without their object.
bool guideCanTouchBigSkill() { return !g_CombatGuide || g_CombatGuide->canTouchBigSkill(); }
void guideCheckHeroMpFull(kqHero* hero) {
    if (g_CombatGuide) g_CombatGuide->checkHeroMpFull(hero);
}
void guideHeroDiedShowBall(double x, double y) {
    if (g_CombatGuide) g_CombatGuide->heroDiedShowBall({static_cast<float>(x), static_cast<float>(y)});
}
bool guidePanelShown() { return g_CombatGuide && g_CombatGuide->firstGuidePanel; }
void guideHideGodEquipBallGuide() {
    if (g_CombatGuide && g_CombatGuide->firstGuidePanel) g_CombatGuide->firstGuidePanel->hideGodEquipBallGuide();
}
bool guideShowFallStone() {
    // A copy: the stones may end (and the panel be let go) before the call returns.
    std::shared_ptr<kqFirstGuidePanel> panel = g_CombatGuide ? g_CombatGuide->firstGuidePanel : nullptr;
    return panel && panel->showFallStone();
}
void guideReleasePanelAfterStones() {
    // Before the stones have started the panel must stay, so a talk that hides earlier leaves it
    // in place.
    if (!g_CombatGuide || !g_CombatGuide->firstGuidePanel || !g_CombatGuide->firstGuidePanel->hasStonesStarted()) return;
    // The panel is taken out of the guide before it is freed, so guidePanelShown already answers
    // false while free() runs. The local pointer keeps the object alive until that call is done.
    std::shared_ptr<kqFirstGuidePanel> panel = std::move(g_CombatGuide->firstGuidePanel);
    g_CombatGuide->firstGuidePanel.reset();
    panel->free();
}

}  // namespace kqCombatCalls
