/*
 * Gives the shop's windows their rows in the window table and opens them by id. An opener holds
 * the stack's holder, has the stack open the window, then hands its arguments to the window that
 * comes back, so the rows must be registered before an opener is called. The VIP window has two
 * openers that differ only in the side they show. At start-up the model's requests are tied to
 * these openers, so game code can ask for a window without having a stack at hand.
 */
#include "game/gamelogic/shop/kqShopWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "game/gamelogic/shop/kqBuyDiamondWnd.hpp"
#include "game/gamelogic/shop/kqBuyTiliWnd.hpp"
#include "game/gamelogic/shop/kqShopAutoSaleWnd.hpp"
#include "game/gamelogic/shop/kqGoldenTouchWnd.hpp"
#include "game/gamelogic/shop/kqShopBuyConfirmWnd.hpp"
#include "game/gamelogic/shop/kqShopWnd.hpp"
#include "game/gamelogic/shop/kqLimitVipPopWnd.hpp"
#include "game/gamelogic/shop/kqVipLevelUpWnd.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerShopWnds(kqWndTable& table) {
    // The Shop row writes out its own factory because kqShopWnd::create takes a shop type. The
    // window starts as the normal shop, and showShop() sets the wanted type once it is open.
    table.add({
        {GoldenTouch, "kqGoldenTouchWnd", kqMadeBy<kqGoldenTouchWnd>, {}},
        {Shop, "kqShopWnd", [] { return engine::RefPtr<kqBaseWnd>(kqShopWnd::create(EShopType::EShopType_Normal)); },
         {.update = 9, .heavy = 2}},
        {ShopBuyConfirm, "kqShopBuyConfirmWnd", kqMadeBy<kqShopBuyConfirmWnd>, {}},
        {ShopAutoSale, "kqShopAutoSaleWnd", kqMadeBy<kqShopAutoSaleWnd>, {}},
        {BuyTili, "kqBuyTiliWnd", kqMadeBy<kqBuyTiliWnd>, {}},
        {TipBuyDiamondWnd, "kqBuyDiamondWnd", kqMadeBy<kqBuyDiamondWnd>, {}},
        {VipRecharge, "kqVipRechargeWnd", kqMadeBy<kqVipRechargeWnd>, {.fullScreen = true}},
        {VipLevelUp, "kqVipLevelUpWnd", kqMadeBy<kqVipLevelUpWnd>, {}},
        {ShopList, "kqShopListWnd", kqMadeBy<kqShopListWnd>, {.heavy = 1}},
        {LimitVipPop, "kqLimitVipPopWnd", kqMadeBy<kqLimitVipPopWnd>, {}},
    });
}

void showShop(kqWndStack& stack, int shopType) {
    // Keeps the stack's holder alive until the function returns, even if opening the window runs
    // code that drops another reference to it.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // When no window comes back, the shop type is simply dropped and the caller is not told.
    if (auto* wnd = stack.openWnd<kqShopWnd>(Shop)) {
        // openWnd() hands out a bare pointer; this reference keeps the window valid through the
        // three calls below, should one of them close it.
        engine::RefPtr<kqShopWnd> keep(wnd);
        keep->setShopTypeRefresh(shopType);
        keep->refresh();
        keep->getAutoSaleItemList();
    }
}

void showShopBuyConfirm(kqWndStack& stack, const nlohmann::ordered_json& shopItem, int shopType) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqShopBuyConfirmWnd>(ShopBuyConfirm)) {
        engine::RefPtr<kqShopBuyConfirmWnd> keep(wnd);
        keep->refresh(shopItem, shopType);
    }
}

void showShopAutoSale(kqWndStack& stack, const nlohmann::ordered_json& list) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqShopAutoSaleWnd>(ShopAutoSale)) {
        engine::RefPtr<kqShopAutoSaleWnd> keep(wnd);
        keep->refresh(list);
    }
}
void showGoldenTouch(kqWndStack& stack, int kind) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqGoldenTouchWnd>(GoldenTouch)) {
        engine::RefPtr<kqGoldenTouchWnd> keep(wnd);
        keep->refresh(kind);
    }
}
namespace {
// The VIP window redrawn on the side asked for (its showing sends a pending store order again).
void openVipRecharge(kqWndStack& stack, bool privileges) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqVipRechargeWnd>(VipRecharge)) {
        engine::RefPtr<kqVipRechargeWnd> keep(wnd);
        // The contents are redrawn first, then the side is picked through the head and not through
        // the window itself: the head switches the two layers and its own two buttons together,
        // whereas the window's methods of the same name switch the layers alone.
        keep->refresh();
        if (privileges) keep->nodeHead().onShowVipSpecial();
        else keep->nodeHead().onShowVipShop();
    }
}
}  // namespace

void showVipSpecial(kqWndStack& stack) { openVipRecharge(stack, true); }
void showVipRecharge(kqWndStack& stack) { openVipRecharge(stack, false); }

void showVipLevelUp(kqWndStack& stack, int level) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqVipLevelUpWnd>(VipLevelUp)) {
        engine::RefPtr<kqVipLevelUpWnd> keep(wnd);
        keep->refresh(level);
    }
}

void showBuyTili(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqBuyTiliWnd>(BuyTili)) {
        engine::RefPtr<kqBuyTiliWnd> keep(wnd);
        keep->refresh();
    }
}

void popupTipBuyDiamond(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // This window takes no data from its opener, so the result is not looked at.
    stack.openWnd(TipBuyDiamondWnd);
}
void showShoplist(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(ShopList);
}

void showLimitVipPopWnd(kqWndStack& stack, E_VipHint hint) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLimitVipPopWnd>(LimitVipPop)) {
        engine::RefPtr<kqLimitVipPopWnd> keep(wnd);
        keep->refresh(hint);
    }
}

void registerShopScreens() {
    // The type of the request selects the handler: a kqShowVipLevelUp with level 5 ends in
    // showVipLevelUp(stack, 5).
    openOnWndStack<kqShowVipLevelUp>([](kqWndStack& stack, const kqShowVipLevelUp& request) { showVipLevelUp(stack, request.level); });
    openOnWndStack<kqVipGiftBuyAck>([](kqWndStack& stack, auto&) {
        // Only looks for the window and never opens it. A hidden one can be passed over, because
        // the answer changes nothing but the buy button, and refresh() enables that again at the
        // next opening.
        auto* held = stack.getWnd<kqVipLevelUpWnd>(VipLevelUp);
        if (held && held->isShow()) held->vipGiftBuyAck();
    });
}

}  // namespace kqWnd
