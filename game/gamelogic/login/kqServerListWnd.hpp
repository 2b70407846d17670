#pragma once
// The server list; it hides itself through the login scene after a choice.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqServerListWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqServerListWnd> create();
    const char* kindName() const override { return "kqServerListWnd"; }
    void init() {}
};
