/*
 * Feeds stage 10003's values to the shared base, with a separate talk for the force map.
 */
#include "game/gamelogic/guide/kqGuideWarPath_3.hpp"

kqGuideWarPath_3::Values kqGuideWarPath_3::stageValues() {
    Values v;
    v.levelId = 10003;
    v.section = "war3";
    v.openingTalk = 400142;
    v.forceMapTalk = 600061;
    v.minHeroes = 2;
    return v;
}

kqGuideWarPath_3::kqGuideWarPath_3() : kqGuideWarPathBase(stageValues()) {}
