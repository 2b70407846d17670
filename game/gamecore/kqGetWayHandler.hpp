#pragma once
// The where-to-obtain handler of the player object (g_Self->kGetWayHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
class kqGetWayHandler {
public:
    virtual ~kqGetWayHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
