#pragma once
// The record of the running battle (kqCombatData, the battle system's combatData). Each
// mode's start hands it the battle-ready answer under the mode; the data keeps that
// answer under the mode (so that the result request knows which mode ran and what to send
// back), builds the two sides from it, and answers the questions about the level: elite, boss,
// the boss and its big skill.
//
// A battle begins with one setter call (which ends the previous battle's sides) and ends when
// the battle system's finish frees the sides. The mode record stays until the next setter, so
// the windows that open after the battle can still read it; the test record stays until the
// next test battle replaces it.
#include <map>
#include <memory>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/battle/kqCombatPlayer.hpp"

class kqCombatData {
public:
    kqCombatData();
    ~kqCombatData();
    kqCombatData(const kqCombatData&) = delete;
    kqCombatData& operator=(const kqCombatData&) = delete;

    // Both sides' heroes leave the stage; the sides stay usable.
    void free();
    void update(double dt);
    // Frees both sides, empties every mode record but the test one, and keeps the role's level
    // and experience of now.
    void clearData();

    // The start of a battle of the kind (COMBAT_TYPE_...): clearData, keep the record, build the
    // left side from SelfHeroList and the right from EnemyHeroList.
    void setReadyAckData(int combatType, const nlohmann::ordered_json& record);
    // Then, for a kind whose record brings them, the saved HP and MP percentages of both sides
    // (HeroStateListInfo, PlayerHeroStateListInfo).
    void setHeroStates(const nlohmann::ordered_json& record);

    // The record the start kept (COMBAT_TYPE_...), or nothing.
    const nlohmann::ordered_json* getRecord(int combatType) const;
    // Its BattleInfo, or nothing.
    const nlohmann::ordered_json* getBattleInfo(int combatType) const;

    // ---- Questions ---------------------------------------------------------------------------
    // Always Left: that side opens every round.
    int getAttackerForce() const;
    bool isEliteLevel() const;
    bool isBossLevel() const;
    // (boss template id, its big skill id); (-1, -1) when nothing applies.
    std::pair<int, int> getBossIdSkillId() const;
    kqHero* getBossHero(int templateId) const;
    kqCombatPlayer* getSide(int side) const;

    std::unique_ptr<kqCombatPlayer> leftPlayer;
    std::unique_ptr<kqCombatPlayer> rightPlayer;
    int combatSceneId = 1;
    int combatTalkId = 0;
    int backupRoleLevel = 0;
    double backupRoleExp = 0;

    // The prologue's talk in the battle talk table (an elite level by its scene and talk).
    static constexpr int kPrologueTalkId = 9999;
    // The prologue's boss, Lvbu.
    static constexpr int kqLvbuBossTemplate = 1013;

private:
    // The level record (campaign or test) whose ForceMapId and ForceLevelId the level rules read.
    const nlohmann::ordered_json* levelRecord() const;
    std::map<int, std::unique_ptr<nlohmann::ordered_json>> m_records;
};
