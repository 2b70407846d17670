#pragma once
// The binding of a guest account to a phone number or a mail address.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaBangdingWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaBangdingWnd> create();
    const char* kindName() const override { return "kqOvantaBangdingWnd"; }
    void init() {}
    static constexpr int kPhonePage = 1;
    // Selects the phone page (1) or the mail page (any other mode).
    virtual void refresh(int pageMode) { mode = pageMode; }

    int mode = kPhonePage;
};
