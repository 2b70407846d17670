#pragma once
// The success-effect handler of the player object (g_Self->kEffectUIHandler): answers and
// windows report a successful operation with one of the UI_EFFECT_ numbers, and the main
// scene's effect overlay plays its banner.
#include <optional>

#include "game/gamecore/kqHandler.hpp"

class kqEffectUIHandler : public kqHandler {
public:
    // Brings the effect (and the crit multiplier of an equipment upgrade) to the main scene's
    // overlay at once; nothing without a main scene.
    void playUIEffect(int effectId, std::optional<double> extra = std::nullopt);
};
