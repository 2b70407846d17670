#pragma once
// The shop handler of the player object (g_Self->kShopHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqShopHandler : public kqHandler {};
