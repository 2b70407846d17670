/*
 * Feeds stage 10007's values and its own cell points to the insertion base; overAtBattleEnd goes
 * with the point the finger then takes.
 */
#include "game/gamelogic/guide/kqGuideWarPath_7.hpp"

kqGuideWarPath_7::Values kqGuideWarPath_7::stageValues() {
    Values v;
    v.levelId = 10007;
    v.section = "war7";
    v.openingTalk = 400154;
    v.endsWhenForceHidden = true;
    v.editorAlways = true;
    v.minHeroes = 3;
    v.tooFewHeroesText = 500008;
    v.overAtBattleEnd = true;
    v.battleEndPoint = kResultWindowPoint;
    return v;
}

kqGuideWarPath_7::kqGuideWarPath_7() : kqGuideWarPathInsertion(stageValues(), kCells) {}
