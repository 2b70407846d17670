#include "game/gamelogic/hero/kqHeroWnds.hpp"

#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerHeroWnds(kqWndTable& table) {
    table.add({
        {Hero, "kqHeroWnd", kqMadeBy<kqHeroWnd>, {.update = 51, .fullScreen = true}},
    });
}

void showHero(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroWnd>(Hero)) {
        engine::RefPtr<kqHeroWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
