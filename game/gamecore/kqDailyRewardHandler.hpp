#pragma once
// The bounty-task handler of the player object (g_Self->kDailyRewardHandler). The feature's
// own flow fills it in; until then it answers the player object's lifecycle.
class kqDailyRewardHandler {
public:
    virtual ~kqDailyRewardHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
