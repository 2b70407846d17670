#pragma once
// The expedition handler of the player object (g_Self->kYuanZhengHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
class kqYuanZhengHandler {
public:
    virtual ~kqYuanZhengHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
