#pragma once
// The bounty-task handler of the player object (g_Self->kDailyRewardHandler). The feature's
// own flow fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqDailyRewardHandler : public kqHandler {};
