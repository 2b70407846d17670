#pragma once
// The science handler of the player object (g_Self->kTechHandler). The feature's own flow
// fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqTechHandler : public kqHandler {};
