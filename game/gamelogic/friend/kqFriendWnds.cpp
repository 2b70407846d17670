/*
 * Registers the friends windows, ties two screen requests of the model to the window stack, and
 * opens the windows for other features. The openers share one shape: hold the stack's holder, get
 * the window, keep it referenced, fill it. The interaction window differs in that its player is
 * set before it opens.
 */
#include "game/gamelogic/friend/kqFriendWnds.hpp"

#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include <nlohmann/json.hpp>

#include "game/gamelogic/friend/kqFriendInfoWnd.hpp"
#include "game/gamelogic/friend/kqFriendJiaohuWnd.hpp"
#include "game/gamelogic/friend/kqTipFriendTouchPopWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerFriendWnds(kqWndTable& table) {
    table.add({
        {Friend, "kqFriendWnd", kqMadeBy<kqFriendWnd>, {.heavy = 3}},
        // Its friend is set before it shows.
        {FriendJiaohu, "kqFriendJiaohuWnd", kqMadeBy<kqFriendJiaohuWnd>, {.heavy = 5}},
        {FriendInfo, "kqFriendInfoWnd", kqMadeBy<kqFriendInfoWnd>, {.heavy = 6}},
        {TipfriendtouchPop, "kqTipFriendTouchPopWnd", kqMadeBy<kqTipFriendTouchPopWnd>, {}},
    });
}

void registerFriendScreens() {
    openOnWndStack<kqShowFriend>([](kqWndStack& stack, auto&) { showFriendWnd(stack); });
    openOnWndStack<kqRefreshAddFriendPanel>([](kqWndStack& stack, auto&) {
        // getWnd rather than openWnd: a refresh request updates a friends window the stack gives
        // back and otherwise does nothing.
        if (auto* wnd = stack.getWnd<kqFriendWnd>(Friend)) wnd->refreshAddFriend();
    });
}

void showFriendWnd(kqWndStack& stack) {
    // Both the holder and the window stay referenced until the return, so neither can be freed
    // while the calls below still use it.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqFriendWnd>(Friend)) {
        engine::RefPtr<kqFriendWnd> keep(wnd);
        keep->refresh();
    }
}

void showFriendpalyerTouchPopTip(kqWndStack& stack, long long playerId, engine::Vec2 at) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqTipFriendTouchPopWnd>(TipfriendtouchPop)) {
        engine::RefPtr<kqTipFriendTouchPopWnd> keep(wnd);
        keep->refresh(playerId);
        // Placed last, when the popup already holds this player.
        keep->refreshPos(at);
    }
}

void showFriendJiaohuWnd(kqWndStack& stack, long long playerId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.getOrMakeWnd<kqFriendJiaohuWnd>(FriendJiaohu);
    if (!wnd) return;
    engine::RefPtr<kqFriendJiaohuWnd> keep(wnd);
    // The player goes in first because opening is the last step here and no refresh follows it.
    keep->initPlayerId(playerId);
    stack.openWnd(FriendJiaohu);
}

void showFriendInfoWnd(kqWndStack& stack, const nlohmann::ordered_json& playerInfo) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqFriendInfoWnd>(FriendInfo)) {
        engine::RefPtr<kqFriendInfoWnd> keep(wnd);
        keep->refresh(playerInfo);
    }
}

}  // namespace kqWnd
