#pragma once
// What a feature registers to open a screen the model asks for (kqScreens) on the window stack.
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {
// Registers the opener of a screen the model asks for that runs open(stack, request) on the
// running window stack, held for the call; nothing while there is none.
template <class Request, class Open>
void openOnWndStack(Open open) {
    kqScreens::handle<Request>([open](const Request& request) {
        onWndStack([&](kqWndStack& stack) { open(stack, request); });
    });
}
}  // namespace kqWnd
