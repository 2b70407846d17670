#pragma once
// The binding of the device's guest account to a phone number or a mail address, with a
// code the service sends there. A binding that succeeds is remembered on the device (no more
// reminders) and the account window opens with the bound account filled in; the return
// button gives up the binding and takes the guest into the game.
//
// Lifecycle: create (layout, both pages, the event observed) -> every show (the phone page;
// the typed texts stay) -> presses and the answer -> doDestroy (the event let go).
#include <string>

#include "game/gamelogic/login/kqOvantaPagesWnd.hpp"

class kqOvantaBangdingWnd : public kqOvantaPagesWnd {
public:
    static engine::RefPtr<kqOvantaBangdingWnd> create();
    const char* kindName() const override { return "kqOvantaBangdingWnd"; }
    void init();
    void doDestroy() override;

    void onShowCallback() { refresh(kPhonePage); }
    void onSelectedTab(int type) override { refresh(type); }
    // Selects the phone page (1) or the mail page (any other type).
    void refresh(int type) { selectPage(type); }
    void onSure() override;
    void onGetCode() override;
    void onGetCodeMail() override;
    void onRegistUserOk();
    void onReturn() override;

    int regisertType() const { return page(); }
    const std::string& account() const { return m_state.account; }

    static constexpr const char* kLayout = "ovanta_bangding";

private:
    struct State {
        // The attempt the answer stands for.
        std::string account;
        std::string password;
    };
    State m_state;
};
