#pragma once
// VIP family: the VIP level gift packs and the confirmation of a payment the server
// announced (the notice PayNtf, in an answer's header or over the channel). The purchase
// orders themselves are the store's (gamelogic/login/kqNetMsgIap).
class kqNetMsgHandler;

namespace kqNetMsgVip {

void VipGift_Req(int vipLevel);
// Sent by the VIP handler one second after the last payment notice.
void PaySuccess_Req();

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgVip
