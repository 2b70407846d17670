#pragma once
// The password reset of the publisher's account.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaFindPwdWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaFindPwdWnd> create();
    const char* kindName() const override { return "kqOvantaFindPwdWnd"; }
    void init() {}
    static constexpr int kPhoneStep = 1, kMailStep = 2;
    // Selects the phone (1) or the mail (2) page.
    virtual void refresh(int pageStep) { step = pageStep; }

    int step = kPhoneStep;
};
