#pragma once
// The VIP handler of the player object (g_Self->kVIPHandler). The feature's own flow fills it
// in; until then it answers the player object's lifecycle.
class kqVIPHandler {
public:
    virtual ~kqVIPHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
