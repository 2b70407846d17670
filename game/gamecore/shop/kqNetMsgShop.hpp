#pragma once
// Shop family: a shop's goods, buying one, paying to refresh a shop; the tavern's draws; and
// gold touch, diamonds exchanged for gold, food, skill books or stamina.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgShop {

// The stamina points a stamina gold touch lists in its popup.
inline constexpr int kGoldTouchStaminaPoints = 100;

void GetShopItems_Req(int shopType);
// The buy confirmation sets the shop handler's hero list first.
void BuyShopItem_Req(int shopType, int shopItemIndex, int templateId);
void RefreshShopItems_Req(int shopType);
// type: EBarGameType; time: EBarGameTimeType.
void BarGame_Req(int type, int time);
// type: EGoldTouchType; kept for its answer.
void GoldTouch_Req(int type);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgShop
