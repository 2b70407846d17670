#pragma once
// The login window of the Login state.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqLoginWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqLoginWnd> create();
    const char* kindName() const override { return "kqLoginWnd"; }
    void init() {}
    // Runs every frame of the login scene, shown or not.
    virtual void onFrameUpdate() {}
};
