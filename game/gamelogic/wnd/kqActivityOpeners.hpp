#pragma once
// What the other features open of the welfare window: its id and its openers. The city's
// shortcut bar, its quick links and the role window open it; the activity folder defines them
// (activity/kqActivityWnds.cpp).
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Activity{"wndActivity"};
inline constexpr kqWndId Activeness{"wndActiveness"};
inline constexpr kqWndId DailyReward{"wndDailyReward"};
inline constexpr kqWndId FirstRecharge{"wndFirstRecharge"};

// The welfare window, made on first use and kept; every call shows it modal on the weekly
// login tab, or on the gift-code tab with the strip scrolled to it.
void showActivity(kqWndStack& stack);
// Selects a tab of the open welfare window by its kind (EActivityType), as its strip's button
// would (the tutorial, in the player's place); false while the window is not open.
bool selectActivityTab(kqWndStack& stack, int kind);
void showActivityExchange(kqWndStack& stack);
// What the shortcut bar's welfare button does: from OPEN_ACTIVITY_LEVEL the welfare window,
// then the invite-code data asked for; below it the bubble of the level it opens at.
void onActivity(kqWndStack& stack);
// The daily activeness window, made on first use and kept, shown modal and redrawn. The
// shortcut bar reaches it through the activeness handler, which first asks for new data.
void showActiveness(kqWndStack& stack);
// The bounty tasks window, made on first use and kept, shown modal as it stands (the bounty
// handler asks for the offer, whose answer redraws it).
void showDailyReward(kqWndStack& stack);
// The first-recharge gift window, made on first use and kept, shown modal and redrawn.
void showFirstRecharge(kqWndStack& stack);
// The player's first purchase (VipInfo.VipBuyRecord.FirstBuyState): 0 none yet, 1 made with
// its gift waiting, 2 the gift taken.
int firstBuyState();

}  // namespace kqWnd
