#pragma once
// The arena handler of the player object (g_Self->kArenaHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
class kqArenaHandler {
public:
    virtual ~kqArenaHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
