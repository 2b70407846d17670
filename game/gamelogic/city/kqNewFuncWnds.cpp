/*
 * Puts the two announcement cards into the window table and opens them, handing each opened card
 * its follow-up through refresh(). When a card cannot be opened its follow-up runs at once, so a
 * chain of windows goes on without it.
 */
#include "game/gamelogic/city/kqNewFuncWnds.hpp"

#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"
#include "game/gamelogic/city/kqNewRoleLevelWnd.hpp"

namespace kqWnd {

void registerNewFuncWnds(kqWndTable& table) {
    table.add({
        {NewFuncOpen, "kqNewFuncOpenWnd", kqMadeBy<kqNewFuncOpenWnd>, {}},
        {NewRoleLevel, "kqNewRoleLevelWnd", kqMadeBy<kqNewRoleLevelWnd>, {}},
    });
}

void showNewFuncOpen(kqWndStack& stack, int rowId, std::function<void()> followUp) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqNewFuncOpenWnd>(NewFuncOpen)) {
        engine::RefPtr<kqNewFuncOpenWnd> keep(wnd);
        wnd->refresh(rowId, std::move(followUp));
    } else if (followUp) {
        followUp();
    }
}

void showNewRoleLevel(kqWndStack& stack, int id, int kind, nlohmann::ordered_json data, std::function<void()> followUp) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // Hiding first makes doHide() drop the old skeletons, so refresh() loads them anew.
    if (kqBaseWnd* shown = stack.getWnd(NewRoleLevel); shown && shown->isShow()) shown->hide();
    if (auto* wnd = stack.openWnd<kqNewRoleLevelWnd>(NewRoleLevel)) {
        engine::RefPtr<kqNewRoleLevelWnd> keep(wnd);
        wnd->refresh(id, kind, std::move(data), std::move(followUp));
    } else if (followUp) {
        followUp();
    }
}

void showNewRoleLevelAfterWin(kqWndStack& stack, const kqBattleOutcome& outcome) {
    showNewRoleLevel(stack, 0, 1);
    // Has to come after the call above, because refresh() clears the stored outcome.
    if (auto* wnd = stack.getWnd<kqNewRoleLevelWnd>(NewRoleLevel)) wnd->setWonBattle(outcome);
}

}  // namespace kqWnd
