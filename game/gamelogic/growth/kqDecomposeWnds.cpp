// The decomposition windows' rows in the window table and their openers.
#include "game/gamelogic/growth/kqDecomposeListWnd.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerDecomposeWnds(kqWndTable& table) {
    table.add({
        {DecomposeList, "kqDecomposeListWnd", kqMadeBy<kqDecomposeListWnd>, {}},
    });
}

void showDecomposeList(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqDecomposeListWnd>(DecomposeList)) {
        engine::RefPtr<kqDecomposeListWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
