#pragma once
// The registration of a publisher account by phone number or mail address, with a code the
// service sends there. A registration that succeeds is remembered and the account window
// opens with it filled in; nothing logs in until the player presses Login there.
//
// Lifecycle: create (layout, both pages, the event observed) -> every show (the phone page;
// the typed texts stay) -> presses and the answer -> doDestroy (the event let go).
#include <string>

#include "game/gamelogic/login/kqOvantaPagesWnd.hpp"

class kqOvantaRegisterWnd : public kqOvantaPagesWnd {
public:
    static engine::RefPtr<kqOvantaRegisterWnd> create();
    const char* kindName() const override { return "kqOvantaRegisterWnd"; }
    void init();
    void doDestroy() override;

    void onShowCallback() { setRegisterType(kPhonePage); }
    void onSelectedTab(int type) override { setRegisterType(type); }
    void setRegisterType(int type) { selectPage(type); }
    void onSure() override;
    void onGetCode() override;
    void onGetCodeMail() override;
    void onRegistOk();
    void onReturn() override;

    int regisertType() const { return page(); }
    const std::string& account() const { return m_state.account; }

    static constexpr const char* kLayout = "ovanta_register";

private:
    struct State {
        std::string account;
        std::string password;
    };
    State m_state;
};
