/*
 * Feeds stage 10004's values to the shared base; talk 400143 serves the opening and the force map,
 * 400144 the later fight.
 */
#include "game/gamelogic/guide/kqGuideWarPath_4.hpp"

kqGuideWarPath_4::Values kqGuideWarPath_4::stageValues() {
    Values v;
    v.levelId = 10004;
    v.section = "war4";
    v.openingTalk = 400143;
    v.startsOnForceMap = true;
    v.forceMapTalk = 400143;
    v.endsWhenForceHidden = true;
    v.minHeroes = 2;
    v.fightTalkAfterEditor = 400144;
    return v;
}

kqGuideWarPath_4::kqGuideWarPath_4() : kqGuideWarPathBase(stageValues()) {}
