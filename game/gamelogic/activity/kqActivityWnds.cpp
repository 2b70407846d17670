/*
 * Enters the activity windows in the window table and opens them on a window stack. Most openers
 * follow one pattern: get the window by its id, hold a reference to it, then refresh it. Screen
 * requests from the model side are answered here too, so that side needs no knowledge of the
 * window classes. onActivity() adds a level gate in front and a data request behind.
 */
#include "game/gamelogic/activity/kqActivityWnds.hpp"

#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamelogic/activity/kqActivenessWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd.hpp"
#include "game/gamelogic/activity/kqDailyRewardWnd.hpp"
#include "game/gamelogic/activity/kqFirstRechargeWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

namespace {
constexpr int kStrLevelNeeded = 400193, kStrWelfareOpens = 500214;

kqActivityWnd* openActivity(kqWndStack& stack) { return stack.openWnd<kqActivityWnd>(Activity); }

bool isShowing(kqWndId id) {
    // A window may still be held while it is hidden, so finding it is not enough to call it
    // showing.
    const kqBaseWnd* held = kqWndStack::runningWnd(id);
    return held && held->isShow();
}
}  // namespace

void registerActivityWnds(kqWndTable& table) {
    table.add({
        {Activity, "kqActivityWnd", kqMadeBy<kqActivityWnd>, {.update = 24, .heavy = 47, .fullScreen = true}},
        {Activeness, "kqActivenessWnd", kqMadeBy<kqActivenessWnd>, {.fullScreen = true}},
        {DailyReward, "kqDailyRewardWnd", kqMadeBy<kqDailyRewardWnd>, {.fullScreen = true}},
        {FirstRecharge, "kqFirstRechargeWnd", kqMadeBy<kqFirstRechargeWnd>, {.heavy = 11}},
    });
}

void registerActivityScreens() {
    // The two show requests need a window stack to open on; the two queries only return a yes or
    // no and are handled without one.
    openOnWndStack<kqShowActiveness>([](kqWndStack& stack, auto&) { showActiveness(stack); });
    kqScreens::handle<kqIsActivenessShowing>([](const kqIsActivenessShowing&) { return isShowing(Activeness); });
    openOnWndStack<kqShowDailyReward>([](kqWndStack& stack, auto&) { showDailyReward(stack); });
    kqScreens::handle<kqIsDailyRewardShowing>([](const kqIsDailyRewardShowing&) { return isShowing(DailyReward); });
}

// No refresh is needed after opening: the window fills its rows when it is made and redraws them
// on the task event.
void showDailyReward(kqWndStack& stack) { stack.openWnd(DailyReward); }

void showFirstRecharge(kqWndStack& stack) {
    // The holder and the window are both kept referenced to the end of the call, so neither can go
    // away while opening or refreshing runs other code.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqFirstRechargeWnd>(FirstRecharge)) {
        engine::RefPtr<kqFirstRechargeWnd> keep(wnd);
        keep->refresh();
    }
}

void showActiveness(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (kqActivenessWnd* wnd = stack.openWnd<kqActivenessWnd>(Activeness)) {
        engine::RefPtr<kqActivenessWnd> keep(wnd);
        keep->onRefreshPercent();
    }
}

void showActivity(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (kqActivityWnd* wnd = openActivity(stack)) {
        engine::RefPtr<kqActivityWnd> keep(wnd);
        keep->refresh();
    }
}

bool selectActivityTab(kqWndStack& stack, int kind) {
    kqActivityWnd* wnd = stack.getWnd<kqActivityWnd>(Activity);
    // Works only on an activity window already on show and doesn't open one; false tells the
    // caller that no tab was switched.
    if (!wnd || !wnd->isShow()) return false;
    engine::RefPtr<kqActivityWnd> keep(wnd);
    wnd->selectTab(kind);
    return true;
}

void showActivityExchange(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (kqActivityWnd* wnd = openActivity(stack)) {
        engine::RefPtr<kqActivityWnd> keep(wnd);
        // Opens the same window as showActivity(), but with the exchange refresh in place of the
        // general one.
        keep->refreshExchange();
    }
}

void onActivity(kqWndStack& stack) {
    // Having no role counts as too low a level. The bubble puts the needed level between two
    // texts.
    if (!g_Self || g_Self->getLevel() < OPEN_ACTIVITY_LEVEL) {
        if (g_Bubble)
            g_Bubble->bubbleInfo(getStringTable(kStrLevelNeeded) + std::to_string(OPEN_ACTIVITY_LEVEL) +
                                 getStringTable(kStrWelfareOpens));
        return;
    }
    showActivity(stack);
    // Sent after the window is up, so opening doesn't wait for the answer. Callers that use
    // showActivity() directly don't send it.
    kqNetMsgActivity::InviteData_Req();
}

}  // namespace kqWnd
