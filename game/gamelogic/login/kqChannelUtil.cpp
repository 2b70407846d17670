/*
 * Turns a channel id into that channel's behaviour: which login opens, what token text goes to the
 * login server, what role data its SDK gets and how a payment order is laid out. Most decisions
 * start from kindOf, which sorts the id by the tables below, and then branch on single ids. The
 * login functions share one remembered SDK user: initSdkLoginState stores it, the login button and
 * checkSdkLoginStateChange compare the SDK's present user with it. Payments run from
 * onPayOrderInfoReqByChanelType through payOrderFor, which builds the texts, to the native layer.
 */
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "game/gamebase/kqBase64Encode.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"
#include "game/gamelogic/state/kqGameState.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

namespace kqChannelUtil {

using Json = nlohmann::ordered_json;

namespace {
constexpr int kStrServerPrefix = 400018;
constexpr int kStrTestServer = 400019;
constexpr int kStrDiamonds = 400041;
constexpr int kStrServerClosed = 500000;
constexpr const char* kOfficial = "Android100322";
constexpr const char* kIos = "Other300001";
// The notify address in an aggregator order ends in this id whichever aggregator channel the build
// is for.
constexpr const char* kAggregatorNotify = "Android100324";

// An id added here must end in a six-digit number, which tokenTypeOf parses, and needs its own
// branch in payOrderFor, where an own-SDK channel without one gets no order. sdkLoginToken has a
// general form for ids it does not name.
constexpr std::array<std::string_view, 17> kOwnSdk = {
    "Android100323", "Android100007", "Android100017", "Android100025", "Android100041", "Android100022",
    "Android100013", "Android100056", "Android100033", "Android100016", "Android100092", "Android100005",
    "Android100149", "Android100003", "Android100043", "Android100049", "Android100040"};
// Membership alone decides the token layout, the role data and the order text of these channels;
// none of them has a branch of its own.
constexpr std::array<std::string_view, 8> kAggregator = {"Android100324", "Android100325", "Android100012",
                                                         "Android100326", "Android100002", "Android100009",
                                                         "Android100032", "Android100138"};

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view channel) {
    for (std::string_view c : list)
        if (c == channel) return true;
    return false;
}

// One row per goods id with a column for each of the two channels that sell by product code. Goods
// 30 is 104319 on "Android100323" and 34020 on "Android100013".
struct ProductCodes {
    int goodsId;
    int code100323;
    int code100013;
};
constexpr std::array<ProductCodes, 8> kProductCodes = {{{9999, 104317, 34018},
                                                        {6, 104318, 34019},
                                                        {30, 104319, 34020},
                                                        {68, 104320, 34021},
                                                        {198, 104321, 34022},
                                                        {328, 104322, 34023},
                                                        {648, 104323, 34024},
                                                        {9998, 105892, 54082}}};
struct IosProduct {
    int goodsId;
    std::string_view ident;
};
// Read in both directions by the two getIOSGoodsIdent overloads, so goods ids and identifiers must
// each stay unique; with a duplicate the first row would win.
constexpr std::array<IosProduct, 8> kIosProducts = {{{6, "dravlin10006"},
                                                     {30, "dravlin10030"},
                                                     {68, "dravlin10068"},
                                                     {198, "dravlin10198"},
                                                     {328, "dravlin10328"},
                                                     {648, "dravlin10648"},
                                                     {9999, "dravlin30030"},
                                                     {9998, "dravlin30031"}}};

// Survives a return to the login state on purpose: the next login compares the SDK's user
// with it.
std::string& sdkUser() {
    static std::string user;
    return user;
}

// False as well when there is no state machine yet.
bool inLoginState() { return g_GameStateMachine && g_GameStateMachine->getCurrStateId() == GameState_Login; }

SdkUser currentSdkUser() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    return {util.getUserId(), util.getUserIdEx(), util.getUserToken()};
}

// The channel's own login: the plain account window, the publisher's, or the SDK's.
void openChannelLogin(const std::string& channel) {
    if (channel == kOfficial) {
        if (g_LoginScene) g_LoginScene->showAccount();
        return;
    }
    if (channel == kqLogin::kPublisherChannel) {
        if (g_LoginScene) g_LoginScene->showOvantaAccount();
        return;
    }
    // Every remaining id ends up here, an unlisted one included; the choice of login window is
    // then the native layer's.
    kqGlobalUtil::Instance().loginGame();
}

// Removes "\n" only; a carriage return stays in the text.
std::string withoutLineFeeds(std::string text) {
    std::erase(text, '\n');
    return text;
}

// Every byte but the unreserved ones as "%" and two upper-case hexadecimal digits.
std::string urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte above 127 held in a signed char would be negative, and the
    // shift below would index outside kHex. The byte 0xE4 gives "%E4", and "a+b" becomes "a%2Bb".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The -1 for any other character is what decodeURI tests to leave a broken escape alone.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Points into g_GameData, so the result must not be kept past a change of that data. Null when the
// data or its "BaseInfo" is absent or not an object; field accepts that null, so callers pass it
// on unchecked.
const Json* baseInfo() {
    if (!g_GameData || !g_GameData->is_object()) return nullptr;
    auto it = g_GameData->find("BaseInfo");
    return it != g_GameData->end() && it->is_object() ? &*it : nullptr;
}

// A value of the game data as text: numbers without a fraction as whole numbers.
std::string valueText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A price stored as 6.0 must read "6", not "6.0", in the order texts. Below 1e15 a double
        // holds whole numbers exactly and the cast cannot overflow; 6.5, larger values and
        // non-finite ones take the JSON spelling instead.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    return std::string();
}

// Nothing for a null object, a missing key, a null value, or a boolean, array or object. An empty
// string does count as a value, so a caller's value_or does not replace it.
std::optional<std::string> field(const Json* object, const char* key) {
    if (!object || !object->is_object()) return std::nullopt;
    auto it = object->find(key);
    if (it == object->end() || it->is_null()) return std::nullopt;
    if (!it->is_string() && !it->is_number()) return std::nullopt;
    return valueText(*it);
}

// Joins the server's SortID, a string-table text and the ServerName without separators. A missing
// part is left out, and with no current server the whole name is empty.
std::string areaName() {
    const Json* server = g_Login ? g_Login->getCurServer() : nullptr;
    if (!server) return std::string();
    return field(server, "SortID").value_or("") + getStringTable(kStrServerPrefix) +
           field(server, "ServerName").value_or("");
}

// Linear search of the shop's goodsList; the entry found still belongs to the table. Null covers
// an unloaded or misshapen table as well as an unknown id, so the callers' defaults serve all of
// these cases.
const Json* goodsEntry(int goodsId) {
    if (!g_DataConfig || !kqTables::json<kqVipShopCfg>()) return nullptr;
    const Json& table = *kqTables::json<kqVipShopCfg>();
    if (!table.is_object()) return nullptr;
    auto list = table.find("goodsList");
    if (list == table.end() || !list->is_array()) return nullptr;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        auto id = entry.find("goodsId");
        // Compared as a double, so an id stored as 6 or 6.0 matches goods 6 while 6.5 matches
        // nothing.
        if (id != entry.end() && id->is_number() && id->get<double>() == goodsId) return &entry;
    }
    return nullptr;
}

// Rounding is needed because the product may fall just short of the whole number: 0.29 * 100.0 is
// slightly under 29 and truncation would give 28. A price of 30 gives "3000".
std::string priceTimes100(double price) { return std::to_string(std::llround(price * 100.0)); }

// Each value is followed by ";", the last one too: "A1" and "104319" give "A1;104319;". An empty
// value still keeps its place, so the positions of the later ones do not shift.
std::string joined(std::initializer_list<std::string> values) {
    std::string out;
    for (const std::string& v : values) out += v + ";";
    return out;
}
}  // namespace

ChannelKind kindOf(std::string_view channel) {
    if (channel == kOfficial) return ChannelKind::Official;
    if (channel == kqLogin::kPublisherChannel) return ChannelKind::Publisher;
    if (channel == kIos) return ChannelKind::Ios;
    if (among(kOwnSdk, channel)) return ChannelKind::OwnSdk;
    if (among(kAggregator, channel)) return ChannelKind::Aggregator;
    return ChannelKind::None;
}

bool IsYiJieSDKChannel(std::string_view channel) { return among(kAggregator, channel); }

std::optional<int> tokenTypeOf(std::string_view channel) {
    // This test has to come first: for an unlisted id shorter than six characters the subtraction
    // below would wrap around and substr would throw. "Android100323" gives 100323.
    if (kindOf(channel) == ChannelKind::None) return std::nullopt;
    // Every listed id ends in its six-digit number, which is its token type's value.
    return std::stoi(std::string(channel.substr(channel.size() - 6)));
}

// The parts and their order differ by channel, and positions are fixed by ";". A missing second id
// becomes an empty part rather than stopping the login.
std::optional<std::string> sdkLoginToken(std::string_view channel, const SdkUser& user) {
    const ChannelKind kind = kindOf(channel);
    // Decoding runs over the joined text and line feeds go last, so that an encoded one is removed
    // too. Id "7", token "a%2Bb%0A" and second id "x" join to "7;a%2Bb%0A;x", decode to "7;a+b", a
    // line feed and ";x", and end as "7;a+b;x".
    if (kind == ChannelKind::Aggregator)
        return withoutLineFeeds(decodeURI(user.id + ";" + user.token + ";" + user.idEx.value_or("")));
    if (kind == ChannelKind::Ios) return user.id + ";" + user.token;
    if (kind != ChannelKind::OwnSdk) return std::nullopt;
    if (channel == "Android100007") return user.idEx.value_or("") + ";" + user.token;
    if (channel == "Android100025") return user.token + ";" + user.idEx.value_or("");
    if (channel == "Android100041") return "0;" + user.id;
    if (channel == "Android100013" || channel == "Android100040") return "0;" + user.token;
    // Only the token is decoded here; the id goes out as the SDK gave it.
    if (channel == "Android100056") return user.id + ";" + withoutLineFeeds(decodeURI(user.token));
    if (channel == "Android100092") {
        // The second id's prefix tells the two account sorts apart. A missing second id, or one
        // with any other start, is sent as "wx".
        const bool qq = user.idEx && user.idEx->starts_with("qq;");
        return std::string(qq ? "qq" : "wx") + ";" + user.id + ";" + user.token;
    }
    // Percent-encoding comes before Base64, so the receiver has to undo Base64 first and the
    // percent escapes second.
    if (channel == "Android100043") return user.id + ";" + kqBase64Encode::encode(urlEncode(user.token));
    // The others, "Android100017" among them: its SDK user is taken to the login server too.
    return user.id + ";" + user.token;
}

void onLoginTokenValidByChanelType() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    // Off Android, or with no channel type set, a refused token has no consequence here.
    if (util.getTargetPlatform() != TARGET_PLATFORM_ANDROID || util.getChannelType().empty()) return;
    // The channel takes the player through its own login again.
    openChannelLogin(util.getChannelType());
}

void initYiJieSDKChannel(const std::string& channel) {
    if (!g_Login || !IsYiJieSDKChannel(channel)) return;
    // The dereference relies on the guard above: an aggregator id is in a list, so tokenTypeOf has
    // a value for it.
    const int type = *tokenTypeOf(channel);
    g_Login->useChannel(g_Login->platform(), type);
}

void onSetChannelTypeByChanelType(const std::string& channel) {
    if (!g_Login) return;
    if (IsYiJieSDKChannel(channel)) {
        initYiJieSDKChannel(channel);
        return;
    }
    if (std::optional<int> type = tokenTypeOf(channel)) g_Login->useChannel(g_Login->platform(), *type);
}

void onLoginAreaShowSdkReq() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    const std::string channel = util.getChannelType();
    if (!util.getLoginState()) {
        openChannelLogin(channel);
        return;
    }
    if (g_Login) g_Login->reqAreaList();
    onLoginReqByChanelType(channel);
}

void onLoginGameSdkReqPreDo(const std::string&) {}

// Works down a ladder where each step assumes the ones before. Without an SDK login that login
// opens; without a game login the token is sent; a closed server stops with a notice; then the
// player enters the game, or logs in again if the SDK user is no longer the remembered one.
void onLoginGameSdkReq() {
    if (!g_Login) return;
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    const std::string channel = util.getChannelType();
    if (!util.getLoginState()) {
        g_Login->reqAreaList();
        openChannelLogin(channel);
        return;
    }
    onLoginGameSdkReqPreDo(channel);
    if (!g_Login->isLogined()) {
        onLoginReqByChanelType(channel);
        return;
    }
    const Json* server = g_Login->getCurServer();
    if (server && server->is_object()) {
        auto status = server->find("OnlineStatus");
        // Only a numeric 0 means closed. A server record without the status, or with one that is
        // not a number, lets the player go on.
        if (status != server->end() && status->is_number() && status->get<double>() == 0) {
            if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrServerClosed));
            return;
        }
    }
    // With nobody remembered there is nothing to compare, and that counts as unchanged.
    if (sdkUser().empty() || sdkUser() == util.getUserId()) {
        onEnterGameReqByChanelType(channel);
        return;
    }
    // The SDK's user changed since the login: that user logs in afresh.
    onLoginReqByChanelType(channel);
}

void onLoginReqByChanelType(const std::string& channel) {
    if (!g_Login) return;
    const ChannelKind kind = kindOf(channel);
    if (kind == ChannelKind::Official) {
        // No SDK stands behind this channel: its players log in with an account and password.
        if (g_LoginScene) g_LoginScene->showAccount();
        return;
    }
    if (kind == ChannelKind::Publisher) {
        // The publisher's token is the device id and the publisher token from the login state,
        // joined by ";"; the SDK user plays no part.
        kqNetMsgLogin::LS_LoginReq(g_Login->tokenType(), g_Login->iMEI() + ";" + g_Login->tokenOvanta());
        return;
    }
    std::optional<std::string> token = sdkLoginToken(channel, currentSdkUser());
    if (!token) return;
    // Aggregator channels send the type held in the login state, the others the number in their
    // own id. The dereference holds because sdkLoginToken has already returned nothing for an
    // unlisted id.
    const int type = kind == ChannelKind::Aggregator ? g_Login->tokenType() : *tokenTypeOf(channel);
    kqNetMsgLogin::LS_LoginReq(type, *token);
}

void onEnterGameReqByChanelType(const std::string& channel) {
    if (g_Login) {
        g_Login->useDeviceId(kqGlobalUtil::Instance().getPhoneIMEI());
        onSetChannelTypeByChanelType(channel);
    }
    kqNetMsgLogin::EnterGame_Req();
}

void initSdkLoginState() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    // The user id is taken only while the SDK reports a login, so an id left over from an earlier
    // one is not remembered.
    sdkUser() = util.getLoginState() ? util.getUserId() : std::string();
}

// Called every frame, so each reaction has to end its own cause. Going to the login state makes
// the first condition false, and clearing the remembered user makes the second one return early.
void checkSdkLoginStateChange() {
    if (!g_Login || !g_Login->isLogined()) return;
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    // In the login state a missing SDK login is expected, and the login button deals with it.
    if (!util.getLoginState() && !inLoginState()) {
        kqNetMsgLogin::Logout_Req();
        if (g_GameStateMachine) g_GameStateMachine->setStateImmediate(GameState_Login);
    }
    // Nobody remembered means no change can be detected, so the comparison is skipped.
    if (sdkUser().empty()) return;
    if (util.getUserId() != sdkUser()) {
        kqNetMsgLogin::Logout_Req();
        // Without this the same difference would be found again next frame and another logout
        // sent.
        sdkUser().clear();
        if (g_GameStateMachine && !inLoginState()) g_GameStateMachine->setStateImmediate(GameState_Login);
    }
}

const std::string& rememberedSdkUser() { return sdkUser(); }

void resetSdkLoginState() { sdkUser().clear(); }

int onSettingNoticeByChanelType() { return 1; }

std::string combinedAreaServerId() {
    if (!g_Login || !g_Login->areaInfo()) return "0";
    char server[32];
    // The zero padding keeps the server part at four digits or more: area 1 with server 23 gives
    // "10023". Server 12345 is not cut and gives "112345".
    std::snprintf(server, sizeof server, "%04d", g_Login->selectServerId());
    return std::to_string(g_Login->areaId()) + server;
}

// Builds the role data the channel's SDK is given on entering the game. The helpers below run only
// in the branch that needs them, and their defaults let the text be built before any game data has
// arrived.
std::string getEnterGameUserDateByChanelType(const std::string& channel) {
    const Json* info = baseInfo();
    auto level = [&] { return field(info, "Level").value_or("1"); };
    auto roleName = [&] {
        std::string name = field(info, "RoleName").value_or("");
        // A role name that is present but empty passes value_or, so it needs this second test to
        // become "first".
        return name.empty() ? std::string("first") : name;
    };
    auto vip = [&] { return field(info, "VipLevel").value_or("0"); };
    auto roleId = [&] { return field(info, "PlayerId").value_or("000001"); };
    auto money = [&] {
        const Json* wealth = nullptr;
        // The diamonds sit one level deeper, in "Wealth"; when that is missing, field gets a null
        // and the amount is empty.
        if (info) {
            auto it = info->find("Wealth");
            if (it != info->end() && it->is_object()) wealth = &*it;
        }
        return field(wealth, "MoneyDiamond").value_or("");
    };
    std::vector<std::pair<const char*, std::string>> pairs;
    if (channel == "Android100016" || channel == "Android100022") {
        pairs = {{"Level", level()}, {"RoleName", roleName()}, {"AreaName", areaName()}};
    } else if (channel == "Android100005") {
        pairs = {{"Level", level()}, {"RoleName", roleName()}};
    } else if (channel == "Android100056") {
        pairs = {{"Level", level()}, {"RoleName", roleName()}, {"Viplv", vip()}, {"RoleId", roleId()}};
    } else if (channel == "Android100049") {
        pairs = {{"Level", level()}, {"RoleName", roleName()}, {"Money", money()}, {"AreaName", areaName()}};
    } else if (channel == "Android100041") {
        pairs = {{"Level", level()}, {"RoleName", roleName()}, {"AreaName", areaName()}, {"RoleId", roleId()}};
    } else if (IsYiJieSDKChannel(channel)) {
        pairs = {{"Level", level()},
                 {"RoleName", roleName()},
                 {"AreaName", areaName()},
                 {"AreaId", combinedAreaServerId()},
                 {"RoleId", roleId()}};
    } else {
        return std::string();
    }
    std::string out = "{";
    // Names and values are written without quotes, so this is not JSON. Level 12 and role name
    // "Bob" on "Android100005" give "{Level:12,RoleName:Bob}".
    for (size_t i = 0; i < pairs.size(); ++i) out += (i ? "," : "") + std::string(pairs[i].first) + ":" + pairs[i].second;
    return out + "}";
}

std::string getCreateOrderExtData() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    if (util.getChannelType() != "Android100092") return std::string();
    return util.getUserIdEx().value_or("");
}

std::string notifyAddress(std::string_view channel) {
    const std::string base = kqGameCore::Instance().getConfigValue(kNotifyBaseKey).value_or(kDefaultNotifyBase);
    // No slash is put in between, so a configured base must end in one, as the default does.
    return base + std::string(channel);
}

std::string publisherOrderAddress() {
    // An address given for this run wins; the setting is read only when there is none, and the
    // built-in default only when the setting is missing. Trailing slashes are stripped so that the
    // path below joins with exactly one.
    std::string base = kqLogin::runPublisherService();
    if (base.empty())
        base = kqGameCore::Instance().getConfigValue(kPublisherPayServiceKey).value_or(kDefaultPublisherPayService);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/sdk/pay/order.aspx";
}

// Gathers the fields without signing or checking anything, which leaves publisherPayForm to make
// sure that a secret and a clock exist. The price text fills both "totalfee" and "amount".
kqOvantaPost::Form publisherPayFields(const PublisherOrder& order, double serverTime) {
    kqLogin fallback;
    const kqLogin& login = g_Login ? *g_Login : fallback;
    return {{"areaname", getStringTable(kStrTestServer)},
            {"productdesc", getGoodsDescById(order.goodsId)},
            {"platform", "4"},
            {"totalfee", order.price},
            {"orderid", order.orderId},
            {"area", login.areaInfo() ? combinedAreaServerId() : "1"},
            {"amount", order.price},
            {"account", valueText(login.accountId())},
            {"appid", login.strAppId()},
            {"ext1", order.callBack},
            {"time", kqGameCore::formatNumber(serverTime - TIME_DELT)}};
}

std::optional<std::string> publisherPayForm(const PublisherOrder& order) {
    // Both conditions are tested before any field is gathered, since the signing call below reads
    // g_Login and the clock is reached through g_Self.
    if (!g_Login || g_Login->strTsecret().empty()) {
        engine::logLine("no signing secret is set: the publisher's payment order is not sent");
        return std::nullopt;
    }
    if (!g_Self || !g_Self->kSeasonHandler) {
        engine::logLine("no server clock yet: the publisher's payment order is not sent");
        return std::nullopt;
    }
    return kqOvantaPost::signedPlainBody(publisherPayFields(order, g_Self->kSeasonHandler->getServerTime()),
                                         g_Login->strTsecret());
}

// Channels that need little of the record return early; the rest share one check of OrderId,
// GoodsId and Price and then a common set of values. The positions in each joined text are that
// channel's own format, so reordering, dropping or merging repeated values changes what its SDK
// reads.
std::optional<std::pair<std::string, std::string>> payOrderFor(std::string_view channel, const Json* order) {
    if (!order || !order->is_object()) return std::nullopt;
    const ChannelKind kind = kindOf(channel);
    if (kind == ChannelKind::None || kind == ChannelKind::Official) return std::nullopt;
    const std::string extra = field(order, "ExtraStr").value_or("");
    // Two empty texts are still a result, unlike nothing: onPayOrderInfoReqByChanelType goes on to
    // call the native layer with them.
    if (kind == ChannelKind::Ios) return std::make_pair(std::string(), std::string());
    const std::string callBack = field(order, "CallBackStr").value_or("");
    // Returns ahead of the check below, so this channel's record needs no OrderId, GoodsId or
    // Price.
    if (channel == "Android100043") return std::make_pair(callBack, extra);

    const std::optional<std::string> orderId = field(order, "OrderId");
    auto goods = order->find("GoodsId");
    auto priceIt = order->find("Price");
    // GoodsId and Price must be real JSON numbers; a number written as a string is refused.
    // OrderId may be either.
    if (!orderId || goods == order->end() || !goods->is_number() || priceIt == order->end() || !priceIt->is_number()) {
        engine::logLine("payment order lacks OrderId, GoodsId or Price: nothing sent");
        return std::nullopt;
    }
    const int goodsId = kqRecord::whole<int>(*goods, 0);
    const std::string goodsText = std::to_string(goodsId);
    const double priceValue = priceIt->get<double>();
    // The price is kept in two spellings, since channels differ: this one as the record has it,
    // and price100 further down. A price of 30 gives "30" and "3000".
    const std::string price = valueText(*priceIt);
    if (kind == ChannelKind::Publisher) {
        const std::string address = publisherOrderAddress();
        // The form names the player's account and is signed: only over TLS, or to this machine.
        if (!kqOvantaPost::isAcceptableAddress(address)) {
            engine::logLine("the publisher's payment service is neither https nor this machine: nothing sent");
            return std::nullopt;
        }
        std::optional<std::string> form =
            publisherPayForm(PublisherOrder{*orderId, goodsId, price, field(order, "CallBackStr").value_or("")});
        // publisherPayForm has already logged its reason.
        if (!form) return std::nullopt;
        return std::make_pair(address, std::move(*form));
    }
    const std::string price100 = priceTimes100(priceValue);
    const std::string desc = getGoodsDescById(goodsId);
    const Json* info = baseInfo();
    const std::string name = field(info, "RoleName").value_or("");
    const std::string level = field(info, "Level").value_or("");
    const std::string playerId = field(info, "PlayerId").value_or("");
    const std::string notify = notifyAddress(channel);

    // Logs the missing code and returns nothing, on which the caller drops the order. Goods 30 on
    // "Android100323" gives "104319", so order "A1" becomes "A1;104319;"; goods 31 is in no row
    // and is not sent.
    auto code = [&]() -> std::optional<std::string> {
        std::optional<int> c = productCodeOf(channel, goodsId);
        if (!c) engine::logLine("no product code for goods " + goodsText + " on " + std::string(channel));
        return c ? std::optional<std::string>(std::to_string(*c)) : std::nullopt;
    };
    // The usual pairing, with the record's CallBackStr as first argument; branches that need
    // another one build the pair themselves.
    auto with = [&](std::string text) { return std::make_pair(callBack, std::move(text)); };

    if (kind == ChannelKind::Aggregator) return with(joined({price100, desc, notifyAddress(kAggregatorNotify)}));
    if (channel == "Android100323") {
        auto c = code();
        if (!c) return std::nullopt;
        return with(joined({*orderId, *c}));
    }
    if (channel == "Android100007") return with(joined({*orderId, desc, price, "1"}));
    if (channel == "Android100017")
        return with(joined({*orderId, playerId, name, price, notify, goodsText, goodsText, desc}));
    if (channel == "Android100025") return with(joined({*orderId, price}));
    if (channel == "Android100041") return with(joined({*orderId, playerId, name, level, price, notify, *orderId}));
    if (channel == "Android100022") return with(joined({*orderId, price + ".00", desc, desc, extra, notify}));
    if (channel == "Android100013") {
        auto c = code();
        if (!c) return std::nullopt;
        return with(joined({*orderId, price100, *c, desc, notify}));
    }
    if (channel == "Android100056") return with(joined({price100, desc, desc, extra}));
    if (channel == "Android100033") return with(joined({*orderId, price100, desc}));
    if (channel == "Android100016") return with(joined({*orderId, price100, desc, desc, notify}));
    if (channel == "Android100005") return with(joined({price, desc}));
    if (channel == "Android100149") return with(joined({*orderId, price, goodsText, desc, desc}));
    // The first argument here is the record's ExtraStr, not its CallBackStr.
    if (channel == "Android100092") return std::make_pair(extra, joined({*orderId, desc, name, goodsText, price100}));
    if (channel == "Android100003") return with(joined({*orderId, goodsText, desc, name, desc, price}));
    if (channel == "Android100049") return with(joined({*orderId, goodsText, desc, price}));
    if (channel == "Android100040") return with(joined({*orderId, price, desc, desc, goodsText}));
    return std::nullopt;
}

void onPayOrderInfoReqByChanelType(const Json* order) {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    std::optional<std::pair<std::string, std::string>> handed = payOrderFor(util.getChannelType(), order);
    if (handed) util.payOrderInfoSend(handed->first, handed->second);
}

std::optional<int> productCodeOf(std::string_view channel, int goodsId) {
    for (const ProductCodes& row : kProductCodes) {
        if (row.goodsId != goodsId) continue;
        if (channel == "Android100323") return row.code100323;
        if (channel == "Android100013") return row.code100013;
        // Goods ids are unique in the table, so once the row is found a channel without a column
        // is settled and the search can stop.
        return std::nullopt;
    }
    return std::nullopt;
}

std::string getGoodsDescById(int goodsId) {
    const Json* entry = goodsEntry(goodsId);
    // The string-table text also stands in for a listed entry that has no "desc".
    if (std::optional<std::string> desc = field(entry, "desc")) return *desc;
    return getStringTable(kStrDiamonds);
}

int getGoodsTypeById(int goodsId) {
    const Json* entry = goodsEntry(goodsId);
    if (entry) {
        auto type = entry->find("goodsType");
        if (type != entry->end() && type->is_number()) return kqRecord::whole<int>(*type, 0);
    }
    // Also reached by a listed entry whose "goodsType" is missing or not a number.
    return 2;
}

std::optional<std::string> getIOSGoodsIdent(int goodsId) {
    for (const IosProduct& p : kIosProducts)
        if (p.goodsId == goodsId) return std::string(p.ident);
    return std::nullopt;
}

// Exact comparison, case included: "dravlin10030" gives 30, and an unknown identifier gives
// nothing.
std::optional<int> getIOSGoodsIdent(std::string_view ident) {
    for (const IosProduct& p : kIosProducts)
        if (p.ident == ident) return p.goodsId;
    return std::nullopt;
}

// A single pass that does not look at its own output, so "%2541" becomes "%41" and not "A".
std::string decodeURI(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test keeps both digits inside the text. An escape cut off at the end, such as
        // "%4", or one with a wrong digit, such as "%4G", is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Skips the two digits just used; the loop's own step passes the "%".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace kqChannelUtil
