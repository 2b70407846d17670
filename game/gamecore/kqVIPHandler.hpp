#pragma once
// The VIP handler of the player object (g_Self->kVIPHandler). The feature's own flow fills it
// in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqVIPHandler : public kqHandler {};
