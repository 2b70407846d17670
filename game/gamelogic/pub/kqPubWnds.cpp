// The tavern's row in the window table and its opener.
#include "game/gamelogic/pub/kqPubWnd.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerPubWnds(kqWndTable& table) {
    table.add({
        {Pub, "kqPubWnd", kqMadeBy<kqPubWnd>, {.update = 4, .fullScreen = true}},
    });
}

void showPub(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(Pub);
}

}  // namespace kqWnd
