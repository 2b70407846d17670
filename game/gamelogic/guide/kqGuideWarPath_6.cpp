/*
 * Feeds stage 10006's values to the shared base, setting both endsWhenForceHidden and
 * storesPastForce; one talk serves both starting places.
 */
#include "game/gamelogic/guide/kqGuideWarPath_6.hpp"

kqGuideWarPath_6::Values kqGuideWarPath_6::stageValues() {
    Values v;
    v.levelId = 10006;
    v.section = "war6";
    v.openingTalk = 400148;
    v.startsOnForceMap = true;
    v.forceMapStartTalk = 400148;
    v.endsWhenForceHidden = true;
    v.storesPastForce = true;
    v.minHeroes = 2;
    return v;
}

kqGuideWarPath_6::kqGuideWarPath_6() : kqGuideWarPathBase(stageValues()) {}
