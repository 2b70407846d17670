// The hero growth windows' rows in the window table and their openers.
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerGrowthWnds(kqWndTable& table) {
    table.add({
        {HeroTrainNew, "kqHeroTrainNewWnd", kqMadeBy<kqHeroTrainNewWnd>, {.update = 14, .heavy = 8, .fullScreen = true}},
    });
}

void showHeroTrainNewWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroTrainNewWnd>(HeroTrainNew)) {
        engine::RefPtr<kqHeroTrainNewWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
