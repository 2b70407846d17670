#pragma once
// The legion-battle handler of the player object (g_Self->kLegionBattleHandler). The feature's
// own flow fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqLegionBattleHandler : public kqHandler {};
