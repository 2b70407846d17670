#pragma once
// The hero-trial handler of the player object (g_Self->kHerotrialHandler). The feature's own
// flow fills it in; until then it answers the player object's lifecycle.
class kqHeroTrialHandler {
public:
    virtual ~kqHeroTrialHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
