#pragma once
// The in-house account window (builds without a channel SDK): account name and password,
// login, quick play, the way to registration and the forgotten-password button. The login
// scene makes it on first use and shows it modally; the login or quick-play answer hides it.
#include <string>

#include "engine/EditBox.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqAccountWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqAccountWnd> create();
    const char* kindName() const override { return "kqAccountWnd"; }
    // Nothing is played before an account is chosen: Escape over it asks to leave the game.
    BackKey onBackKey() override { return BackKey::Passed; }
    // Loads the layout, makes the two boxes, wires the four buttons, sets the show callback.
    void init();
    // Fills the boxes from the login state and hides the login window's enter button and
    // server box.
    void onShowCallback();
    // Puts the two texts into the boxes (after a registration).
    void setAccountInfo(const std::string& account, const std::string& pwd);
    void setAccountAndPwd(const std::string& account, const std::string& pwd) { setAccountInfo(account, pwd); }

    // The trimmed name and password (an empty password stands for the default one) log in;
    // the window stays open until the answer.
    void onLogin();
    // Gives way to the registration window.
    void onRegister();
    // Logs in with the stored quick-play account, or asks for a new one.
    void onFastlogin();
    // A bubble; some presses share the game through the platform.
    void onForgetPwd();

    // The quick play of this window and the registration window.
    static void fastLogin();
    // Presses of the forgotten-password button in this run (not per window).
    static int forgetPwdPresses;
    static constexpr int kForgetPwdStart = -2;

    // --- the layout "account" --------------------------------------------------------------
    static constexpr const char* kLayout = "account";
    static constexpr int kTagPanel = 1;
    static constexpr int kTagAccountSlot = 2, kTagPwdSlot = 3;
    static constexpr int kTagLogin = 4, kTagRegister = 5, kTagFastLogin = 6, kTagForgetPwd = 7;
    // Every box of the account forms takes at most this many characters.
    static constexpr int kMaxInput = 20;
    static constexpr const char* kBoxBackground = "image/common/button_transparent.png";

    const engine::RefPtr<engine::EditBox>& editAccount() const { return m_editAccount; }
    const engine::RefPtr<engine::EditBox>& editPwd() const { return m_editPwd; }
    engine::ControlButton* btnLogin() const { return m_btnLogin; }
    engine::ControlButton* btnFastLogin() const { return m_btnFastLogin; }

private:
    engine::RefPtr<engine::EditBox> m_editAccount;
    engine::RefPtr<engine::EditBox> m_editPwd;
    engine::ControlButton* m_btnLogin = nullptr;
    engine::ControlButton* m_btnRegister = nullptr;
    engine::ControlButton* m_btnFastLogin = nullptr;
    engine::ControlButton* m_btnForgetPwd = nullptr;
};

// A single-line box of the account forms in its layout slot; password boxes hide their text.
engine::RefPtr<engine::EditBox> createAccountBox(engine::Node* slot, int placeholderId, bool password);
