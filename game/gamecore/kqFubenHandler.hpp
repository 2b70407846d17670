#pragma once
// The tower handler of the player object (g_Self->kFubenHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqFubenHandler : public kqHandler {};
