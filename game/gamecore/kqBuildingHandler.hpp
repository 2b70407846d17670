#pragma once
// The city-buildings handler of the player object (g_Self->kBuildingHandler). The feature's
// own flow fills it in; until then it answers the player object's lifecycle.
class kqBuildingHandler {
public:
    virtual ~kqBuildingHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
