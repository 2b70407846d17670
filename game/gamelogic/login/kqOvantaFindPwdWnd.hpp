#pragma once
// The password reset by phone or mail, with a code the service sends there; the chooser
// decides which. A reset that succeeds is remembered and the account window opens with the
// account and its new password filled in.
//
// Lifecycle: create (layout, both pages, the mail page hidden, the event observed) -> every
// opening (refresh(type): the page) -> presses and the answer -> doDestroy (the event let go).
#include <string>

#include "game/gamelogic/login/kqOvantaWndKit.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaFindPwdWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaFindPwdWnd> create();
    const char* kindName() const override { return "kqOvantaFindPwdWnd"; }
    void init();
    void doDestroy() override;

    static constexpr int kPhoneStep = 1, kMailStep = 2;
    // Selects the phone page (1) or the mail page (any other type).
    void refresh(int type);
    void onGetCode();
    void onGetCodeMail();
    void onConfirmEnterGame();
    void onGetNewPwdOk();
    void onReturn();
    void onShowCallback() {}

    int bindtype() const { return m_state.bindtype; }
    const std::string& account() const { return m_state.account; }

    // --- the layout "ovanta_findpwd" (the pages' own tags: kqOvantaWndKit) --------------------
    static constexpr const char* kLayout = "ovanta_findpwd";
    static constexpr int kTagPanel = 1, kTagReturn = 4, kTagSure = 5;
    static constexpr int kTagLayerMobile = 10, kTagLayerMail = 20;

    kqOvantaWndKit::Page mobile;
    kqOvantaWndKit::Page mail;
    engine::ControlButton* btnReturn = nullptr;
    engine::ControlButton* btnSure = nullptr;

private:
    struct State {
        int bindtype = 0;  // 0 until the first refresh
        std::string account;
        std::string checkcode;
        std::string password;
    };
    State m_state;
};
