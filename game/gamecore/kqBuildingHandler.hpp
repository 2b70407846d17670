#pragma once
// The city-buildings handler of the player object (g_Self->kBuildingHandler). The feature's
// own flow fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqBuildingHandler : public kqHandler {};
