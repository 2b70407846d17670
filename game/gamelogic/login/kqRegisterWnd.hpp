#pragma once
// The in-house registration window; it hides itself through the login scene.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqRegisterWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqRegisterWnd> create();
    const char* kindName() const override { return "kqRegisterWnd"; }
    void init() {}
};
