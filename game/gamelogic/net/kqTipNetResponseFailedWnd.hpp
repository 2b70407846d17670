#pragma once
// The response-failed window: opens when a request timed out and nothing more can be sent
// again. Its texts are the layout's own. Closing it abandons a battle whose result never
// reached the server, and takes the player back to where that battle was started from.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
}

class kqTipNetResponseFailedWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "tip_netresponsefailed";
    static constexpr int kTagPanel = 1;
    static constexpr int kTagTitle = 2;
    static constexpr int kTagClose = 31;

    static engine::RefPtr<kqTipNetResponseFailedWnd> create();
    const char* kindName() const override { return "kqTipNetResponseFailedWnd"; }

    // Loads the layout; styles the title and the close button.
    void init();
    // The close button: hides the window and gives up a battle result still pending.
    void doHide();

    engine::ControlButton* closeButton() const { return m_close; }

private:
    engine::ControlButton* m_close = nullptr;
};
