#pragma once
// The legion-boss handler of the player object (g_Self->kLegionBossHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
class kqLegionBossHandler {
public:
    virtual ~kqLegionBossHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
