#pragma once
// The wait window: shown while a store purchase is pending. It has no buttons; it goes
// away when the native payment state changes.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqWaitMomentWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "waitMoment";

    static engine::RefPtr<kqWaitMomentWnd> create();
    const char* kindName() const override { return "kqWaitMomentWnd"; }

    void init();
    void refresh() {}
    void doDestroy() override {}
};
