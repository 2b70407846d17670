/*
 * Turns purchases into order requests and deals with the answers. A goods id from the shop and a
 * receipt from the store take separate ways in, but both end in sendOrder. A store purchase is
 * first written to the configuration as the pending order, and on iOS the server's answer empties
 * it again; until then refreshIapStateByClient can send it once more. registerHandlers has to run
 * before answers or store callbacks arrive here.
 */
#include "game/gamelogic/login/kqNetMsgIap.hpp"

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqNetUtil.hpp"
#include "protocol/MsgIds.hpp"

namespace kqNetMsgIap {

using Json = nlohmann::ordered_json;

namespace {
bool onIos() { return kqGlobalUtil::Instance().getTargetPlatform() == TARGET_PLATFORM_IOS; }

void sendOrder(int goodsId, int goodsType, const std::string& extra) {
    if (!g_NetMsgHandler) return;
    const std::string ticket = g_Login ? g_Login->ticket() : std::string();
    Json body = Json::object();
    body["GoodsId"] = goodsId;
    body["GoodsType"] = goodsType;
    // The signed text is the three values joined without separators: goods 12, type 3 and ticket
    // "abc" give "123abc".
    body["Sign"] = kqGlobalUtil::getMd5(std::to_string(goodsId) + std::to_string(goodsType) + ticket, false);
    body["ExtraStr"] = extra;
    g_NetMsgHandler->PackMsg(body, MSG_ID::CreateOrder_Req);
}

// A setting that is absent reads the same as one that was emptied.
std::string stored(const char* key) { return kqGameCore::Instance().getConfigValue(key).value_or(""); }

void CreateOrder_Ack(const Json& msg) {
    // On iOS the arrival of the answer ends the pending order; its content is not read. Elsewhere
    // the order in RetData goes to the channel, or null when it is no object.
    if (onIos()) {
        kqGameCore& store = kqGameCore::Instance();
        store.setConfigValue(kPendingGoodsKey, "");
        store.setConfigValue(kPendingReceiptKey, "");
        store.saveConfig();
        return;
    }
    const Json* order = msg.is_object() && msg.contains("RetData") ? &msg["RetData"] : nullptr;
    kqChannelUtil::onPayOrderInfoReqByChanelType(order && order->is_object() ? order : nullptr);
}
}  // namespace

void CreateOrder_Req(int goodsId, int goodsType) { sendOrder(goodsId, goodsType, kqChannelUtil::getCreateOrderExtData()); }

void msgIapCreateOrder(const std::string& productId, const std::string& receipt) {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    // Done before the product lookup, so the pending state is lifted even when no order is sent.
    if (onIos() && util.getPayOrderState() == kqGlobalUtil::kPayOrderPending) util.setPayOrderState(0);
    const std::optional<int> goodsId = kqChannelUtil::getIOSGoodsIdent(std::string_view(productId));
    if (!goodsId) {
        engine::logLine("store purchase of an unknown product \"" + productId + "\": no order sent, receipt kept");
        return;
    }
    // The receipt travels in ExtraStr, the field that carries the channel's extra text for shop
    // orders.
    sendOrder(*goodsId, kqChannelUtil::getGoodsTypeById(*goodsId), receipt);
}

// Kept before it is sent: a purchase the store has charged survives a crash or a lost answer
// between the two, and goes again at the recharge window's next showing.
void onIapCreateOrder(const std::string& productId, const std::string& receipt) {
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue(kPendingGoodsKey, productId);
    store.setConfigValue(kPendingReceiptKey, receipt);
    store.saveConfig();
    msgIapCreateOrder(productId, receipt);
}

void refreshIapStateByClient() {
    const std::string productId = stored(kPendingGoodsKey);
    const std::string receipt = stored(kPendingReceiptKey);
    // Both halves are required. Sending does not empty them, so the same order can go out
    // repeatedly until its answer comes.
    if (productId.empty() || receipt.empty()) return;
    msgIapCreateOrder(productId, receipt);
}

// The state is not acted on; the logging is done by the callback in registerHandlers before it
// calls this.
void msgIapState(int) {}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::CreateOrder_Ack, [](const Json& msg) { CreateOrder_Ack(msg); });
    kqNetUtil& util = kqNetUtil::Instance();
    util.RegisterIapCreateOrderCallback([](const std::string& productId, const std::string& receipt) {
        // On other platforms a purchase reported here is neither stored nor sent.
        if (onIos()) onIapCreateOrder(productId, receipt);
    });
    util.RegisterIapStateCallback([](int state, const std::string& detail) {
        engine::logLine("msgSendIapState: " + detail);
        msgIapState(state);
    });
}

}  // namespace kqNetMsgIap
