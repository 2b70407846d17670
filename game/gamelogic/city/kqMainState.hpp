#pragma once
#include <memory>

#include "game/gamelogic/state/kqGameState.hpp"

// The game itself, in the main city.
class kqMainState : public kqGameState {
public:
    static std::unique_ptr<kqGameState> create() { return std::make_unique<kqMainState>(); }
    void onEnter() override;
    void onExit() override;
    // Passes the frame's seconds (0 on the first update of a stay, which has not lasted yet)
    // to the player object, the main scene's windows and the tutorial, then lets the music
    // state choose.
    void onUpdate(double dt) override;
    // The main scene's welcome-back pop-up.
    void onForeground() override;

private:
    bool m_updatedThisStay = false;
};
