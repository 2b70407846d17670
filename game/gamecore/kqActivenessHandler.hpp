#pragma once
// The daily-activeness handler of the player object (g_Self->kActivenessHandler). The
// feature's own flow fills it in; until then it answers the player object's lifecycle.
#include "game/gamecore/kqHandler.hpp"

class kqActivenessHandler : public kqHandler {};
