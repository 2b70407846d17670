/*
 * Counts accumulated, sped-up time against a start number.
 */
#include "game/gamecore/battle/kqHeroParts.hpp"

#include <cmath>

int kqHeroCountdown::getShown() const {
    // From 5, one second leaves 3.7 and shows 4; the 1e-9 absorbs rounding noise just above a
    // whole number.
    const int n = static_cast<int>(std::ceil(countdown - accumTime - 1e-9));
    return n > 0 ? n : 0;
}

void kqHeroCountdown::update(double dt) { accumTime += dt * kSpeed; }

void kqHeroCountdown::start(int n) {
    countdown = n;
    accumTime = 0;
}

void kqHeroCountdown::clear() {
    countdown = 0;
    accumTime = 0;
}
