#include "game/gamelogic/battle/kqEmbattleWnd.hpp"

#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatPauseWnd.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqDamageStatWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"

engine::RefPtr<kqEmbattleWnd> kqEmbattleWnd::create() {
    auto wnd = engine::make<kqEmbattleWnd>();
    wnd->initBase();
    return wnd;
}

void kqWnd::registerBattleWnds(kqWndTable& table) {
    table.add({
        {Embattle, "kqEmbattleWnd", kqMadeBy<kqEmbattleWnd>, {.fullScreen = true}},
        {Combat, "kqCombatWnd", kqMadeBy<kqCombatWnd>, {.fullScreen = true}},
        {CombatTalk, "kqCombatTalkWnd", kqMadeBy<kqCombatTalkWnd>, {}},
        {CombatPause, "kqCombatPauseWnd", kqMadeBy<kqCombatPauseWnd>, {}},
        {BalanceWin, "kqBalanceWinWnd", kqMadeBy<kqBalanceWinWnd>, {.fullScreen = true}},
        {BalanceLose, "kqBalanceLoseWnd", kqMadeBy<kqBalanceLoseWnd>, {.fullScreen = true}},
        {DamageStat, "kqDamageStatWnd", kqMadeBy<kqDamageStatWnd>, {}},
    });
}
