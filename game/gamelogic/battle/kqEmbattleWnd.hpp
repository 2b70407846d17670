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
// The battle folder's rows of the main scene's window table: the embattle window (the main
// scene keeps it by type, as wndEmbattle), the battle screen (kept as wndCombat), the battle
// talk and pause windows, the result windows and the damage statistics.
void registerBattleWnds(kqWndTable& table);
}  // namespace kqWnd
