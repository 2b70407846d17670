#pragma once
// The gift and activity handler of the player object (g_Self->kGiftHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
class kqGiftHandler {
public:
    virtual ~kqGiftHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
