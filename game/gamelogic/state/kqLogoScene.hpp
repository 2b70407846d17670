#pragma once
// The scene of the Logo state: the logo window, the letterbox bars above it, and a node whose
// per-frame check moves the game on to Login once the logo is over.
#include "game/gamebase/SceneExtend.hpp"
#include "game/gamelogic/state/kqLogoWnd.hpp"

class kqLogoScene : public SceneExtend {
public:
    const char* kindName() const override { return "kqLogoScene"; }

    void init();
    void showLogo();
    // Frees the logo window.
    void free();

    const engine::RefPtr<kqLogoWnd>& wndLogo() const { return m_wndLogo; }

private:
    engine::RefPtr<kqLogoWnd> m_wndLogo;
    engine::RefPtr<engine::Node> m_nodeFrame;
};

// Makes the scene and runs its init.
engine::RefPtr<kqLogoScene> createLogoScene();

extern engine::RefPtr<kqLogoScene> g_LogoScene;
