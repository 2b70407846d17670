/*
 * Shows the player what the network has to report: short toasts for failures and two modal
 * windows, one for a failed response and one for a pending purchase. Each modal window is made on
 * first use, kept in a member and shown again over whichever scene is running. purchasePending
 * drives the wait window through its show and hide methods, and free, which the destructor also
 * runs, releases both.
 */
#include "game/gamelogic/net/kqNetWindows.hpp"

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "game/gamelogic/net/kqWaitMomentWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqWndUtil.hpp"

void kqWnd::registerNetWnds(kqWndTable& table) {
    table.add({
        {WaitMoment, "kqWaitMomentWnd", kqMadeBy<kqWaitMomentWnd>, {}},
    });
}

namespace {

// Strings of the string table the network shows.
constexpr int kStrRequestFailed = 500014;     // the native client could not reach the server
constexpr int kStrAnswerUnreadable = 500015;  // an answer without a header

}  // namespace

kqNetWindows::kqNetWindows() = default;

kqNetWindows::~kqNetWindows() { free(); }

void kqNetWindows::requestFailed() { showToast(getStringTable(kStrRequestFailed)); }

void kqNetWindows::answerUnreadable() { showToast(getStringTable(kStrAnswerUnreadable)); }

// The message is shown as received, with no lookup in the string table.
void kqNetWindows::postRefused(const std::string& message) { showToast(message); }

void kqNetWindows::purchasePending(bool pending) {
    if (pending) popupNetResponseWait();
    else popupNetResponseWaitHide();
}

void kqNetWindows::free() {
    // A modal window and its modal layer hold each other; freeing breaks the tie.
    kqUtil::freeWnd(wndTipNetResponseFailed);
    kqUtil::freeWnd(wndTipNetResponseWait);
}

void kqNetWindows::popupNetResponseFailed() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!wndTipNetResponseFailed) wndTipNetResponseFailed = kqTipNetResponseFailedWnd::create();
    wndTipNetResponseFailed->setModel(true);
    wndTipNetResponseFailed->show(scene);
}

void kqNetWindows::popupNetResponseWait() {
    if (!wndTipNetResponseWait) wndTipNetResponseWait = kqWaitMomentWnd::create();
    // Repeated calls while the purchase is pending end here, so the window is not shown a second
    // time.
    if (wndTipNetResponseWait->isShow()) return;
    wndTipNetResponseWait->setModel(true);
    wndTipNetResponseWait->show(engine::Director::getInstance()->getRunningScene());
}

void kqNetWindows::popupNetResponseWaitHide() {
    // Hiding before the first popup is harmless, and the hidden window is kept for the next
    // purchase.
    if (wndTipNetResponseWait && wndTipNetResponseWait->isShow()) wndTipNetResponseWait->hide();
}
