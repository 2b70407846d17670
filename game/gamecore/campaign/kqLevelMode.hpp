#pragma once
// The campaign progress of one level mode (normal, elite, nightmare): the stars of its levels,
// the forces open in it, its current force and level, and the star-award boxes taken per
// force. The campaign handler owns one per mode and routes every query to it; the guides, the
// hero list's held-back hero and the battle-end screens read its current force and level.
//
// The stars themselves are never cached: every lookup reads GameLevelInfo.ForceRecordList of
// g_GameData, which the enter-game answer supplies, the daily refresh replaces and
// updateLevelStar adds to. Only what is derived from it (open forces, current force and level,
// box flags) is kept here, and recomputed whenever the list changes.
//
// A level id is force id * 10000 + stage (force 2, stage 15 -> 20015).
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ELevelMode {
inline constexpr int ELevelMode_Normal = 1, ELevelMode_Elite = 2, ELevelMode_Nightmare = 3;
}

class kqLevelMode {
public:
    using Json = nlohmann::ordered_json;

    // One star-award box of a force: its star threshold and whether it was taken.
    struct StarAward {
        int StarCount = 0;
        int ObtainFlag = 0;
    };

    static constexpr int kStagesPerForce = 15;

    // The mode's object at the start of the campaign: force 1 and the mode's first level.
    static std::shared_ptr<kqLevelMode> create(int mode);

    // --- lifecycle ----------------------------------------------------------------------------
    // Forgets the open forces and the boxes, then recomputes them, the current force and level
    // from the records in g_GameData.
    void onAfterEnterGame();

    // --- the records (read from g_GameData every time) ---------------------------------------
    // The server's force record of that id, its record of this mode, the level record; nullptr
    // for what is missing.
    const Json* getForceInfo(int forceId) const;
    const Json* getForceRecordInfo(int forceId) const;
    const Json* getLevelInfo(int forceId, int levelId) const;
    // The best stars won on the level in this mode (0 to 3); 0 for anything missing.
    int getLevelStar(int forceId, int levelId) const;
    // The stars of stages 3, 6, 9, 12 and 15 of the force, and the most it can hold (6 in
    // nightmare, else 15).
    std::pair<int, int> getForceStarCount(int forceId) const;

    // --- changes ------------------------------------------------------------------------------
    // Records a won battle (stars 1 to 3): a better count raises the stored one and changes
    // nothing derived; a level without a record gets one (elite: Count 1 of MaxCount 3,
    // nightmare: Count 1 of MaxCount 1, RefreshCount 0), its force record made when missing,
    // and the derived values are recomputed.
    void updateLevelStar(int forceId, int levelId, int stars);
    // Copies ObtainStar, Count, MaxCount and RefreshCount of an answer's level record into the
    // stored record of the same LevelId; nothing for what is no record or a level not held.
    void ResetEliteLevel(int forceId, const Json& levelRecord);

    // --- star-award boxes ---------------------------------------------------------------------
    // Marks the box of that threshold taken; the force gets its three boxes first when the data
    // tables hold its star-award table, and a force without one is left unchanged.
    void setForceAwardObtained(int forceId, int starCount);
    bool isGetForceAward(int forceId, int starCount) const;
    bool hasAvailableForceAward(int forceId) const;
    // Some open force has a box waiting.
    bool hasAvailableAward() const;

    // --- derived values -------------------------------------------------------------------------
    void updateCurrEnemyId();
    void updateVisibleForces();
    void updateForceAward();

    // --- entry tests ----------------------------------------------------------------------------
    bool isVisibleForce(int forceId) const;
    bool isVisibleLevel(int forceId, int levelId) const;

    // The level id of a stage of a force.
    static int levelIdOf(int forceId, int stage) { return forceId * 10000 + stage; }

    // --- progress ------------------------------------------------------------------------------
    int levelMode() const { return m_levelMode; }
    // The highest open force.
    int curForceId() const { return m_curForceId; }
    // The first level of the current force without a star in this mode.
    int curLevelId() const { return m_curLevelId; }
    // The forces open in this mode.
    const std::map<int, bool>& visibleForces() const { return m_visibleForces; }
    // By force: its three boxes in ascending threshold.
    const std::map<int, std::array<StarAward, 3>>& forceStarAwards() const { return m_forceStarAwards; }
    // The progress set by hand, as a record not yet held would give it (until the records next
    // change and it is recomputed).
    void setCurForceId(int forceId) { m_curForceId = forceId; }
    void setCurLevelId(int levelId) { m_curLevelId = levelId; }
    void setForceVisible(int forceId) { m_visibleForces[forceId] = true; }

private:
    // The three box thresholds of this mode.
    std::array<int, 3> thresholds() const;

    int m_levelMode = ELevelMode::ELevelMode_Normal;
    // The mode's stages, in the order the current level is looked for.
    std::vector<int> m_testIds;
    int m_curForceId = 1;
    int m_curLevelId = 10001;
    std::map<int, bool> m_visibleForces;
    std::map<int, std::array<StarAward, 3>> m_forceStarAwards;
};
