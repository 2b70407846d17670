#pragma once
// The registration of a publisher account by phone number or mail address, with a code the
// service sends there. A registration that succeeds is remembered and the account window
// opens with it filled in; nothing logs in until the player presses Login there.
//
// Lifecycle: create (layout, both pages, the event observed) -> every show (the phone page;
// the typed texts stay) -> presses and the answer -> doDestroy (the event let go).
#include <string>

#include "game/gamelogic/login/kqOvantaWndKit.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaRegisterWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaRegisterWnd> create();
    const char* kindName() const override { return "kqOvantaRegisterWnd"; }
    void init();
    void doDestroy() override;

    static constexpr int kPhonePage = 1, kMailPage = 2;
    void onShowCallback() { setRegisterType(kPhonePage); }
    void onSelectedTabBtn1() { setRegisterType(kPhonePage); }
    void onSelectedTabBtn2() { setRegisterType(kMailPage); }
    void setRegisterType(int type);
    void onSure();
    void onSureMobile();
    void onSureMail();
    void onGetCode();
    void onGetCodeMail();
    void onRegistOk();
    void onReturn();

    int regisertType() const { return m_state.regisertType; }
    const std::string& account() const { return m_state.account; }

    // --- the layout "ovanta_register" (the pages' own tags: kqOvantaWndKit) -------------------
    static constexpr const char* kLayout = "ovanta_register";
    static constexpr int kTagPanel = 1, kTagTabMobile = 2, kTagTabMail = 3, kTagReturn = 4, kTagSure = 5;
    static constexpr int kTagLayerMobile = 10, kTagLayerMail = 20;

    kqOvantaWndKit::Page mobile;
    kqOvantaWndKit::Page mail;
    engine::ControlButton* btnTabMobile = nullptr;
    engine::ControlButton* btnTabMail = nullptr;
    engine::ControlButton* btnReturn = nullptr;
    engine::ControlButton* btnSure = nullptr;

private:
    void post(const kqOvantaWndKit::Page& page, const std::string& mode);
    struct State {
        int regisertType = kPhonePage;
        std::string account;
        std::string password;
    };
    State m_state;
};
