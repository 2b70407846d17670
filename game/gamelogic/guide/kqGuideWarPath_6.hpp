#pragma once
// The sixth campaign stage's guide (1013): from the city or the force map (at the stage dialog
// when it shows) into the battle of the stage the player stands at; it ends when the battle
// starts. A player already past the first chapter when the map is reached has the lesson
// stored as done.
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWarPath_6 : public kqGuideWarPathBase {
public:
    static Values stageValues();
    kqGuideWarPath_6();
};
