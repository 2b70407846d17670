#pragma once
// The tavern lesson (guide 1005): at level 1, while the first advanced draw is still to be taken
// (the tavern data's IsFirstGame 1), the city turns to the tavern, the finger leads into it and
// onto the advanced single draw, and once the drawn hero's reveal is over, onto the tavern's
// close button. It stores nothing: the server's first-draw flag decides at every start.
//
// A draw that the tavern refuses, that the server refuses or never answers, or that brings no
// hero would leave the overlay over the tavern with its finger hidden and nothing to tap: the
// lesson ends there instead, and the tavern is the player's.
#include <string>

#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"

class kqGuideBuildingBar : public kqGuideBase {
public:
    // The tavern in the turned city, the advanced single draw in the tavern (design points) and
    // their tap areas; the close button's area.
    static constexpr engine::Vec2 kTavernPoint{575, 395}, kDrawPoint{510, 180};
    static constexpr float kTavernWidth = 230, kDrawWidth = 150, kCloseWidth = 70, kTapHeight = 100;
    // The adviser's texts: at the tavern, at the draw, at the close button.
    static constexpr int kTavernText = 600036, kDrawText = 600038, kCloseText = 600042;
    // The steps' progress values: 2 the lesson runs, 3 nothing to do.
    static constexpr int kRuns = 2, kNothingToDo = 3;

    // Level 1, and the city shows with nothing over it.
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& eventName) override;

    // The steps.
    void stepActive();
    void stepFreeBuy2();
    void BuyFree2();

    // The close button's point for the finger, from its place and size in the tavern.
    static engine::Vec2 closeButtonPoint(engine::Vec2 position, engine::Size size);

protected:
    void initMy() override;

private:
    // The draw went wrong (see above): the lesson ends and the overlay leaves the tavern.
    void endWithoutDraw();

    bool m_bShowBarWnd = false;
    bool m_bwaitAck2 = false;
    // The draw's answer came, bringing a hero: its reveal is awaited.
    bool m_drawAnswered = false;
};
