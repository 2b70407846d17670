#pragma once
// The main-task handler of the player object (g_Self->kTaskHandler). The feature's own flow
// fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqTaskHandler : public kqHandler {};
