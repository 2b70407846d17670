/*
 * Connects the expedition's four windows to the window stack: a table row says how a window is
 * made, and a show function opens it and fills it through refresh. Requests from the model reach
 * the main and ranking windows through the handlers registered at the end, while the rival and
 * score windows get no handler here. The id and class in a row must match the pair its show
 * function passes to openWnd.
 */
#include "game/gamelogic/yuanzheng/kqYuanZhengWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengEnemyWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengJiFenWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengRankWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnd.hpp"

namespace kqWnd {

void registerYuanZhengWnds(kqWndTable& table) {
    table.add({
        {YuanZheng, "kqYuanZhengWnd", kqMadeBy<kqYuanZhengWnd>, {.fullScreen = true}},
        {YuanZhengEnemy, "kqYuanZhengEnemyWnd", kqMadeBy<kqYuanZhengEnemyWnd>, {}},
        {YuanZhengRank, "kqYuanZhengRankWnd", kqMadeBy<kqYuanZhengRankWnd>, {}},
        {YuanZhengJiFen, "kqYuanZhengJiFenWnd", kqMadeBy<kqYuanZhengJiFenWnd>, {.update = 53, .heavy = 38, .fullScreen = true}},
    });
}

void showYuanZheng(kqWndStack& stack) {
    // The extra reference keeps the stack's holder alive until refresh has returned, even if
    // opening the window lets go of the others.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqYuanZhengWnd>(YuanZheng)) wnd->refresh();
}

void showYuanZhengEnemy(kqWndStack& stack, const nlohmann::ordered_json& rival, int gate) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqYuanZhengEnemyWnd>(YuanZhengEnemy)) wnd->refresh(rival, gate);
}

void showYuanZhengRank(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqYuanZhengRankWnd>(YuanZhengRank)) wnd->refresh();
}

void showYuanZhengJiFen(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqYuanZhengJiFenWnd>(YuanZhengJiFen)) wnd->refresh();
}

void registerYuanZhengScreens() {
    openOnWndStack<kqShowYuanZheng>([](kqWndStack& stack, auto&) { showYuanZheng(stack); });
    openOnWndStack<kqShowYuanZhengRank>([](kqWndStack& stack, auto&) { showYuanZhengRank(stack); });
    kqScreens::handle<kqResetYuanZhengStep>([](const kqResetYuanZhengStep&) {
        // With no expedition window running there is nothing to set back, since a new one starts
        // at step 1.
        if (auto* wnd = kqWndStack::runningWnd<kqYuanZhengWnd>(YuanZheng)) wnd->resetStep();
    });
}

}  // namespace kqWnd
