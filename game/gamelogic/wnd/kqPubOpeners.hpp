#pragma once
// What the other features open of the tavern: the city's tavern building and quick link, the
// lost battle's recruit button, the where-to-obtain lists and the tutorial's tavern lesson. The tavern folder defines it
// (pub/kqPubWnds.cpp).
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;
namespace engine {
class Node;
}

namespace kqWnd {

inline constexpr kqWndId Pub{"wndPub"};

// The tavern, made once and kept, full screen and modal; it updates every frame.
void showPub(kqWndStack& stack);
// What the tutorial's tavern lesson does there: the advanced single draw pressed as its button
// would (nothing while the tavern is not made), and the tavern's close button (nullptr then).
void pressPubAdvanceDrawOnce(kqWndStack& stack);
engine::Node* pubCloseButton(kqWndStack& stack);

}  // namespace kqWnd
