#pragma once
// The tavern handler of the player object (g_Self->kPubHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
class kqPubHandler {
public:
    virtual ~kqPubHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
