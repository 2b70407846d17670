#pragma once
// The campaign handler of the player object (g_Self->kWarPathHandler): the progress of the
// three level modes, each level's record of stars and attempts per mode, and the star awards
// taken per force. The campaign's own flow fills in the rest.
#include <map>
#include <memory>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"
#include "game/gamecore/kqLevelMode.hpp"

class kqWarPathHandler : public kqHandler {
public:
    // Makes the three level-mode objects afresh and forgets the level records and awards.
    void init() override;

    // Keeps the better of the stored and the new stars; a level without a record gets one
    // (elite: Count 1 of MaxCount 3, nightmare: Count 1 of MaxCount 1, RefreshCount 0).
    void updateLevelStar(int levelMode, int forceId, int levelId, int stars);
    // Copies ObtainStar, Count, MaxCount and RefreshCount of an answer's level record
    // {LevelId, ...} into the stored record of that level in that mode; nothing when the
    // record is absent or the level unknown.
    void ResetEliteLevel(int forceId, const nlohmann::ordered_json& levelInfo, int levelMode);
    // Marks the star award of that threshold of the force taken.
    void setForceAwardObtained(int levelMode, int forceId, int starCount);
    bool isForceAwardObtained(int levelMode, int forceId, int starCount) const;
    // The stored record of a level in a mode, or nullptr.
    const nlohmann::ordered_json* levelRecord(int levelMode, int levelId) const;

    std::shared_ptr<kqLevelMode> normalLevelMode;
    std::shared_ptr<kqLevelMode> eliteLevelMode;
    std::shared_ptr<kqLevelMode> hardLevelMode;
    // By ELevelMode member.
    std::map<int, std::shared_ptr<kqLevelMode>> levelModes;

    // The stars of a level in a mode: its record kept since entering when there is one, else the
    // entry's; 0 for a mode without its object.
    int getLevelStar(int levelMode, int forceId, int levelId) const;

    // The force shows in the mode's campaign: its record exists and, for the normal mode, the
    // player has its opening level and the mode's progress has reached it.
    bool isVisibleForce(int levelMode, int forceId) const;
    // Some star award of the force in the mode is reached by the stars won on its levels and
    // not taken yet.
    bool hasAvailableForceAward(int levelMode, int forceId) const;

private:
    // By mode, then level id: {LevelId, ObtainStar, Count, MaxCount, RefreshCount}.
    std::map<int, std::map<int, nlohmann::ordered_json>> m_levels;
    std::set<std::pair<std::pair<int, int>, int>> m_awardsTaken;  // ((mode, force), threshold)
};
