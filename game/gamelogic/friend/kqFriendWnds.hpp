#pragma once
// The friends windows: their ids in the window table, their rows and the openers the other
// features call. The friends window and the interaction window are built; the friend popup and
// the friend detail still open their titled placeholders (wnd/kqPlaceholderWnds).
#include "engine/Geometry.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Friend{"wndFriend"};
inline constexpr kqWndId FriendJiaohu{"wndFriendJiaohu"};

void registerFriendWnds(kqWndTable& table);
// Registers what opens the friends screens that the model asks for (kqScreens), at start-up.
void registerFriendScreens();

// The friends window: made once and kept, shown modal, then refreshed from the handler's record.
void showFriendWnd(kqWndStack& stack);
// The friend popup of a friend, placed at a point of the scene.
void showFriendpalyerTouchPopTip(kqWndStack& stack, long long playerId, engine::Vec2 at);
// The interaction window of a friend (its player id set before it refreshes).
void showFriendJiaohuWnd(kqWndStack& stack, long long playerId);
// The friend detail window from the player-info answer the friend handler holds.
void showFriendInfoWnd(kqWndStack& stack);

}  // namespace kqWnd
