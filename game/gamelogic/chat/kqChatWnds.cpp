/*
 * Puts the two chat windows in the window table and ties the model's requests to them, so that
 * code without knowledge of these classes can open the profile popup or ask whether the chat is on
 * screen. Each opening goes through a window stack, whose holder stays referenced until the call
 * ends.
 */
#include "game/gamelogic/chat/kqChatWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamelogic/chat/kqChatWnd.hpp"
#include "game/gamelogic/chat/kqTipChatPlayerTouchPopWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerChatWnds(kqWndTable& table) {
    table.add({
        {Chat, "kqChatWnd", kqMadeBy<kqChatWnd>, {.update = 37}},
        {TipchattouchPop, "kqTipChatPlayerTouchPopWnd", kqMadeBy<kqTipChatPlayerTouchPopWnd>, {}},
    });
}

void registerChatScreens() {
    openOnWndStack<kqShowChatpalyerTouchPopTip>([](kqWndStack& stack, const kqShowChatpalyerTouchPopTip& request) {
        showChatpalyerTouchPopTip(stack, request.touchPos, request.baseInfo);
    });
    kqScreens::handle<kqIsChatShowing>([](const kqIsChatShowing&) {
        // A chat window that is not held and one that is held but hidden both answer false.
        const kqBaseWnd* held = kqWndStack::runningWnd(Chat);
        return held && held->isShow();
    });
}

void showChat(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(Chat);
}

void showChatpalyerTouchPopTip(kqWndStack& stack, engine::Vec2 at, const nlohmann::ordered_json& info) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqTipChatPlayerTouchPopWnd>(TipchattouchPop)) {
        // Keeps the popup alive through placing and filling, whatever these two calls set off.
        engine::RefPtr<kqTipChatPlayerTouchPopWnd> keep(wnd);
        keep->refreshPos(at);
        keep->refresh(info);
    }
}

}  // namespace kqWnd
