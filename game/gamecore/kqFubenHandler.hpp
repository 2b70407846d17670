#pragma once
// The tower handler of the player object (g_Self->kFubenHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
class kqFubenHandler {
public:
    virtual ~kqFubenHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
