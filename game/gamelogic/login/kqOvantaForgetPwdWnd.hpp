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

    engine::Node* typeLayer() const { return m_typeLayer; }
    engine::Node* kefuLayer() const { return m_kefuLayer; }

private:
    void showKefu(bool on);
    void leaveFor(int type);
    engine::Node* m_typeLayer = nullptr;
    engine::Node* m_kefuLayer = nullptr;
    engine::ControlButton* m_btnTabMobile = nullptr;
    engine::ControlButton* m_btnTabMail = nullptr;
    engine::ControlButton* m_btnTabKefu = nullptr;
    engine::ControlButton* m_btnReturn = nullptr;
    engine::ControlButton* m_btnAddFriend = nullptr;
    engine::ControlButton* m_btnKefuBack = nullptr;
};
