#pragma once
// The publisher's account login window.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaAccountWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaAccountWnd> create();
    const char* kindName() const override { return "kqOvantaAccountWnd"; }
    void init() {}
};
