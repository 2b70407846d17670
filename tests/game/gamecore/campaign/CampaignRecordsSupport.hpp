#pragma once
// The player's campaign progress as the server sends it in GameLevelInfo: a force with its three
// mode records, each a list of stage records.
#include <nlohmann/json.hpp>

#include "game/gamecore/campaign/kqLevelMode.hpp"

namespace campaigntest {

// Adds a stage record (stars won) of a mode to GameLevelInfo, making the force's records first;
// the record, for the day's counts.
inline nlohmann::ordered_json& holdLevel(nlohmann::ordered_json& gameLevelInfo, int mode, int force, int level, int stars) {
    using Json = nlohmann::ordered_json;
    const char* key = mode == ELevelMode::ELevelMode_Elite       ? "EliteForceRecord"
                      : mode == ELevelMode::ELevelMode_Nightmare ? "NightmareForceRecord"
                                                                 : "ForceRecord";
    Json& forces = gameLevelInfo["ForceRecordList"];
    if (!forces.is_array()) forces = Json::array();
    Json* record = nullptr;
    for (Json& f : forces)
        if (f["ForceId"] == force) record = &f;
    if (!record) {
        forces.push_back({{"ForceId", force}});
        for (const char* k : {"ForceRecord", "EliteForceRecord", "NightmareForceRecord"})
            forces.back()[k] = {{"ForceLevelList", Json::array()}};
        record = &forces.back();
    }
    (*record)[key]["ForceLevelList"].push_back({{"LevelId", level}, {"ObtainStar", stars}});
    return (*record)[key]["ForceLevelList"].back();
}

}  // namespace campaigntest
