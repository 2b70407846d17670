/*
 * Enters the legion battle's windows in the window table and opens them on a window stack. An
 * opener holds the stack's holder, asks openWnd for the window by its id, holds that window too,
 * and only then refreshes it with the caller's data. When openWnd gives no window, the opener ends
 * without a refresh. An opener repeats the id and the class that stand in the table's row, so a
 * change to one place has to be made in the other.
 */
#include "game/gamelogic/legion/kqLegionWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamelogic/legion/kqLegionBattleBalanceWnd.hpp"
#include "game/gamelogic/legion/kqLegionBattleFightWnd.hpp"
#include "game/gamelogic/legion/kqLegionBattleLogWnd.hpp"
#include "game/gamelogic/legion/kqLegionBattleRankWnds.hpp"
#include "game/gamelogic/legion/kqLegionBattleSetTeamWnd.hpp"
#include "game/gamelogic/legion/kqLegionBattleSignWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

// The heavy numbers run from 40 to 46 without a repeat, and only the sign-up and fight rows carry
// an update number as well. The set-team window comes from its own making function, while the
// other rows use kqMadeBy with the class that their opener names.
void registerLegionWnds(kqWndTable& table) {
    table.add({
        {LegionBattleSign, "kqLegionBattle_Sign", kqMadeBy<kqLegionBattle_Sign>, {.update = 54, .heavy = 40, .fullScreen = true}},
        {LegionBattleFight, "kqLegionBattle_Fight", kqMadeBy<kqLegionBattle_Fight>, {.update = 55, .heavy = 41}},
        {LegionBattleSetteam, "kqLegionBattleSetTeamWnd", createLegionBattleSetTeamWnd, {.heavy = 42}},
        {LegionBattleLog, "kqLegionBattleLogWnd", kqMadeBy<kqLegionBattleLogWnd>, {.heavy = 43}},
        {LegionBattleMemberRank, "kqLegionBattleMemberRankWnd", kqMadeBy<kqLegionBattleMemberRankWnd>, {.heavy = 44}},
        {LegionBattleLastweekRank, "kqLegionBattleLastweekRankWnd", kqMadeBy<kqLegionBattleLastweekRankWnd>, {.heavy = 45}},
        {LegionBattleBalanceLose, "kqLegionBattleBalanceWnd", kqMadeBy<kqLegionBattleBalanceWnd>, {.heavy = 46}},
    });
}

// The sign-up opener ignores its request, which serves as a bare signal; the fight opener needs
// the answer that its request carries.
void registerLegionScreens() {
    openOnWndStack<kqShowLegionBattleSign>([](kqWndStack& stack, auto&) { showLegionBattleSignWnd(stack); });
    openOnWndStack<kqShowLegionBattleFight>(
        [](kqWndStack& stack, const kqShowLegionBattleFight& request) { showLegionBattleFightWnd(stack, request.answer); });
}

void showLegionBattleSignWnd(kqWndStack& stack) {
    // Locals are released in reverse order, so the window's hold goes first and the holder's last:
    // the holder outlives the whole opening, even if the refresh closes the window.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionBattle_Sign>(LegionBattleSign)) {
        engine::RefPtr<kqLegionBattle_Sign> keep(wnd);
        keep->refresh();
    }
}

void showLegionBattleFightWnd(kqWndStack& stack, const nlohmann::ordered_json& answer) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionBattle_Fight>(LegionBattleFight)) {
        engine::RefPtr<kqLegionBattle_Fight> keep(wnd);
        keep->refresh(answer);
    }
}

void showLegionBattleSetteamWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionBattleSetTeamWnd>(LegionBattleSetteam)) {
        engine::RefPtr<kqLegionBattleSetTeamWnd> keep(wnd);
        keep->refresh();
    }
}

namespace {

// Opens the window of `id`, of class W, and refreshes it with the answer.
template <class W>
void openWithAnswer(kqWndStack& stack, kqWndId id, const nlohmann::ordered_json& answer) {
    // W has to be the class that the row of this id makes, because the refresh is called on that
    // type. It also needs a refresh that takes the answer alone.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<W>(id)) {
        engine::RefPtr<W> keep(wnd);
        keep->refresh(answer);
    }
}

}  // namespace

void showLegionBattleLogWnd(kqWndStack& stack, const nlohmann::ordered_json& answer) {
    openWithAnswer<kqLegionBattleLogWnd>(stack, LegionBattleLog, answer);
}

void showLegionBattleMemberRankWnd(kqWndStack& stack, const nlohmann::ordered_json& answer) {
    openWithAnswer<kqLegionBattleMemberRankWnd>(stack, LegionBattleMemberRank, answer);
}

void showLegionBattleLastweekRankWnd(kqWndStack& stack, const nlohmann::ordered_json& answer) {
    openWithAnswer<kqLegionBattleLastweekRankWnd>(stack, LegionBattleLastweekRank, answer);
}

void showLegionBattleBalance(kqWndStack& stack, const nlohmann::ordered_json& answer, double scoreChange) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionBattleBalanceWnd>(LegionBattleBalanceLose)) {
        engine::RefPtr<kqLegionBattleBalanceWnd> keep(wnd);
        // The score change is a second value beside the answer, so this opener can't go through
        // openWithAnswer.
        keep->refreshResultData(answer, scoreChange);
    }
}

}  // namespace kqWnd
