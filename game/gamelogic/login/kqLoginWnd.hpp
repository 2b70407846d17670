#pragma once
// The login window of the Login state: the version, the selected server, the notice and
// enter buttons and the logo. Showing it starts the account step (on the desktop the
// account window opens at once).
//
// It chooses the server to show when the area list arrives (the selected one, else the last
// one entered, else the area's default, else the first of the list when no server was ever
// entered), opens the server notice unless the server list is showing, and enters the
// selected server from the enter button once the account is logged in.
#include <string>

#include "engine/Geometry.hpp"
#include "engine/Label.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqLoginWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqLoginWnd> create();
    const char* kindName() const override { return "kqLoginWnd"; }
    // The login screen itself: Escape over it alone asks to leave the game.
    BackKey onBackKey() override { return BackKey::Passed; }
    // Loads the layout, wires the buttons, sets the show callback and registers the
    // server-list events.
    void init();
    // The version, empty server labels, the official platform, then the account step.
    void doShow();
    // Runs every frame of the login scene, shown or not.
    virtual void onFrameUpdate();
    void doDestroy() override;

    // The enter button: enters the selected server when logged in (refusing one closed for
    // maintenance), else opens the account window again.
    void onLogin();
    // The server button: the server list.
    void onServerListReq();
    // The area list arrived.
    void onRefreshServerList();
    // Chooses the server to show and shows it.
    void onSelectServer();

    const std::string& serverNumText() const { return m_serverNumText; }
    const std::string& serverNameText() const { return m_serverNameText; }
    const engine::Color3B& serverColor() const { return m_serverColor; }
    bool serverGreyed() const { return m_serverGreyed; }
    engine::Label* lbVersion() const { return m_lbVersion; }
    engine::ControlButton* btnLogin() const { return m_btnLogin; }
    engine::Node* serverRoot() const { return m_serverRoot; }
    engine::Label* lbServerNum() const { return m_lbServerNum; }
    engine::Label* lbServerName() const { return m_lbServerName; }
    engine::ControlButton* btnServer() const { return m_btnServer; }
    engine::ControlButton* btnSwitchAccount() const { return m_btnSwitchAccount; }

    // --- the layout "login" ----------------------------------------------------------------
    static constexpr const char* kLayout = "login";
    static constexpr int kTagVersion = 1, kTagLogo = 2, kTagEnter = 3, kTagServerRoot = 4, kTagNotice = 5,
                         kTagSwitchAccount = 6;
    // Inside the server box.
    static constexpr int kTagServerNum = 2, kTagServerName = 3, kTagServerButton = 4;
    static constexpr const char* kEnterPressedImage = "image/login/btn_login.png";
    // A version setting this long or longer is not shown.
    static constexpr size_t kMaxVersionBytes = 50;
    static constexpr const char* kVersionKey = "current-version-code";

    void onSwitchAccount();

private:
    // The account step of the platform: the in-house account window, the publisher's, or the
    // channel's SDK login.
    void showAccountStep();
    // Puts the fields above into the two server labels.
    void showServerBox();
    // What the server box shows: "S<SortID>", the name, their state colour and whether greyed.
    std::string m_serverNumText;
    std::string m_serverNameText;
    engine::Color3B m_serverColor{255, 255, 255};
    bool m_serverGreyed = false;
    // True once a channel login was started from this window.
    bool m_bSendLoginServer = false;
    engine::Label* m_lbVersion = nullptr;
    engine::ControlButton* m_btnLogin = nullptr;
    engine::Node* m_serverRoot = nullptr;
    engine::Label* m_lbServerNum = nullptr;
    engine::Label* m_lbServerName = nullptr;
    engine::ControlButton* m_btnServer = nullptr;
    engine::ControlButton* m_btnNotice = nullptr;
    // Back to the account step, beside the server box: another account, or quick play.
    engine::ControlButton* m_btnSwitchAccount = nullptr;
};
