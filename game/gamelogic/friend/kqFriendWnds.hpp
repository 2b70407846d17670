#pragma once
// The friends windows: their ids in the window table, their rows and the openers the other
// features call.
#include <nlohmann/json_fwd.hpp>

#include "engine/Geometry.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Friend{"wndFriend"};
inline constexpr kqWndId FriendJiaohu{"wndFriendJiaohu"};
inline constexpr kqWndId FriendInfo{"wndFriendInfo"};
inline constexpr kqWndId TipfriendtouchPop{"wndTipfriendtouchPop"};

void registerFriendWnds(kqWndTable& table);
// Registers what opens the friends screens that the model asks for (kqScreens), at start-up.
void registerFriendScreens();

// The friends window: made once and kept, shown modal, then refreshed from the handler's record.
void showFriendWnd(kqWndStack& stack);
// The friend popup of a friend, placed at a point of the scene.
void showFriendpalyerTouchPopTip(kqWndStack& stack, long long playerId, engine::Vec2 at);
// The interaction window of a friend (its player id set before it refreshes).
void showFriendJiaohuWnd(kqWndStack& stack, long long playerId);
// The friend detail window on a player-info record.
void showFriendInfoWnd(kqWndStack& stack, const nlohmann::ordered_json& playerInfo);

}  // namespace kqWnd
