#pragma once
// The distribution-channel glue: what differs between the channels the game ships through.
//
// Five kinds of channel: the official one ("Android100322", whose builds use the plain
// account window), the publisher's ("Android100000", its account windows), channels with an
// SDK of their own, the channels served through the aggregator SDK, and iOS ("Other300001").
// Channel ids are compared as whole texts; an id in no list has no login, no token type and
// no payment order.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/login/kqOvantaPost.hpp"

namespace kqChannelUtil {

enum class ChannelKind { None, Official, Publisher, OwnSdk, Aggregator, Ios };
ChannelKind kindOf(std::string_view channel);
// True for the eight channels of the aggregator SDK.
bool IsYiJieSDKChannel(std::string_view channel);
// The channel's token type (the number of its id); nothing for an id in no list.
std::optional<int> tokenTypeOf(std::string_view channel);

// --- login ------------------------------------------------------------------------------
// The SDK's user as the native layer reports it.
struct SdkUser {
    std::string id;
    std::optional<std::string> idEx;
    std::string token;
};
// The token a channel's login request carries for that SDK user; nothing for a channel that
// sends none (the official and the publisher channel: their tokens come from elsewhere, and
// an id in no list).
std::optional<std::string> sdkLoginToken(std::string_view channel, const SdkUser& user);

// The login server refused the channel's token: on Android with a distribution channel set,
// a new login through the channel starts (the plain account window on the official channel,
// the publisher account window on the publisher's, the SDK's login on the others).
void onLoginTokenValidByChanelType();

// The login state's channel and token type become the channel's; an id in no list and the
// aggregator channels keep theirs apart from initYiJieSDKChannel.
void onSetChannelTypeByChanelType(const std::string& channel);
void initYiJieSDKChannel(const std::string& channel);
// Starts or resumes the channel login: without an SDK-level login the channel's own login
// opens; with one the area list is asked for and the channel's login request sent.
void onLoginAreaShowSdkReq();
// The login button of an SDK channel.
void onLoginGameSdkReq();
// Nothing to do before the login button's road: every channel's user is taken to the login
// server, whose answer alone makes the login.
void onLoginGameSdkReqPreDo(const std::string& channel);
// The login request with the channel's token. On the official channel, which has no SDK, the
// plain account window opens instead.
void onLoginReqByChanelType(const std::string& channel);
// Sets the device id and the channel's fields, then sends the enter-game request (for every
// channel).
void onEnterGameReqByChanelType(const std::string& channel);

// Remembers the channel SDK's current user (empty when the SDK has nobody logged in), so
// that a later change of user can be noticed.
void initSdkLoginState();
// The city's watch over the SDK login, run each frame on the phones: a lost SDK login or a
// different SDK user logs out and returns to the login state at once.
void checkSdkLoginStateChange();
// The remembered SDK user; empty at start-up and after the watch saw the user change.
const std::string& rememberedSdkUser();
// Forgets the remembered user (start-up state; tests).
void resetSdkLoginState();

// A reminder switch of the settings window keeps the player's choice on every channel.
int onSettingNoticeByChanelType();

// --- game data for the SDKs -------------------------------------------------------------
// "{Key:value,...}" of the channel from the enter-game answer; empty for other channels.
std::string getEnterGameUserDateByChanelType(const std::string& channel);
// The selected server's area and server id: the area id followed by the server id in at
// least four digits; "0" without an area list.
std::string combinedAreaServerId();

// --- payments ---------------------------------------------------------------------------
// The order-creation request's extra text: the SDK's second id on "Android100092".
std::string getCreateOrderExtData();
// What the channel's SDK is handed for an order record: the first argument and the order
// text (on the publisher's channel the payment service's order address and the signed form);
// nothing without a record, on a channel with no payment, or when the record lacks what the
// channel needs (logged).
std::optional<std::pair<std::string, std::string>> payOrderFor(std::string_view channel,
                                                               const nlohmann::ordered_json* order);
// Hands the order record to the build's channel SDK.
void onPayOrderInfoReqByChanelType(const nlohmann::ordered_json* order);
// A channel's payment-notify address: the setting kNotifyBaseKey followed by the channel id.
std::string notifyAddress(std::string_view channel);
// The publisher payment service's order address: this run's publisher services (the host's
// --publisher), else the setting kPublisherPayServiceKey.
std::string publisherOrderAddress();
// The publisher's own payment order: a form of the order's values, the login state's account
// and the publisher application, signed as every post to the publisher's services is (with
// the application signing secret, which is never sent), its values unencoded.
struct PublisherOrder {
    std::string orderId;
    int goodsId = 0;
    std::string price;     // as the order record gives it
    std::string callBack;  // the record's CallBackStr
};
// Its fields in the order of the form, `sign` left out; `time` is the server clock's
// `serverTime` less TIME_DELT.
kqOvantaPost::Form publisherPayFields(const PublisherOrder& order, double serverTime);
// The signed form at the server clock's time now; nothing (logged) without a signing secret
// or a server clock.
std::optional<std::string> publisherPayForm(const PublisherOrder& order);
inline constexpr const char* kNotifyBaseKey = "payment_notify_address";
inline constexpr const char* kDefaultNotifyBase = "http://127.0.0.1:8001/paynotify/";
inline constexpr const char* kPublisherPayServiceKey = "publisher_pay_service_address";
inline constexpr const char* kDefaultPublisherPayService = "http://127.0.0.1:8001";

// The channel product code of a goods id ("Android100323" and "Android100013").
std::optional<int> productCodeOf(std::string_view channel, int goodsId);
// The VIP shop's description and type of a goods id; string 400041 and type 2 for a goods id
// outside the goods list.
std::string getGoodsDescById(int goodsId);
int getGoodsTypeById(int goodsId);
// The iOS product identifier of a goods id, and the goods id of an identifier.
std::optional<std::string> getIOSGoodsIdent(int goodsId);
std::optional<int> getIOSGoodsIdent(std::string_view ident);

// Every "%" followed by two hexadecimal digits becomes the byte of that value; nothing else
// changes (a "+" stays).
std::string decodeURI(std::string_view text);

}  // namespace kqChannelUtil
