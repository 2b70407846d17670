#pragma once
// The shop's windows: their ids in the window table, their rows and the openers the other
// features call. Only the VIP-limit pop-up of a spent daily allowance is built; the rows of the
// others have no factory, so the titled placeholder stands in for each (wnd/kqPlaceholderWnd):
// it opens exactly as the real window will and logs what its opener asks of it.
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

// The shops, stamina, diamonds and VIP.
inline constexpr kqWndId GoldenTouch{"wndGoldenTouch"};
inline constexpr kqWndId Shop{"wndShop"};
inline constexpr kqWndId ShopBuyConfirm{"wndShopBuyConfirm"};
inline constexpr kqWndId ShopAutoSale{"wndShopAutoSale"};
inline constexpr kqWndId BuyTili{"wndBuyTili"};
inline constexpr kqWndId TipBuyDiamondWnd{"wndTipBuyDiamondWnd"};
inline constexpr kqWndId VipRecharge{"wndVipRecharge"};
inline constexpr kqWndId VipLevelUp{"wndVipLevelUp"};
inline constexpr kqWndId ShopList{"wndShopList"};
inline constexpr kqWndId LimitVipPop{"wndLimitVipPop"};


void registerShopWnds(kqWndTable& table);
// Registers what opens the shop's screens that the model asks for (kqScreens), at start-up.
void registerShopScreens();

// The shop (its shop type set before it shows), the golden touch, the VIP window on its
// privileges page or on its recharge page, the VIP level-up window.
void showShop(kqWndStack& stack);
// The shop window on one shop (EShopType_…).
void showShop(kqWndStack& stack, int shopType);
void showGoldenTouch(kqWndStack& stack);
void showVipSpecial(kqWndStack& stack);
void showVipRecharge(kqWndStack& stack);
void showVipLevelUp(kqWndStack& stack, int level);
// The diamond purchase prompt (diamonds short for what the player chose).
void popupTipBuyDiamond(kqWndStack& stack);
// The shop list (what the city's market opens).
void showShoplist(kqWndStack& stack);
// The VIP-limit pop-up with the title of the allowance spent; a second call while it shows
// only changes the title.
void showLimitVipPopWnd(kqWndStack& stack, E_VipHint hint);

}  // namespace kqWnd
