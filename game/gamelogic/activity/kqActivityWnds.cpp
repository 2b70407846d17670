#include "game/gamelogic/activity/kqActivityWnds.hpp"

#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerActivityWnds(kqWndTable& table) {
    table.add({
        {Activity, "kqActivityWnd", kNotBuiltYet, {.update = 24, .heavy = 47, .fullScreen = true}},
    });
}

void registerActivityScreens() {}

void showActivity(kqWndStack& stack) { openPlaceholder(stack, Activity, {"refresh"}); }
void showActivityExchange(kqWndStack& stack) { openPlaceholder(stack, Activity, {"refreshExchange"}); }

}  // namespace kqWnd
