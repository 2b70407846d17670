#pragma once
// The legion handler of the player object (g_Self->kLegionHandler). The legion's own flow
// fills it in; until then it answers the player object's lifecycle and holds the legion's
// training rooms, which the hero lists consult.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqLegionHandler : public kqHandler {
public:
    void init() override { TrainRoomInfo = nullptr; }

    // The legion's training rooms, as the player's own: FreeRoomInfo and
    // TrainingRoomInfo.TrainingRoomList of {Index, TemplateId, TrainMode, LeftTm}; null
    // without a legion.
    nlohmann::ordered_json TrainRoomInfo;
};
