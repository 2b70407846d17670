#pragma once
// What the other features open of the tavern: the city's tavern building and quick link, the
// lost battle's recruit button and the where-to-obtain lists. The tavern folder defines it
// (pub/kqPubWnds.cpp).
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Pub{"wndPub"};

// The tavern, made once and kept, full screen and modal; it updates every frame.
void showPub(kqWndStack& stack);

}  // namespace kqWnd
