#pragma once
// Purchase orders: the game server makes an order for a goods id of the VIP shop, and the
// channel's SDK is handed it. On iOS the store's finished purchase becomes the order request;
// the pending order (product identifier and receipt) stays in the configuration store, the
// receipt sealed, until the order's answer arrives, and the recharge window sends it again
// each time it is shown.
#include <string>

class kqNetMsgHandler;

namespace kqNetMsgIap {

// Configuration keys of the pending store order; both empty when none is pending.
inline constexpr const char* kPendingGoodsKey = "iapGoodsId";
inline constexpr const char* kPendingReceiptKey = "iapGoodsReceive";

// The order request for a goods id of the VIP shop, with the channel's extra text.
void CreateOrder_Req(int goodsId, int goodsType);
// The order request of a finished store purchase. A product the goods mapping does not know
// sends nothing (logged).
void msgIapCreateOrder(const std::string& productId, const std::string& receipt);
// The store's create-order callback: keeps the order as the pending one, then sends it.
void onIapCreateOrder(const std::string& productId, const std::string& receipt);
// Sends the pending order again when the store holds one.
void refreshIapStateByClient();
// The store's state callback: logged only.
void msgIapState(int state);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgIap
