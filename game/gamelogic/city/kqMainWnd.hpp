#pragma once
// The city window (g_MainScene->wndMain): the city's own layer with its head panel, money
// bar, shortcuts, main menu, chat and online buttons and count-down, and the dark layer the
// city shows behind windows that ask for it. The main scene evaluates the darkening over its
// shown windows and tells this window the result.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMainWnd : public kqBaseWnd {
public:
    // The city's window is part of the city's own layer.
    static engine::RefPtr<kqMainWnd> create() {
        auto wnd = engine::make<kqMainWnd>();
        wnd->initBase();
        wnd->isMainLayer = true;
        return wnd;
    }
    const char* kindName() const override { return "kqMainWnd"; }

    // Shows the dark layer, shows or hides the head panel and the money bar by the flags, and
    // hides the city's own controls.
    virtual void onDark(bool showHead, bool showRes) {}
    // Hides the dark layer and shows the city's controls again.
    virtual void onLight() {}
};
