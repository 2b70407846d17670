#pragma once
// The expedition handler of the player object (g_Self->kYuanZhengHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqYuanZhengHandler : public kqHandler {};
