#include "game/gamelogic/friend/kqFriendWnds.hpp"

#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamelogic/friend/kqFriendJiaohuWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerFriendWnds(kqWndTable& table) {
    table.add({
        {Friend, "kqFriendWnd", kqMadeBy<kqFriendWnd>, {.heavy = 3}},
        // Its friend is set before it shows.
        {FriendJiaohu, "kqFriendJiaohuWnd", kqMadeBy<kqFriendJiaohuWnd>, {.heavy = 5}},
    });
}

void registerFriendScreens() {
    openOnWndStack<kqShowFriend>([](kqWndStack& stack, auto&) { showFriendWnd(stack); });
    openOnWndStack<kqRefreshAddFriendPanel>([](kqWndStack& stack, auto&) {
        if (auto* wnd = stack.getWnd<kqFriendWnd>(Friend)) wnd->refreshAddFriend();
    });
}

void showFriendWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqFriendWnd>(Friend)) {
        engine::RefPtr<kqFriendWnd> keep(wnd);
        keep->refresh();
    }
}

void showFriendpalyerTouchPopTip(kqWndStack& stack, long long, engine::Vec2 at) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (kqBaseWnd* wnd = openPlaceholder(stack, TipfriendtouchPop, {"refreshPos"}, {"initPlayerId"})) wnd->setPosition(at);
}

void showFriendJiaohuWnd(kqWndStack& stack, long long playerId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.getOrMakeWnd<kqFriendJiaohuWnd>(FriendJiaohu);
    if (!wnd) return;
    engine::RefPtr<kqFriendJiaohuWnd> keep(wnd);
    keep->initPlayerId(playerId);
    stack.openWnd(FriendJiaohu);
}

void showFriendInfoWnd(kqWndStack& stack) { openPlaceholder(stack, FriendInfo, {"refresh"}); }

}  // namespace kqWnd
