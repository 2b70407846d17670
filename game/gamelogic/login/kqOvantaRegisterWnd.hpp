#pragma once
// The publisher's account registration window.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaRegisterWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaRegisterWnd> create();
    const char* kindName() const override { return "kqOvantaRegisterWnd"; }
    void init() {}
};
