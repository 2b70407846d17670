#pragma once
// The logo window: plays the "Default Timeline" of the layout "logo". That timeline ends by
// scaling the sprite tagged 1 below 1, which is the signal that the logo is over.
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqLogoWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqLogoWnd> create();
    const char* kindName() const override { return "kqLogoWnd"; }

    void init();
    // True once the logo's sprite is scaled below 1; also true when the layout could not be
    // loaded, so that a missing logo never holds the game in the Logo state.
    bool isFadeOver() const;
    void doDestroy() override {}

private:
    engine::Node* m_layerAlpha = nullptr;
    engine::RefPtr<engine::AnimationManager> m_animMgr;
};
