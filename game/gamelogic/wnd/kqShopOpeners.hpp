#pragma once
// What the other features open of the shops, diamonds, gold touch and VIP: the windows' ids
// and their openers. The widgets (the money bar, the ways to obtain) open them, and the shop's
// windows are built of widgets, so the widgets cannot include the shop's folder: the shop
// defines these (shop/kqShopWnds.cpp).
#include <nlohmann/json_fwd.hpp>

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


// The shop window on one shop (EShopType_…), then the auto-sale window over it when the bag
// holds auto-sale items; the golden touch, the VIP window on its privileges page or on its
// recharge page, the VIP level-up window.
void showShop(kqWndStack& stack, int shopType);
// Gold touch of one kind (EGoldTouchType).
void showGoldenTouch(kqWndStack& stack, int kind);
void showVipSpecial(kqWndStack& stack);
void showVipRecharge(kqWndStack& stack);
void showVipLevelUp(kqWndStack& stack, int level);
// The purchase confirmation of a shop good (its record as the shop list holds it) of a shop.
void showShopBuyConfirm(kqWndStack& stack, const nlohmann::ordered_json& shopItem, int shopType);
// The auto-sale window over the shop with the bag's auto-sale entries.
void showShopAutoSale(kqWndStack& stack, const nlohmann::ordered_json& list);
// The stamina order popup, redrawn on opening.
void showBuyTili(kqWndStack& stack);
// The diamond purchase prompt (diamonds short for what the player chose).
void popupTipBuyDiamond(kqWndStack& stack);
// The shop list (what the city's market opens).
void showShoplist(kqWndStack& stack);
// The VIP-limit pop-up with the title of the allowance spent; a second call while it shows
// only changes the title.
void showLimitVipPopWnd(kqWndStack& stack, E_VipHint hint);

}  // namespace kqWnd
