#pragma once
// The campaign handler of the player object (g_Self->kWarPathHandler): the progress of the
// three level modes, one kqLevelMode each, and the campaign lineup. Every query takes the
// level mode first and is answered by that mode's object; the two changes that can make a
// star-award box wait also refresh the campaign red dot (ForceAward).
#include <map>
#include <memory>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"

class kqDefaultFormation;

class kqWarPathHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // --- lifecycle ----------------------------------------------------------------------------
    // Makes the three level-mode objects afresh (no lineup until the game is entered).
    void init() override;
    // Fills the normal, elite and nightmare objects in this order, refreshes the red dot and
    // makes the campaign lineup, which loads itself from the device.
    void onAfterEnterGame() override;
    // The daily refresh replaced GameLevelInfo: the derived values and the red dot follow the
    // new records at once (the boxes start afresh from the new StarAwardList).
    void onGameLevelInfoReplaced();

    // --- queries, forwarded to the mode's object ------------------------------------------------
    const Json* getForceRecordInfo(int levelMode, int forceId) const;
    const Json* getLevelInfo(int levelMode, int forceId, int levelId) const;
    // 0 for a mode without its object.
    int getLevelStar(int levelMode, int forceId, int levelId) const;
    std::pair<int, int> getForceStarCount(int levelMode, int forceId) const;
    bool isGetForceAward(int levelMode, int forceId, int starCount) const;
    bool isVisibleForce(int levelMode, int forceId) const;
    bool isVisibleLevel(int levelMode, int forceId, int levelId) const;
    bool hasAvailableForceAward(int levelMode, int forceId) const;
    // The normal, else the elite, else the nightmare mode has a box waiting.
    bool hasAvailableAward() const;

    // --- changes ------------------------------------------------------------------------------
    // The mode's updateLevelStar, then the red dot.
    void updateLevelStar(int levelMode, int forceId, int levelId, int stars);
    // The mode's setForceAwardObtained, then the red dot.
    void setForceAwardObtained(int levelMode, int forceId, int starCount);
    // The mode's ResetEliteLevel (the mode comes last here); no red-dot refresh.
    void ResetEliteLevel(int forceId, const Json& levelRecord, int levelMode);

    // --- state ------------------------------------------------------------------------------
    // The progress object of a level mode (ELevelMode member); nullptr for another value.
    kqLevelMode* mode(int levelMode) const;
    // The campaign lineup the embattle window edits, made when the game is entered.
    const std::shared_ptr<kqDefaultFormation>& curEditFormation() const { return m_curEditFormation; }

private:
    void refreshRedDot() const;

    std::shared_ptr<kqLevelMode> m_normalLevelMode;
    std::shared_ptr<kqLevelMode> m_eliteLevelMode;
    std::shared_ptr<kqLevelMode> m_hardLevelMode;
    // By ELevelMode member.
    std::map<int, std::shared_ptr<kqLevelMode>> m_levelModes;
    std::shared_ptr<kqDefaultFormation> m_curEditFormation;
};
