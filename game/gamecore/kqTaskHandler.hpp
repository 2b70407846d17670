#pragma once
// The main-task handler of the player object (g_Self->kTaskHandler). The feature's own flow
// fills it in; until then it answers the player object's lifecycle.
class kqTaskHandler {
public:
    virtual ~kqTaskHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
