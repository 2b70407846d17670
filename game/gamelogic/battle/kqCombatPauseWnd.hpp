#pragma once
// The battle's pause window (the main scene's wndCombatPause), over the battle screen. While it
// shows the battle is paused; its continue button resumes it, its exit button ends the battle
// without a result and goes back to where the battle came from.
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
}

class kqCombatPauseWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/combat_pause.ccbi";

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqCombatPauseWnd> create();
    const char* kindName() const override { return "kqCombatPauseWnd"; }

    // Pauses the battle.
    void refresh();
    // Hides the window; the battle resumes.
    void onContinue();
    // Hides the window, ends the battle, hides the battle screen and, when the embattle window
    // exists, goes back through it.
    void onExitBattle();

    engine::ControlButton* btnContinue() const { return m_btnContinue; }
    engine::ControlButton* btnExit() const { return m_btnExit; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnContinue = nullptr;
    engine::ControlButton* m_btnExit = nullptr;
};
