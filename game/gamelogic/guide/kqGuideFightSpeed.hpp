#pragma once
// The battle speed lesson (10017), once for a player of level 6 to 10 whose campaign has not
// gone past stage 10014 of the first chapter: in the fight of any battle whose screen shows its
// speed button, the battle pauses under the adviser's finger on that button; the tap resumes it,
// presses the button (speed 1 to 1.3, kept for later battles) and stores the lesson as shown.
//
// It waits on the manager's out-of-sequence list and tests its moment at every tick. A player
// past level 10, a battle already faster than 1 or a campaign past the stage marks it over for
// as long as the manager lives; the next entry into the city tests again.
#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideFightSpeed : public kqGuideBase {
public:
    static constexpr int kMinLevel = 6, kMaxLevel = 10;
    static constexpr int kForceId = 1, kLastLevelId = 10014;
    static constexpr float kTapWidth = 135, kTapHeight = 100;
    static constexpr int kTalkText = 600011;

    bool isCanExec() override;
    void start() override;
    // Pauses the battle and points at the speed button; over, with nothing shown, when the
    // battle runs faster than 1 already.
    void stepActive();

protected:
    void initMy() override;

private:
    // The tap on the speed button.
    void touchSpeed();

    // The speed layer was found missing once (logged once).
    bool m_missingLogged = false;
    kqGuideCallbacks m_callbacks;
};
