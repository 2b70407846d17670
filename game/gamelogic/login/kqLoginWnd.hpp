#pragma once
// The login window of the Login state: the selected server and the enter button.
//
// It chooses the server to show when the area list arrives (the selected one, else the last
// one entered, else the area's default, else the first of the list when no server was ever
// entered), opens the server notice unless the server list is showing, and enters the
// selected server from the enter button once the account is logged in.
#include <string>

#include "engine/Geometry.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqLoginWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqLoginWnd> create();
    const char* kindName() const override { return "kqLoginWnd"; }
    // Registers the server-list events.
    void init();
    // Runs every frame of the login scene, shown or not.
    virtual void onFrameUpdate();
    void doDestroy() override;

    // The enter button: enters the selected server when logged in (refusing one closed for
    // maintenance), else opens the account window again.
    void onLogin();
    // The area list arrived.
    void onRefreshServerList();
    // Chooses the server to show and shows it.
    void onSelectServer();

    // What the server box shows: "S<SortID>", the name, their colour and whether greyed.
    std::string serverNumText;
    std::string serverNameText;
    engine::Color3B serverColor{255, 255, 255};
    bool serverGreyed = false;
    // True once a channel login was started from this window.
    bool bSendLoginServer = false;
};
