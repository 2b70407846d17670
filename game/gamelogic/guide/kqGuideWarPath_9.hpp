#pragma once
// The ninth campaign stage's guide (1020), which the manager does not create: once the academy
// lesson is over, from the city into the battle of the stage the player stands at, with three
// heroes in the battle cells; it ends when the battle starts, storing the lesson as done when
// the map finds the player past the first chapter.
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWarPath_9 : public kqGuideWarPathBase {
public:
    static Values stageValues();
    kqGuideWarPath_9();
};
