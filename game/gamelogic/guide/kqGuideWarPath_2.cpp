/*
 * Feeds stage 10002's values to the shared base; the opening and the force-map start use the same
 * talk.
 */
#include "game/gamelogic/guide/kqGuideWarPath_2.hpp"

kqGuideWarPath_2::Values kqGuideWarPath_2::stageValues() {
    Values v;
    v.levelId = 10002;
    v.section = "war2";
    v.openingTalk = 400138;
    v.startsOnForceMap = true;
    v.forceMapStartTalk = 400138;
    v.minHeroes = 2;
    return v;
}

kqGuideWarPath_2::kqGuideWarPath_2() : kqGuideWarPathBase(stageValues()) {}
