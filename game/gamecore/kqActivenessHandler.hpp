#pragma once
// The daily-activeness handler of the player object (g_Self->kActivenessHandler). The
// feature's own flow fills it in; until then it answers the player object's lifecycle.
class kqActivenessHandler {
public:
    virtual ~kqActivenessHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}
};
