#pragma once
// The binding of the device's guest account to a phone number or a mail address, with a
// code the service sends there. A binding that succeeds is remembered on the device (no more
// reminders) and the account window opens with the bound account filled in; the return
// button gives up the binding and takes the guest into the game.
//
// Lifecycle: create (layout, both pages, the event observed) -> every show (the phone page)
// -> presses and the answer -> doDestroy (the event let go).
#include <string>

#include "game/gamelogic/login/kqOvantaWndKit.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaBangdingWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaBangdingWnd> create();
    const char* kindName() const override { return "kqOvantaBangdingWnd"; }
    void init();
    void doDestroy() override;

    static constexpr int kPhonePage = 1, kMailPage = 2;
    void onShowCallback() { refresh(kPhonePage); }
    void onSelectedTabBtn1() { refresh(kPhonePage); }
    void onSelectedTabBtn2() { refresh(kMailPage); }
    // Selects the phone page (1) or the mail page (any other type).
    void refresh(int type);
    void onSure();
    void onSureMobile();
    void onSureMail();
    void onGetCode();
    void onGetCodeMail();
    void onRegistUserOk();
    void onReturn();

    int regisertType() const { return m_state.regisertType; }
    const std::string& account() const { return m_state.account; }

    // --- the layout "ovanta_bangding" (the pages' own tags: kqOvantaWndKit) -------------------
    static constexpr const char* kLayout = "ovanta_bangding";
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
        // The attempt the answer stands for.
        std::string account;
        std::string password;
    };
    State m_state;
};
