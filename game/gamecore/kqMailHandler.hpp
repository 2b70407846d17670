#pragma once
// The mail handler of the player object (g_Self->kMailHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqMailHandler : public kqHandler {};
