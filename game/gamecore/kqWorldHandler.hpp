#pragma once
// The world-map handler of the player object (g_Self->kWorldHandler).
class kqWorldHandler {
public:
    virtual ~kqWorldHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
    // Opens the world map: asks for the map data when it is stale or missing, else shows the
    // world window at once. The world map's own flow fills this in.
    virtual void openWorld() {}
};
