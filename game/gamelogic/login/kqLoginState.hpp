#pragma once
#include <memory>

#include "game/gamelogic/state/kqGameState.hpp"

// Account, server choice and role entry; every entry starts the player object afresh, so a
// logout wipes the previous player's state.
class kqLoginState : public kqGameState {
public:
    static std::unique_ptr<kqGameState> create() { return std::make_unique<kqLoginState>(); }
    void onEnter() override;
    void onExit() override;
};
