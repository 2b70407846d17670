/*
 * Feeds stage 10009's values to the shared base; the three-hero minimum comes with its own refusal
 * text, and preStepId names an earlier lesson.
 */
#include "game/gamelogic/guide/kqGuideWarPath_9.hpp"

#include "game/gamelogic/guide/kqGuideIds.hpp"

kqGuideWarPath_9::Values kqGuideWarPath_9::stageValues() {
    Values v;
    v.levelId = 10009;
    v.section = "war9";
    v.openingTalk = 400155;
    v.endsWhenForceHidden = true;
    v.storesPastForce = true;
    v.minHeroes = 3;
    v.tooFewHeroesText = 500008;
    v.preStepId = GUIDE_STEP_BUILDING_SCHOOL;
    return v;
}

kqGuideWarPath_9::kqGuideWarPath_9() : kqGuideWarPathBase(stageValues()) {}
