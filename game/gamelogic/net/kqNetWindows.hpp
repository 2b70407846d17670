#pragma once
// The network's screen (kqNetScreen) in windows: the bubbles of failed and unreadable
// answers, the response-failed window and the wait window of a pending store purchase. Start-up
// lends one to the network object (game::registerNetMessages), which owns it from then on.
#include "engine/Ref.hpp"
#include "game/gamebase/net/kqNetScreen.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqTipNetResponseFailedWnd;
class kqWaitMomentWnd;

class kqNetWindows : public kqNetScreen {
public:
    kqNetWindows();
    ~kqNetWindows() override;

    void requestFailed() override;
    void answerUnreadable() override;
    void postRefused(const std::string& message) override;
    void responseFailed() override { popupNetResponseFailed(); }
    void purchasePending(bool pending) override;
    void free() override;

    // Shows the response-failed window modally over the running scene (made on first use).
    void popupNetResponseFailed();
    // The wait window of a pending store purchase: shown once, hidden when it shows.
    void popupNetResponseWait();
    void popupNetResponseWaitHide();

    // Null until first shown.
    kqTipNetResponseFailedWnd* responseFailedWnd() const { return wndTipNetResponseFailed.get(); }
    kqWaitMomentWnd* waitWnd() const { return wndTipNetResponseWait.get(); }

private:
    engine::RefPtr<kqTipNetResponseFailedWnd> wndTipNetResponseFailed;
    engine::RefPtr<kqWaitMomentWnd> wndTipNetResponseWait;
};

namespace kqWnd {

// The main scene's wait prompt. The network's own prompts above are held here, over whatever
// scene runs; this one is the main scene's.
inline constexpr kqWndId WaitMoment{"wndWaitMoment"};

void registerNetWnds(kqWndTable& table);

}  // namespace kqWnd
