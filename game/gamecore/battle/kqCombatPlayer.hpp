#pragma once
// One side of a battle (kqCombatPlayer): the player's (Left) or the opposing one (Right). The
// battle data owns one of each for its whole life and reuses it from battle to battle. A side
// keeps its side record of the battle-ready answer, knows which of its waves is on the field,
// makes that wave's heroes (at most five, in cell order), puts them on the stage, answers the
// totals and tests of the states, the round controller and the outcome, and pauses and resumes
// its heroes as a group.
//
// Invariants: curSection <= maxSection; every hero in heros belongs to this side and to wave
// curSection; no two heroes share a cell.
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/battle/kqCounted.hpp"

class kqHero;
class kqCombatStage;

class kqCombatPlayer {
public:
    explicit kqCombatPlayer(int side);
    ~kqCombatPlayer();
    kqCombatPlayer(const kqCombatPlayer&) = delete;
    kqCombatPlayer& operator=(const kqCombatPlayer&) = delete;

    // ---- Teardown ----------------------------------------------------------------------------
    // Frees every hero (off the stage) and forgets the stage.
    void free() { clearHeros(); }
    // Forgets the side record; curSection and maxSection back to 1 (heroes untouched).
    void clear();
    void clearHeros();
    void update(double dt);

    // ---- Waves -------------------------------------------------------------------------------
    // Keeps the record (SelfHeroList or EnemyHeroList) and puts wave 1 on the field.
    void initForceLevel(const nlohmann::ordered_json& sideRecord);
    // The wave's fighters (cells 1 to 9, the first five counted), sorted by cell. A wave the
    // record lacks leaves the side without heroes and curSection as it was.
    void initHeros(int wave);
    void sortHeros();
    // Remembers the stage and adds the heroes to it line by line (right side 100 higher).
    void attachHeros(kqCombatStage* stage);
    // The next wave, on the stage the current one stands on.
    void gotoNextSection();

    // ---- Tests and totals --------------------------------------------------------------------
    bool isLastSection() const { return curSection >= maxSection; }
    // Every hero has finished dying for good; true without heroes.
    bool isAllRealDied() const;
    bool curSectionIsOver() const { return isAllRealDied(); }
    bool isOver() const { return isLastSection() && isAllRealDied(); }
    double getCurTotalHp() const;
    double getMaxTotalHp() const;
    double getBaseMaxTotalHp() const;
    int getLivedHeroCount() const;
    int getTotalHeroCount() const { return static_cast<int>(heros.size()); }
    double getTotalDamageOut() const;
    int getFormationLevel() const;
    // The current wave's formation id (FormationInfo.FormationId); 0 without one.
    int getFormationId() const;

    // Expedition: [template id, HP %, MP %] per hero, rounded up; and the saved percentages back.
    std::vector<std::vector<double>> getFightHeroHpMpList() const;
    void setFightHeroHpMpList(const nlohmann::ordered_json& states);
    // Legion boss: damage dealt (rounded up), and the boss's lost share.
    double getBigBossHitHpStat() const;
    double getBigBossCurrHpPercent() const;

    // ---- Pausing -----------------------------------------------------------------------------
    void pause();
    void resume();
    // Resumes `hero` (when given), then pauses every other hero except those casting their own
    // big skill at this moment.
    void pauseExclude(kqHero* hero);
    void resumeExclude(kqHero* hero);

    // Between waves, on the side that did not change: buff-added properties go.
    void clearHeroAddedProperty();

    const int forceType;
    std::unique_ptr<nlohmann::ordered_json> fightSideInfo;
    std::vector<kqRefPtr<kqHero>> heros;
    kqCombatStage* combatScene = nullptr;
    int curSection = 1;
    int maxSection = 1;
};
