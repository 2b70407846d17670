#pragma once
// The forgotten-password chooser: a reset by phone or by mail (the reset window), or the
// customer-service page with its contact, which the layout carries.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaForgetPwdWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaForgetPwdWnd> create();
    const char* kindName() const override { return "kqOvantaForgetPwdWnd"; }
    // The chooser page shown, the customer-service page hidden.
    void init();

    void onMobileTab();
    void onMailTap();
    void onKefuTap();
    // The customer-service page's back button.
    void onReturn();
    // The chooser page's return button.
    void onReturnAccount();
    void onAddFriend() {}
    void onShowCallback() {}

    // --- the layout "ovanta_forgetpwd" ------------------------------------------------------
    static constexpr const char* kLayout = "ovanta_forgetpwd";
    static constexpr int kTagPanel = 1;
    static constexpr int kTagTypeLayer = 10, kTagTabMobile = 11, kTagTabMail = 12, kTagTabKefu = 13, kTagReturn = 14;
    static constexpr int kTagKefuLayer = 20, kTagQQ = 21, kTagAddFriend = 22, kTagKefuBack = 23;

    engine::Node* typeLayer = nullptr;
    engine::Node* kefuLayer = nullptr;
    engine::ControlButton* btnTabMobile = nullptr;
    engine::ControlButton* btnTabMail = nullptr;
    engine::ControlButton* btnTabKefu = nullptr;
    engine::ControlButton* btnReturn = nullptr;
    engine::ControlButton* btnAddFriend = nullptr;
    engine::ControlButton* btnKefuBack = nullptr;

private:
    void showKefu(bool on);
    void leaveFor(int type);
};
