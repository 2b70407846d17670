#pragma once
// The tavern handler of the player object (g_Self->kPubHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqPubHandler : public kqHandler {};
