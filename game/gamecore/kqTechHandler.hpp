#pragma once
// The science handler of the player object (g_Self->kTechHandler). The feature's own flow
// fills it in; until then it answers the player object's lifecycle.
class kqTechHandler {
public:
    virtual ~kqTechHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
