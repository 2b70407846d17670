#pragma once
// The publisher's account login window, over the login scene on the publisher's channel: a
// login by account name and password, the device's guest in one touch, and the ways to
// registration and password recovery. A login that succeeds hands the service's token to the
// game's login server ("device id;token") and marks the native login as made. A guest who
// logs in with the device's existing guest through the guest button is reminded to bind the
// account until a binding succeeded on this device.
//
// Lifecycle: create (layout, boxes, buttons, the three events observed) -> every show
// (onShowCallback: the boxes from the stored account) -> presses and answers -> doDestroy
// (the events let go).
#include <optional>
#include <string>

#include "engine/EditBox.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaAccountWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqOvantaAccountWnd> create();
    const char* kindName() const override { return "kqOvantaAccountWnd"; }
    void init();
    void doDestroy() override;

    void onShowCallback();
    // --- the buttons ---------------------------------------------------------------------
    // The typed account logs in; the device's guest name typed there logs the guest in,
    // without the reminder.
    void onLogin();
    void onRegister();
    void onForgetPwd();
    // The device's guest: logged in when the device has one, else made.
    void onFastlogin();

    // --- the posts -----------------------------------------------------------------------
    void onOvantaGameLogin();
    void onOvantaGameLoginOneKey(const std::string& passport);
    void onOvantaGameLoginOneKeyGetInfo();

    // --- the answers ---------------------------------------------------------------------
    void onOvantaGameTouriteRegist();
    void onOvantaGameTouriteRegistInfo();
    void onOvantaGameLoginAck();
    // The yes/no reminder to bind the guest account.
    void onOvantaBangding();
    // The service refused the device's kept guest: it is forgotten, and a yes/no offers a new
    // one (no leaves the account window as it is).
    static void onKeptGuestRefused();

    // The service's token goes to the game's login server.
    static void handOver();

    const std::optional<std::string>& accountLogin() const { return m_state.accountLogin; }
    const std::optional<std::string>& pwdLogin() const { return m_state.pwdLogin; }
    bool isOneKeyLogin() const { return m_state.isOneKeyLogin; }

    // --- the layout "ovanta_account" ---------------------------------------------------------
    static constexpr const char* kLayout = "ovanta_account";
    static constexpr int kTagPanel = 1;
    static constexpr int kTagNameSlot = 2, kTagPwdSlot = 3;
    static constexpr int kTagLogin = 4, kTagRegister = 5, kTagFastlogin = 6, kTagForgetPwd = 7;

    const engine::RefPtr<engine::EditBox>& inputName() const { return m_inputName; }
    const engine::RefPtr<engine::EditBox>& inputPwd() const { return m_inputPwd; }

private:
    struct State {
        // The attempt the next login answer stands for; absent before the first.
        std::optional<std::string> accountLogin;
        std::optional<std::string> pwdLogin;
        bool isOneKeyLogin = false;
    };
    State m_state;
    engine::RefPtr<engine::EditBox> m_inputName;
    engine::RefPtr<engine::EditBox> m_inputPwd;
    engine::ControlButton* m_btnLogin = nullptr;
    engine::ControlButton* m_btnRegister = nullptr;
    engine::ControlButton* m_btnFastlogin = nullptr;
    engine::ControlButton* m_btnForgetPwd = nullptr;
};
