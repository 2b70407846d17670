#pragma once
// The science handler of the player object (g_Self->kTechHandler): the science state of the
// game data, ScienceInfo {FightValue, ScienceInfoList: [{ScienceId, Level}]}.
#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqTechHandler : public kqHandler {
public:
    // Sets ScienceInfo.FightValue (the fight value the sciences add); nothing unless a number.
    void upgradeFightValue(const nlohmann::ordered_json& value);
    // Replaces the entry of the same ScienceId, or appends it; Event_Science_Upgrade. Nothing
    // for a value that is no record with a ScienceId.
    void upgradeScience(const nlohmann::ordered_json& scienceInfo);
};
