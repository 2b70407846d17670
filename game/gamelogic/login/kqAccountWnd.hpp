#pragma once
// The in-house account login window.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqAccountWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqAccountWnd> create();
    const char* kindName() const override { return "kqAccountWnd"; }
    void init() {}
};
