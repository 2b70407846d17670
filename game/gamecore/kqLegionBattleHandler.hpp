#pragma once
// The legion-battle handler of the player object (g_Self->kLegionBattleHandler). The feature's
// own flow fills it in; until then it answers the player object's lifecycle.
class kqLegionBattleHandler {
public:
    virtual ~kqLegionBattleHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
