/*
 * Registers the arena's windows in the window table and gives each a show function that opens it
 * and then fills it. A show function asks the stack for its window by id and class, and stops
 * quietly when it gets null. Otherwise it calls the window's own refresh or setter, so the window
 * draws from the arguments passed on or from what it reads itself. Nothing is kept here between
 * calls; the stack passed in holds the state.
 */
#include "game/gamelogic/arena/kqArenaWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "game/gamelogic/arena/kqArenaFightRecordWnd.hpp"
#include "game/gamelogic/arena/kqArenaFightWnd.hpp"
#include "game/gamelogic/arena/kqArenaRankUpWnd.hpp"
#include "game/gamelogic/arena/kqArenaRuleWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnd.hpp"
#include "game/gamelogic/arena/kqPlayerTipsWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

// Each row pairs an id with the class that makes its window. The show function for that id names
// the same class in openWnd, so the two must change together. Options left out of the braces keep
// their defaults.
void registerArenaWnds(kqWndTable& table) {
    table.add({
        {Arena, "kqArenaWnd", kqMadeBy<kqArenaWnd>, {.update = 5, .fullScreen = true}},
        {ArenaFight, "kqArenaFightWnd", kqMadeBy<kqArenaFightWnd>, {}},
        {ArenaPlayerTips, "kqPlayerArenaTipsWnd", kqMadeBy<kqPlayerArenaTipsWnd>, {}},
        {FightPlayerTips, "kqPlayerFightTipsWnd", kqMadeBy<kqPlayerFightTipsWnd>, {}},
        {ArenaFightRecord, "kqArenaFightRecordWnd", kqMadeBy<kqArenaFightRecordWnd>, {}},
        {ArenaRule, "kqArenaRuleWnd", kqMadeBy<kqArenaRuleWnd>, {}},
        {ArenaRankUp, "kqArenaRankUpWnd", kqMadeBy<kqArenaRankUpWnd>, {.update = 18, .modal = false}},
        {ArenaRankUp_history, "kqArenaHistoryRankUpWnd", kqMadeBy<kqArenaHistoryRankUpWnd>, {}},
    });
}

// Only these two windows open by a screen request; both handlers ignore its contents. The other
// show functions are called directly, several of them because they need data from the caller.
void registerArenaScreens() {
    openOnWndStack<kqShowArena>([](kqWndStack& stack, auto&) { showArena(stack); });
    openOnWndStack<kqShowArenaFightRecord>([](kqWndStack& stack, auto&) { showArenaFightRecord(stack); });
}

void showArena(kqWndStack& stack) {
    // Holds the stack's owner until the function returns, since opening or filling a window may
    // run code that releases it. The local is otherwise unused but must stay.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqArenaWnd>(Arena)) {
        // openWnd gives a bare pointer; this reference keeps the window alive should refresh lead
        // to its closing.
        engine::RefPtr<kqArenaWnd> keep(wnd);
        keep->refresh();
    }
}

void showArenaFightRecord(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqArenaFightRecordWnd>(ArenaFightRecord);
    if (!wnd) return;
    engine::RefPtr<kqArenaFightRecordWnd> keep(wnd);
    keep->refresh();
    // Over the arena window, which comes back when the records close.
    if (kqBaseWnd* arena = stack.getWnd(Arena); arena && arena->isShow() && arena != wnd) {
        // Reached only when the arena is showing. With the arena absent or already hidden, the
        // records open without a previous window set here.
        arena->setVisibleWithBackGround(false);
        keep->setPrevWnd(arena);
    }
}

void showArenaFight(kqWndStack& stack, const nlohmann::ordered_json& playerInfo, int type) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqArenaFightWnd>(ArenaFight)) {
        engine::RefPtr<kqArenaFightWnd> keep(wnd);
        keep->setPlayerInfo(playerInfo, type);
    }
}

void showArenaRuleWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqArenaRuleWnd>(ArenaRule)) {
        engine::RefPtr<kqArenaRuleWnd> keep(wnd);
        keep->refresh();
    }
}
void showArenaRankUp(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqArenaRankUpWnd>(ArenaRankUp)) {
        engine::RefPtr<kqArenaRankUpWnd> keep(wnd);
        keep->refresh();
    }
}

void showArenaHistoryRankUp(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqArenaHistoryRankUpWnd>(ArenaRankUp_history)) {
        engine::RefPtr<kqArenaHistoryRankUpWnd> keep(wnd);
        keep->refresh();
    }
}

void showArenaPlayerTips(kqWndStack& stack, const nlohmann::ordered_json& answer) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqPlayerArenaTipsWnd>(ArenaPlayerTips)) {
        engine::RefPtr<kqPlayerArenaTipsWnd> keep(wnd);
        keep->refreshArenaInfo(answer);
    }
}

// Takes plain values instead of a JSON record, so a caller needs no arena answer. The power is
// 64-bit and must stay so along the way, or large values would be cut.
void showFightPlayerTips(kqWndStack& stack, int headIconId, const std::string& name, int level, int vip,
                         long long power) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqPlayerFightTipsWnd>(FightPlayerTips)) {
        engine::RefPtr<kqPlayerFightTipsWnd> keep(wnd);
        keep->refreshFightValueInfo(headIconId, name, level, vip, power);
    }
}

}  // namespace kqWnd
