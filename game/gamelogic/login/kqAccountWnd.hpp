#pragma once
// The in-house account login window.
#include <string>

#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqAccountWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqAccountWnd> create();
    const char* kindName() const override { return "kqAccountWnd"; }
    void init() {}
    // Fills the account and password boxes, as after a registration.
    void setAccountAndPwd(const std::string& account, const std::string& pwd) {
        accountText = account;
        pwdText = pwd;
    }

    // What the two boxes hold.
    std::string accountText;
    std::string pwdText;
};
