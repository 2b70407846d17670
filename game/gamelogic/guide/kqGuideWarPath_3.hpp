#pragma once
// The third campaign stage's guide (1009): from the city alone (the force map does not count)
// into the battle of the stage the player stands at; it ends when the battle starts.
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWarPath_3 : public kqGuideWarPathBase {
public:
    static Values stageValues();
    kqGuideWarPath_3();
};
