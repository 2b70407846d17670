#pragma once
// The fourth campaign stage's guide (1010): from the city or the force map (at the stage dialog
// when it shows) into the battle of the stage the player stands at; the adviser speaks again
// at the fight once the formation editor has filled the lineup. It ends when the battle starts,
// or at the map when the first chapter is not open.
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWarPath_4 : public kqGuideWarPathBase {
public:
    static Values stageValues();
    kqGuideWarPath_4();
};
