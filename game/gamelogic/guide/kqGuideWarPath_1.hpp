#pragma once
// The first campaign stage's guide (1006): the road a new player is led from the city into the
// battle of stage 10001. On the force map the chapter's opening plot plays first; the embattle
// window's one-key lineup fills the lineup; the guide keeps the tutorial busy through the whole
// battle and ends when it ends, won or lost.
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWarPath_1 : public kqGuideWarPathBase {
public:
    static Values stageValues();
    // The force map's opening plot.
    static constexpr int kPlotId = 2;

    kqGuideWarPath_1();
    // The force map of force 1 and its plot, with no overlay; then endPlotGuideWarPath.
    void showGuideWarforce() override;
    // The finger on stage 1's arrow once the plot is over.
    void endPlotGuideWarPath();
};
