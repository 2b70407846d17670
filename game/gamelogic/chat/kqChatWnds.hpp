#pragma once
// The chat windows: their rows in the window table and what opens them. The chat window's id
// is the stack's own (wnd/kqSceneWndIds.hpp): every window's chat button opens it.
#include "engine/Geometry.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

#include <nlohmann/json_fwd.hpp>

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId TipchattouchPop{"wndTipchattouchPop"};

void registerChatWnds(kqWndTable& table);
// Registers what opens the chat screens that the model asks for (kqScreens), at start-up.
void registerChatScreens();

// The chat window: made once and kept, shown modal with its tab and lines.
void showChat(kqWndStack& stack);
// The popup of a touched player's profile, placed at the screen point of the touch.
void showChatpalyerTouchPopTip(kqWndStack& stack, engine::Vec2 at, const nlohmann::ordered_json& info);

}  // namespace kqWnd
