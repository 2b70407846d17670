#pragma once
// The second campaign stage's guide (1007): from the city or the force map into the battle of
// the stage the player stands at, through the formation editor while the lineup lacks heroes;
// it ends when the battle starts.
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWarPath_2 : public kqGuideWarPathBase {
public:
    static Values stageValues();
    kqGuideWarPath_2();
};
