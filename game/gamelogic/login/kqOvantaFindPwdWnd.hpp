#pragma once
// The password reset by phone or mail, with a code the service sends there; the chooser
// decides which. A reset that succeeds is remembered and the account window opens with the
// account and its new password filled in.
//
// Lifecycle: create (layout, both pages, the mail page hidden, the event observed) -> every
// opening (refresh(type): the page) -> presses and the answer -> doDestroy (the event let go).
#include <string>

#include "game/gamelogic/login/kqOvantaPagesWnd.hpp"

class kqOvantaFindPwdWnd : public kqOvantaPagesWnd {
public:
    static engine::RefPtr<kqOvantaFindPwdWnd> create();
    const char* kindName() const override { return "kqOvantaFindPwdWnd"; }
    void init();
    void doDestroy() override;

    // Selects the phone page (1) or the mail page (any other type).
    void refresh(int type) { selectPage(type); }
    void onGetCode() override;
    void onGetCodeMail() override;
    void onSure() override { onConfirmEnterGame(); }
    void onConfirmEnterGame();
    void onGetNewPwdOk();
    void onReturn() override;
    void onShowCallback() {}

    // 0 until the first refresh.
    int bindtype() const { return page(); }
    const std::string& account() const { return m_state.account; }

    // The layout has no tab buttons.
    static constexpr const char* kLayout = "ovanta_findpwd";

private:
    struct State {
        std::string account;
        std::string checkcode;
        std::string password;
    };
    State m_state;
};
