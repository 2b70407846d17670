#pragma once
// The forgotten-password chooser of the publisher's account: reset by phone or by mail.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaForgetPwdWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaForgetPwdWnd> create();
    const char* kindName() const override { return "kqOvantaForgetPwdWnd"; }
    void init() {}
};
