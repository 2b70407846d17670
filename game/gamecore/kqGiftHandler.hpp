#pragma once
// The gift and activity handler of the player object (g_Self->kGiftHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqGiftHandler : public kqHandler {};
