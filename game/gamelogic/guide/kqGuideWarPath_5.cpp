/*
 * Feeds stage 10005's values and its own cell points to the insertion base; the force-map start
 * has a separate talk.
 */
#include "game/gamelogic/guide/kqGuideWarPath_5.hpp"

kqGuideWarPath_5::Values kqGuideWarPath_5::stageValues() {
    Values v;
    v.levelId = 10005;
    v.section = "war5";
    v.openingTalk = 400145;
    v.startsOnForceMap = true;
    v.forceMapStartTalk = 400143;
    v.endsWhenForceHidden = true;
    v.minHeroes = 2;
    return v;
}

kqGuideWarPath_5::kqGuideWarPath_5() : kqGuideWarPathInsertion(stageValues(), kCells) {}
