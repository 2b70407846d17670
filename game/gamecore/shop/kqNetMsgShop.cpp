/*
 * Sends the shop, tavern and gold touch requests and applies their answers. A _Req function fills
 * a body and sends it, and registerHandlers ties the _Ack functions to their message ids. The
 * answers write to shared state: goods go to the shop handler, BarInfo and the gold touch counters
 * straight into g_GameData, and a draw to the pub handler. Purchases and gold touches list their
 * gains between beginAwardGet and endAwardGet, while refreshes and draws update the wealth without
 * that bracket.
 */
#include "game/gamecore/shop/kqNetMsgShop.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqRequestMemo.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "protocol/ERequestTypes.hpp"

using kqRecord::Json;


namespace kqNetMsgShop {

using kqNetMsgFamily::record;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// The exchange kind of each gold touch in flight.
kqRequestMemo<int> s_goldTouchTypes;

// Null until the player object exists, so callers test the result before they use it.
kqShopHandler* shops() { return g_Self ? g_Self->kShopHandler.get() : nullptr; }

// Replaces one top-level entry of the game data and does nothing while there is none. A root of
// another JSON type is first made an object, because indexing an array or a number by a text key
// throws.
void setGameData(const char* key, const Json& value) {
    if (!g_GameData) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)[key] = value;
}

void GetShopItems_Ack(const Json& msg) {
    echoInfo("GetShopItems_Ack");
    if (const Json* shop = record(retData(msg), "ShopInfo", "GetShopItems_Ack"))
        if (auto* s = shops()) s->updateShopList(*shop);
}

void BuyShopItem_Ack(const Json& msg) {
    echoInfo("BuyShopItem_Ack");
    const Json& data = retData(msg);
    // The confirmation closes and marks the goods sold out before the popup opens.
    sendEvent(kqGameEvent::Event_ShopItemBuySuccess);
    // Wealth and DataChange are collected inside one bracket, so a purchase that changes both is
    // reported once.
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    kqAwardGet::endAwardGet();
    // The heroes come from the list set before the request, not from this answer. It is empty for
    // goods that are no hero, and then no reveal opens.
    if (auto* s = shops(); s && s->heroList().is_array() && !s->heroList().empty()) kqScreens::show(kqShowHeroNewShowWnd{s->heroList(), nullptr});
}

void RefreshShopItems_Ack(const Json& msg) {
    echoInfo("RefreshShopItems_Ack");
    const Json& data = retData(msg);
    // The changed wealth is stored without a popup. The field is WealthInfo here, while the other
    // answers carry Wealth.
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "WealthInfo"));
    if (const Json* shop = record(data, "ShopInfo", "RefreshShopItems_Ack"))
        if (auto* s = shops()) s->updateShopList(*shop);
}

// Not bracketed: the tavern's own result view shows the draw.
void BarGame_Ack(const Json& msg) {
    echoInfo("BarGame_Ack");
    const Json& data = retData(msg);
    // Has to stop here: holdDraw ignores a value that is no record, so the events below would
    // announce the previous draw as if it were new.
    if (!data.is_object()) {
        echoInfo("BarGame_Ack: the answer holds no draw");
        return;
    }
    if (const Json* bar = record(data, "BarInfo", "BarGame_Ack")) setGameData("BarInfo", *bar);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    // Held before Event_BarGameAck goes out, so that a listener reading lastDraw finds this draw
    // and not the one before.
    if (g_Self && g_Self->kPubHandler) g_Self->kPubHandler->holdDraw(data);
    if (g_Self) g_Self->checkNewGetHeroList(kqRecord::at(data, "DataChange"));
    sendEvent(kqGameEvent::Event_Update_Bag);
    sendEvent(kqGameEvent::Event_BarGameAck);
}

void GoldTouch_Ack(const Json& msg) {
    echoInfo("GoldTouch_Ack");
    const Json& data = retData(msg);
    // The type is taken from the memo filled by GoldTouch_Req, as it is not read from the answer.
    // With nothing remembered it becomes -1.
    const int type = s_goldTouchTypes.take().value_or(-1);
    // A Junling exchange passes 100 points on to collectWealth; another type passes 0.
    const int stamina = type == EGoldTouchType::Junling ? kGoldTouchStaminaPoints : 0;
    // Only GoldTouch inside BaseInfo is replaced, so the wealth and the other base fields stay as
    // they are for the collecting below.
    if (const Json* counters = record(data, "GoldTouch", "GoldTouch_Ack"); counters && g_GameData) {
        if (!g_GameData->is_object()) *g_GameData = Json::object();
        (*g_GameData)["BaseInfo"]["GoldTouch"] = *counters;
    }
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"), stamina);
    kqAwardGet::endAwardGet(kqRecord::number(data, "CritRate"));
    sendEvent(kqGameEvent::Event_GoldTouch_Ack);
}

}  // namespace

void GetShopItems_Req(int shopType) {
    Json& body = msgTemplate("GetShopItemsReq");
    body["ShopType"] = shopType;
    send(&body, MSG_ID::GetShopItems_Req, "GetShopItems_Req");
}

void BuyShopItem_Req(int shopType, int shopItemIndex, int templateId) {
    Json& body = msgTemplate("BuyShopItemReq");
    body["ShopType"] = shopType;
    body["ShopItemIndex"] = shopItemIndex;
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::BuyShopItem_Req, "BuyShopItem_Req");
}

void RefreshShopItems_Req(int shopType) {
    Json& body = msgTemplate("RefreshShopItemsReq");
    body["ShopType"] = shopType;
    send(&body, MSG_ID::RefreshShopItems_Req, "RefreshShopItems_Req");
}

// Builds its own local body, where the other requests here write into the object that msgTemplate
// returns by reference.
void BarGame_Req(int type, int time) {
    Json body = Json::object();
    body["Type"] = type;
    body["Time"] = time;
    send(&body, MSG_ID::BarGame_Req, "BarGame_Req");
}

void GoldTouch_Req(int type) {
    Json& body = msgTemplate("GoldTouchReq");
    body["Type"] = type;
    send(&body, MSG_ID::GoldTouch_Req, "GoldTouch_Req");
    // Remembered only while a net handler exists. A type stored with no request under way would
    // stay behind and could be taken for a later answer.
    if (g_NetMsgHandler) s_goldTouchTypes.remember(type);
}

// The _Ack functions are local to this unit, so this registration is the only way an answer
// reaches them.
void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::GetShopItems_Ack, GetShopItems_Ack);
    net.registerAck(MSG_ID::BuyShopItem_Ack, BuyShopItem_Ack);
    net.registerAck(MSG_ID::RefreshShopItems_Ack, RefreshShopItems_Ack);
    net.registerAck(MSG_ID::BarGame_Ack, BarGame_Ack);
    net.registerAck(MSG_ID::GoldTouch_Ack, GoldTouch_Ack);
}

}  // namespace kqNetMsgShop
