#pragma once
// The hero-trial handler of the player object (g_Self->kHerotrialHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqHeroTrialHandler : public kqHandler {};
