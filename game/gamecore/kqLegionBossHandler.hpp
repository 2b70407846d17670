#pragma once
// The legion-boss handler of the player object (g_Self->kLegionBossHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqLegionBossHandler : public kqHandler {};
