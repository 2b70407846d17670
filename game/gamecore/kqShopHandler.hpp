#pragma once
// The shop handler of the player object (g_Self->kShopHandler). The feature's own flow fills
// it in; until then it answers the player object's lifecycle.
class kqShopHandler {
public:
    virtual ~kqShopHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
