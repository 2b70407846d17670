/*
 * Sends the VIP gift and payment confirmation requests and applies their answers. Both answers
 * show the gains first and then write the new VIP data into the player object and the game data,
 * before events tell the screens to read it. A payment notice sends nothing itself: it marks the
 * VIP handler, whose frame update later calls PaySuccess_Req.
 */
#include "game/gamecore/shop/kqNetMsgVip.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "game/gamecore/shop/kqVIPHandler.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace kqNetMsgVip {

using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

kqVIPHandler* vip() { return g_Self ? g_Self->kVIPHandler.get() : nullptr; }

void VipGift_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqAwardGet::showAwardGet(data);
    if (g_Self) g_Self->updateBaseVipInfo(kqRecord::at(data, "VipBaseInfo"));
    if (auto* v = vip()) v->updateVipGiftListInfo(kqRecord::at(data, "VipGiftListInfo"));
    // Shown after the VIP base info and the gift list are updated, so the window and the event's
    // listeners read the new state.
    kqScreens::show(kqVipGiftBuyAck{});
    sendEvent(kqGameEvent::Event_VipGiftGet_Ack);
}

// The purchased currencies are listed against the wealth held before the base info replaces
// it; a VIP level that rose then opens its window after the popup.
void PaySuccess_Ack(const Json& msg) {
    const Json& data = retData(msg);
    const Json& base = kqRecord::at(data, "BaseInfo");
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(base, "Wealth"));
    kqAwardGet::endAwardGet();
    // Has to follow the award bracket. With 100 diamonds held and 160 in the answer, the gain of
    // 60 can be worked out only while the old 100 still stands.
    if (g_Self) g_Self->updateBaseInfo(base);
    kqNetMsgFamily::setGameData("VipInfo", kqRecord::at(data, "VipInfo"));
    sendEvent(kqGameEvent::Event_Update_Wealth);
    sendEvent(kqGameEvent::Event_Update_Diamond);
}

}  // namespace

void VipGift_Req(int vipLevel) {
    Json body = Json::object();
    body["VipLevel"] = vipLevel;
    send(&body, MSG_ID::VipGift_Req, "VipGift_Req");
}

void PaySuccess_Req() {
    const Json body = Json::object();
    send(&body, MSG_ID::PaySuccess_Req, "PaySuccess_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::VipGift_Ack, VipGift_Ack);
    net.registerAck(MSG_ID::PaySuccess_Ack, PaySuccess_Ack);
    // NotifyPayResult.
    net.registerNotice(ENoticeEvent::PayNtf, [] {
        // The handler is looked up when the notice arrives, not at registration, so a player
        // object created since then is the one marked.
        if (auto* v = vip()) v->setNeedRefreshVip();
    });
}

}  // namespace kqNetMsgVip
