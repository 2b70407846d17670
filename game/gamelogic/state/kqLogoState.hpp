#pragma once
#include <memory>

#include "game/gamelogic/state/kqGameState.hpp"

// The logo animation; its scene moves the game on to Login when the logo is over.
class kqLogoState : public kqGameState {
public:
    static std::unique_ptr<kqGameState> create() { return std::make_unique<kqLogoState>(); }
    void onEnter() override;
    void onExit() override;
};
