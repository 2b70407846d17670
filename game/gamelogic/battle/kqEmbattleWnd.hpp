#pragma once
// The embattle window: the lineup screen before a battle of any mode.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqEmbattleWnd : public kqBaseWnd {
public:
    const char* kindName() const override { return "kqEmbattleWnd"; }
    // Leaves the window for the screen of its battle mode (the campaign force window, the
    // arena, the friends window, ...).
    virtual void gotoPrevWnd() {}
};
