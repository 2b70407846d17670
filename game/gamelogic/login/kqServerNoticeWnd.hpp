#pragma once
// The server notice of the area.
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqServerNoticeWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqServerNoticeWnd> create();
    const char* kindName() const override { return "kqServerNoticeWnd"; }
    void init() {}
    // Rebuilds the text from the area notice.
    virtual void refresh() { ++refreshCount; }
    // Runs every frame of the login scene, shown or not (its scroll bar).
    using kqBaseWnd::onFrameUpdate;
    virtual void onFrameUpdate() {}

    // How often the text has been rebuilt.
    int refreshCount = 0;
};
