#pragma once
// The embattle window: the lineup screen before a battle of any mode.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqWndTable;

class kqEmbattleWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqEmbattleWnd> create();
    const char* kindName() const override { return "kqEmbattleWnd"; }
    // Leaves the window for the screen of its battle mode (the campaign force window, the
    // arena, the friends window, ...).
    virtual void gotoPrevWnd() {}
};

namespace kqWnd {
// The embattle window's row of the main scene's window table (the main scene keeps it by type,
// as wndEmbattle).
void registerBattleWnds(kqWndTable& table);
}  // namespace kqWnd
