#pragma once
// The seventh campaign stage's guide (1016), which the manager does not make: from the city into
// the battle of the stage the player stands at, always through the formation editor, where the
// heroes are dragged into the battle cells by hand (the hero insertion, on this stage's cells);
// the editor closes only with 3 heroes in the battle cells (or all the player owns). Past the
// battle's end the finger points at the result window, whose tap closes it with the battle and
// ends the guide. Nothing is stored.
#include "game/gamelogic/guide/kqGuideWarPathInsertion.hpp"

class kqGuideWarPath_7 : public kqGuideWarPathInsertion {
public:
    static Values stageValues();
    static constexpr CellPoints kCells{{{885, 510}, {810, 420}, {735, 330}, {735, 510}, {660, 420}, {585, 330},
                                        {585, 510}, {510, 420}, {435, 330}}};
    static constexpr engine::Vec2 kResultWindowPoint{1050, 105};
    kqGuideWarPath_7();
};
