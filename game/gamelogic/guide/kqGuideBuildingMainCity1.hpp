#pragma once
// The first city lesson (guide 1004): right after role creation, at level 1, the city presents
// the player's first hero (2015) in the new-hero reveal, then turns from the smithy to the
// tavern while the adviser speaks. Its timing is the overlay's own sequence on the finger layer;
// the manager's tick only notices that it is over. Stored as "main": a restart during the turn
// plays it again, one after it ends it at once.
#include "game/gamelogic/guide/kqGuideBase.hpp"

class kqGuideBuildingMainCity1 : public kqGuideBase {
public:
    // The hero presented first.
    static constexpr int kHeroId = 2015;
    // What the adviser says while the city turns (text 400132).
    static constexpr int kTalkText = 400132;
    // The pause before the turn, and the turn to the tavern, in seconds.
    static constexpr double kTurnDelay = 0.3, kTurnTime = 2;

    // Level 1, and the city shows with nothing over it.
    bool isCanExec() override;
    void start() override;

    // The steps.
    void newShowHero();
    void stepUpgradeTo2();
    void touchMainCity();

protected:
    void initMy() override;
};
