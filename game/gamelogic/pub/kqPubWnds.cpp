// The tavern's row in the window table, its opener and what the tutorial does in it.
#include "engine/ControlButton.hpp"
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

void pressPubAdvanceDrawOnce(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (kqPubWnd* pub = stack.getWnd<kqPubWnd>(Pub)) {
        engine::RefPtr<kqPubWnd> keep(pub);
        keep->onAdvanceGameOneTime();
    }
}

engine::Node* pubCloseButton(kqWndStack& stack) {
    const kqPubWnd* pub = stack.getWnd<kqPubWnd>(Pub);
    return pub ? pub->btnClose() : nullptr;
}

}  // namespace kqWnd
