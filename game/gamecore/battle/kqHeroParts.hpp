#pragma once
// The small bookkeeping parts a fighter owns besides its animation and state machine: its turn
// count-down and (in their own header) its energy counters. What a screen draws of them is the
// screen's own (game/gamecore/battleview/kqHeroView.hpp).
#include "game/gamecore/battle/kqHeroEnergy.hpp"

class kqHero;

// A number counting down over the hero, 1.3 times faster than real time (the delayed-death
// buff's count): when it runs out, the buff kills.
class kqHeroCountdown {
public:
    static constexpr double kSpeed = 1.3;
    kqHeroCountdown() = default;
    void start(int n);
    void clear();
    bool isEnd() const { return accumTime >= countdown; }
    void update(double dt);
    // The number shown; 0 while hidden.
    int getShown() const;

    double countdown = 0, accumTime = 0;
};
