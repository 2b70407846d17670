#pragma once
// The arena handler of the player object (g_Self->kArenaHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqArenaHandler : public kqHandler {};
