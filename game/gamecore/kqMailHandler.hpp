#pragma once
// The mail handler of the player object (g_Self->kMailHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
class kqMailHandler {
public:
    virtual ~kqMailHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
