#pragma once
// The world-map handler of the player object (g_Self->kWorldHandler).
#include "game/gamecore/kqHandler.hpp"

class kqWorldHandler : public kqHandler {
public:
    // Opens the world map: asks for the map data when it is stale or missing, else shows the
    // world window at once. The world map's own flow fills this in.
    virtual void openWorld() {}
};
