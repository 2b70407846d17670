#pragma once
// The fifth campaign stage's guide (1012): from the city or the force map into the battle of the
// stage the player stands at. When stage 5 becomes current the hero handler gives back the hero
// it kept aside, so a hero outside the lineup is the usual case here: the formation editor is
// taught by hand, each hero dragged from its card to a battle cell (the hero insertion). It ends
// when the battle starts.
#include "game/gamelogic/guide/kqGuideWarPathInsertion.hpp"

class kqGuideWarPath_5 : public kqGuideWarPathInsertion {
public:
    static Values stageValues();
    // The battle cells 1 to 9 of the editor as this stage's finger knows them.
    static constexpr CellPoints kCells{{{925, 480}, {850, 390}, {775, 300}, {775, 480}, {700, 390}, {625, 300},
                                        {625, 480}, {550, 390}, {475, 300}}};
    kqGuideWarPath_5();
};
