/*
 * Connects the tower's windows to the main scene's stack: one function lists the window rows, the
 * openers get a window from the stack and hand it its data, and registerPataScreens() maps screen
 * requests onto those openers. A battle answer passes through showPataBalance(), which only picks
 * the next request, so the window itself opens by a second pass through kqScreens.
 */
#include "game/gamelogic/pata/kqPataWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/pata/kqPataBalanceWinWnd.hpp"
#include "game/gamelogic/pata/kqPataWnd.hpp"
#include "game/gamelogic/pata/kqPatajifenAwardWnd.hpp"
#include "game/gamelogic/pata/kqPatajifenRankWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerPataWnds(kqWndTable& table) {
    // The class given to kqMadeBy must be the one the opener names in openWnd<>() for the same id;
    // a row and its opener change together.
    table.add({
        {Pata, "kqPataWnd", kqMadeBy<kqPataWnd>, {.update = 23, .heavy = 36, .fullScreen = true}},
        {PataBalanceWin, "kqPataBalanceWinWnd", kqMadeBy<kqPataBalanceWinWnd>, {.heavy = 39, .fullScreen = true}},
        {PatajifenRank, "kqPatajifenRankWnd", kqMadeBy<kqPatajifenRankWnd>, {}},
        {PatajifenAward, "kqPatajifenAwardWnd", kqMadeBy<kqPatajifenAwardWnd>, {.update = 52, .heavy = 37, .fullScreen = true}},
    });
}

void showPata(kqWndStack& stack) {
    // Keeps the stack's holder alive until the window has been opened and refreshed; the next
    // three openers do the same. A null from openWnd() skips the refresh.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqPataWnd>(Pata)) wnd->refresh();
}

void showPataBalanceWin(kqWndStack& stack, const nlohmann::ordered_json& result, bool isSweep) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqPataBalanceWinWnd>(PataBalanceWin)) wnd->refreshResultData(result, isSweep);
}

void showPatajifenAward(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqPatajifenAwardWnd>(PatajifenAward)) wnd->refresh();
}

void showPatajifenRank(kqWndStack& stack, const nlohmann::ordered_json& data) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqPatajifenRankWnd>(PatajifenRank)) wnd->refresh(data);
}

void showPataBalance(kqWndStack& stack, const nlohmann::ordered_json& answer) {
    (void)stack;
    const nlohmann::ordered_json* result = answer.is_object() ? &kqRecord::at(answer, "Result") : nullptr;
    // Only a numeric Result of at least EBattleResult_win1 counts as a win; a null answer or a
    // missing or non-numeric Result goes to the lose window.
    if (result && result->is_number() && result->get<double>() >= EBattleResult::EBattleResult_win1)
        kqScreens::show(kqShowPataBalanceWin{answer, false});
    else
        kqScreens::show(kqShowBalance{kqBattleOutcome(EBattleResult::EBattleResult_fail)});
}

// The hook may be unset, which counts as not being in tower mode.
bool embattleInTowerMode() { return kqEmbattleModeNow && kqEmbattleModeNow() == EMBATTLE_TYPE_FUBEN_PATA; }

void registerPataScreens() {
    openOnWndStack<kqShowPata>([](kqWndStack& stack, auto&) { showPata(stack); });
    openOnWndStack<kqShowPataBalanceWin>([](kqWndStack& stack, const kqShowPataBalanceWin& request) {
        showPataBalanceWin(stack, request.answer, request.sweep);
    });
    openOnWndStack<kqShowPataScoreRank>([](kqWndStack& stack, auto&) {
        // The request is not read here: the list comes from the handler, and without one the
        // window gets a null Json.
        const kqFubenHandler* h = g_Self ? g_Self->kFubenHandler.get() : nullptr;
        showPatajifenRank(stack, h && h->topScoreListAckData() ? *h->topScoreListAckData() : nlohmann::ordered_json());
    });
    openOnWndStack<kqShowPataBalance>(
        [](kqWndStack& stack, const kqShowPataBalance& request) { showPataBalance(stack, request.answer); });
}

}  // namespace kqWnd
