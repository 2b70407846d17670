#pragma once
#include <memory>

#include "game/gamelogic/state/kqGameState.hpp"

// The game itself, in the main city.
class kqMainState : public kqGameState {
public:
    static std::unique_ptr<kqGameState> create() { return std::make_unique<kqMainState>(); }
    void onEnter() override;
    void onExit() override;
    // Passes the seconds since the previous update (0 on the first) to the player object,
    // the main scene and the tutorial, then lets the music state choose.
    void onUpdate() override;

    // The clock reading of the previous update, -1 before the first.
    double lastTime = -1;
};
