/*
 * Holds the login state in one object that init fills from the configuration store, this run's
 * settings and the device, and that later answers change step by step. Server addresses come
 * first, then the account, the login answer, the area list and the chosen server; saveLastLogin
 * writes the result back for the next start. The request methods build JSON from this state and
 * hand it to kqNetMsgLogin, while the setters take the answers. Quick-play accounts bypass the
 * state and live in the store alone, under keys derived from the login server in use.
 */
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/login/kqLogin.hpp"

#include <charconv>
#include <cstdint>
#include <random>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqConstants.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/net/kqLoginSession.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

kqLogin* g_Login = nullptr;

// These three may be asked before a login object exists: a null g_Login gives empty text, or -1,
// the same value that stands for no last server.
std::string kqLoginSession::account() { return g_Login ? g_Login->account() : std::string(); }
int kqLoginSession::lastServerId() { return g_Login ? g_Login->lastServerId() : -1; }
std::string kqLoginSession::ticket() { return g_Login ? g_Login->ticket() : std::string(); }

using Json = nlohmann::ordered_json;

namespace {

// The fallback covers only an absent key; a key stored with empty text yields that empty text.
std::string setting(const char* key, const char* fallback) {
    return kqGameCore::Instance().getConfigValue(key).value_or(fallback);
}

// A stored number comes back as text; anything else than a whole number reads as absent.
std::optional<int> readInt(const std::optional<std::string>& text) {
    // Absent and empty text are the same to callers, who then use their own default.
    if (!text || text->empty()) return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, value);
    // "7" ends here at once. "7.0" stops at the point, so p is short of the end and the slower
    // path below decides.
    if (ec != std::errc() || p != end) {
        // A stored number may carry a zero fraction ("7.0").
        double d = 0;
        try {
            size_t used = 0;
            d = std::stod(*text, &used);
            // The whole text must be used and the fraction must be zero: "7.0" gives 7, while
            // "7.5" and "7x" read as absent.
            if (used != text->size() || d != static_cast<double>(static_cast<int>(d))) return std::nullopt;
        } catch (...) {
            // std::stod throws on text that holds no number, such as "abc"; that too reads as
            // absent.
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    return value;
}

// Kept outside the login object because the host hands these values over before createLogin runs.
// The static is built on first use, so no start-up order matters.
kqLogin::RunSettings& runSettings() {
    static kqLogin::RunSettings settings;
    return settings;
}

// Servers may send a field as text or as a number: "8001" and 8001 both give "8001". Null,
// booleans, arrays and objects give empty text.
std::string loginTextOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return kqGameCore::formatNumber(v.get<double>());
    return "";
}

}  // namespace

// Order matters in two places: the defaults are set before the device facts, which replace them
// only where they are not empty, and lastServerId is read before selectServerId copies it.
void kqLogin::init() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    kqGameCore& store = kqGameCore::Instance();
    // The endpoint pair of the build's channel.
    if (util.getChannelType() == kPublisherChannel)
        useServers(setting(kPublisherLoginServerKey, kDefaultLoginServer),
                   setting(kPublisherAreaServerKey, kDefaultAreaServer));
    else
        useServers(setting(kLoginServerKey, kDefaultLoginServer), setting(kAreaServerKey, kDefaultAreaServer));
    // No login and no server answers are held yet.
    m_state.isLogined = false;
    m_state.areaInfo.reset();
    m_state.areaRoleInfo.reset();
    m_state.register_Account.reset();
    m_state.register_Pwd.reset();
    // The stored account; the password is the sealed one, or the default setting.
    m_state.account = store.getConfigValue(CONFIG_KEY_ACCOUNT).value_or("");
    m_state.pwd = store.getConfigValue(CONFIG_KEY_PWD).value_or(defaultPassword());
    // No channel token until a login.
    m_state.tokenType = ETokenType::Android100322;
    m_state.ticket.clear();
    m_state.accountId = std::make_shared<Json>("");
    // The server entered last is the one selected at first.
    m_state.lastServerId = readInt(store.getConfigValue(CONFIG_KEY_LAST_SERVERID)).value_or(-1);
    m_state.selectServerId = m_state.lastServerId;
    // The device and build facts the servers are told, with their defaults.
    m_state.tokenOvanta.clear();
    m_state.ovantaAccount.clear();
    m_state.resVersion = "1.1";
    m_state.platform = 1;
    m_state.channel = 0;
    m_state.deviceName = "HTC";
    m_state.osType = "Android";
    m_state.osVersion = "1.1";
    m_state.iMEI = "55555100000";
    // These were left by useRunSettings, so it has to be called before init to have any effect on
    // the fields below.
    const RunSettings& run = runSettings();
    m_state.strAppId = run.appId.empty() ? setting(kAppIdKey, "") : run.appId;
    m_state.strTsecret = run.secret.empty() ? setting(kAppSecretKey, "") : run.secret;
    m_state.ovantaServiceUrl =
        run.publisherService.empty() ? setting(kPublisherAccountServiceKey, "") : run.publisherService;
    m_state.strSource = "100000";
    m_state.appvers = "1.0";
    m_state.havelogin = false;
    // The device id, where the platform has one.
    std::string imei = util.getPhoneIMEI();
    if (!imei.empty()) m_state.iMEI = imei;
    // "model;system;version"; a missing part keeps its default.
    if (auto info = util.getPhoneInfoEx(); info && !info->empty()) {
        std::string* targets[3] = {&m_state.deviceName, &m_state.osType, &m_state.osVersion};
        size_t at = 0;
        // "Phone;;14" sets the device name to "Phone", leaves osType as "Android" and sets
        // osVersion to "14". With a trailing semicolon, at equals the size; substr then gives an
        // empty part instead of throwing, and further parts after the third are ignored.
        for (int i = 0; i < 3 && at <= info->size(); ++i) {
            size_t semi = info->find(';', at);
            std::string part = info->substr(at, semi == std::string::npos ? std::string::npos : semi - at);
            if (!part.empty()) *targets[i] = part;
            if (semi == std::string::npos) break;
            at = semi + 1;
        }
    }
}

// The addresses must come without a trailing slash, since the path is appended as it is. Changing
// the login server also changes the keys that quickPlayKey builds, and with them the quick-play
// account in use.
void kqLogin::useServers(const std::string& loginServer, const std::string& areaServer) {
    // A request's JSON is appended to these unencoded, so each ends in its query key.
    m_state.loginServerUrl = loginServer + "/index.php?data=";
    m_state.AreaReqUrl = areaServer + "/?data=";
}

// Replaces the token type set by init; reqAreaRoleInfo sends the new one from then on.
void kqLogin::useChannel(int platform, int channel) {
    m_state.platform = platform;
    m_state.channel = channel;
    m_state.tokenType = channel;
}

void kqLogin::useRunSettings(RunSettings settings) { runSettings() = std::move(settings); }

const std::string& kqLogin::runPublisherService() { return runSettings().publisherService; }

// Call it after init, which sets both fields anew.
void kqLogin::usePublisherApp(std::string appId, std::string secret) {
    m_state.strAppId = std::move(appId);
    m_state.strTsecret = std::move(secret);
}

void kqLogin::useAccount(std::string account, std::string password) {
    m_state.account = std::move(account);
    m_state.pwd = std::move(password);
}

void kqLogin::rememberRegistration(std::string account, std::string password) {
    m_state.register_Account = std::move(account);
    m_state.register_Pwd = std::move(password);
}

// The id is copied with its JSON type, so a numeric id goes back to the area server as a number.
// The password is left alone and nothing is stored until saveLastLogin.
void kqLogin::markLoggedIn(const Json& accountId, std::string account, std::string ticket) {
    m_state.accountId = std::make_shared<Json>(accountId);
    m_state.account = std::move(account);
    m_state.ticket = std::move(ticket);
    m_state.isLogined = true;
}

// The reference is good only until the next markLoggedIn or init, which replace the document
// behind it.
const Json& kqLogin::accountId() const {
    // A login object that never ran init (a stand-in) has no login either.
    static const Json none("");
    return m_state.accountId ? *m_state.accountId : none;
}

// Replacing the document ends the life of the old one, so pointers from getServerById or
// getCurServer must be fetched again.
void kqLogin::setAreaInfo(const Json& info) { m_state.areaInfo = std::make_shared<Json>(info); }

void kqLogin::setAreaRoleInfo(const Json& info) { m_state.areaRoleInfo = std::make_shared<Json>(info); }

// Memory is updated first so that the store gets the same server id. With no server selected, -1
// is stored, which the next init takes as none.
void kqLogin::saveLastLogin() {
    m_state.lastServerId = m_state.selectServerId;
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue(CONFIG_KEY_ACCOUNT, m_state.account);
    store.setConfigValue(CONFIG_KEY_PWD, m_state.pwd);
    store.setConfigValue(CONFIG_KEY_LAST_SERVERID, m_state.lastServerId);
    store.saveConfig();
}

// Walks the list in order and returns the first match, so a duplicate ServerID further down is
// never reached. The pointer leads into the area document and is not owned by the caller.
const Json* kqLogin::getServerById(int id) const {
    const Json* area = areaInfo();
    if (!area || !area->is_object()) return nullptr;
    auto list = area->find("ServerList");
    if (list == area->end() || !(list->is_array() || list->is_object())) return nullptr;
    // For a list sent as an object this visits its values; the keys play no part in the match.
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        auto sid = entry.find("ServerID");
        // Comparing as double lets 7 and 7.0 both match id 7; an id sent as text, "7", does not
        // match.
        if (sid != entry.end() && sid->is_number() && sid->get<double>() == id) return &entry;
    }
    return nullptr;
}

// Looks the entry up on every call, so a new selection or area list takes effect at once. Callers
// must expect empty text while the list is being requested.
std::string kqLogin::getGameServerUrl() const {
    const Json* server = getCurServer();
    if (!server) return "";
    return loginTextOf(kqRecord::probe(*server, "IP")) + ":" + loginTextOf(kqRecord::probe(*server, "Port")) + "/index.php?data=";
}

std::string kqLogin::getWSGameServerUrl() const {
    const Json* server = getCurServer();
    if (!server) return "";
    return "ws://" + loginTextOf(kqRecord::probe(*server, "WSIP")) + ":" + loginTextOf(kqRecord::probe(*server, "WSPort"));
}

int kqLogin::areaId() const {
    const Json* area = areaInfo();
    if (!area || !area->is_object()) return 0;
    auto id = area->find("AreaID");
    return id != area->end() ? kqRecord::whole<int>(*id, 0) : 0;
}

std::string kqLogin::defaultPassword() { return setting(kDefaultPwdKey, ""); }

std::string kqLogin::quickPlayKey(const char* base) const {
    // "scheme://host[:port]/index.php?data=": the host alone (an IPv6 host keeps its brackets).
    std::string_view url = m_state.loginServerUrl;
    // The scheme goes first, because its slashes would otherwise end the host in the next step.
    if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find('/'));
    const size_t bracket = url.rfind(']');
    const size_t colon = url.rfind(':');
    // Only a colon after the closing bracket starts a port. "[::1]:8001" becomes "[::1]", while a
    // bare "[::1]" stays whole because its last colon lies inside the brackets. Likewise
    // "localhost:8001" and "localhost:9001" share one key.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket))
        url = url.substr(0, colon);
    return std::string(base) + "@" + std::string(url);
}

// Const for the login object only: a call may move an old pair to this server's keys or forget an
// unusable one, and both change the store.
std::optional<kqLogin::QuickPlayAccount> kqLogin::quickPlayAccount() const {
    kqGameCore& store = kqGameCore::Instance();
    const std::string flagKey = quickPlayKey(CONFIG_KEY_FIRST_FASTGAME);
    // The move needs this server's flag to be absent. A flag of "false", as forgetQuickPlayAccount
    // leaves it, is present and prevents it.
    if (!store.getConfigValue(flagKey) && store.getConfigValue(CONFIG_KEY_FIRST_FASTGAME) == "true") {
        // The pair of a device that kept one pair for every server becomes this server's.
        store.setConfigValue(flagKey, "true");
        store.setConfigValue(quickPlayKey(CONFIG_KEY_FASTACCOUNT), store.getConfigValue(CONFIG_KEY_FASTACCOUNT).value_or(""));
        store.setConfigValue(quickPlayKey(CONFIG_KEY_FASTPWD), store.getConfigValue(CONFIG_KEY_FASTPWD).value_or(""));
        // Emptied only after the copies above are made. With the bare flag no longer "true", the
        // next login server asked for cannot take the same pair.
        for (const char* key : {CONFIG_KEY_FIRST_FASTGAME, CONFIG_KEY_FASTACCOUNT, CONFIG_KEY_FASTPWD})
            store.setConfigValue(key, "");
        store.saveConfig();
    }
    // An absent flag also differs from "true", so a server without an account ends here.
    if (store.getConfigValue(flagKey) != "true") return std::nullopt;
    QuickPlayAccount kept{store.getConfigValue(quickPlayKey(CONFIG_KEY_FASTACCOUNT)).value_or(""),
                          store.getConfigValue(quickPlayKey(CONFIG_KEY_FASTPWD)).value_or("")};
    // Both parts are needed to log in; a half-empty pair is dropped below, and the caller sees the
    // same result as for no account.
    if (!kept.account.empty() && !kept.pwd.empty()) return kept;
    echo("kqLogin: the quick-play account's password cannot be read; the account is forgotten and a new one is made");
    forgetQuickPlayAccount();
    return std::nullopt;
}

// The keys follow the login server in use at this moment, so the server must not be switched
// between the answer that brought the account and this call.
void kqLogin::keepQuickPlayAccount(const std::string& account, const std::string& pwd) const {
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue(quickPlayKey(CONFIG_KEY_FASTACCOUNT), account);
    store.setConfigValue(quickPlayKey(CONFIG_KEY_FIRST_FASTGAME), "true");
    store.setConfigValue(quickPlayKey(CONFIG_KEY_FASTPWD), pwd);
    store.saveConfig();
}

void kqLogin::forgetQuickPlayAccount() const {
    kqGameCore& store = kqGameCore::Instance();
    // Written as "false" and not left out, so that quickPlayAccount can tell a forgotten account
    // from a server never used.
    store.setConfigValue(quickPlayKey(CONFIG_KEY_FIRST_FASTGAME), "false");
    store.setConfigValue(quickPlayKey(CONFIG_KEY_FASTACCOUNT), "");
    store.setConfigValue(quickPlayKey(CONFIG_KEY_FASTPWD), "");
    store.saveConfig();
}

std::string kqLogin::quickPlayDeviceId() {
    kqGameCore& store = kqGameCore::Instance();
    // Once stored, the id is returned unchanged by every later call; an empty stored value counts
    // as none.
    if (auto kept = store.getConfigValue(kQuickPlayDeviceIdKey); kept && !kept->empty()) return *kept;
    // 128 bits from the system's random source, as 32 lower-case hexadecimal digits.
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = source();
        // Takes the lowest four bits first, so 0x1234ABCD is written "dcba4321". Four words of
        // eight digits make the 32.
        for (int d = 0; d < 8; ++d, word >>= 4) id.push_back(kHex[word & 0xF]);
    }
    // Saved before it is returned, so the id a server is told is already the one kept for the next
    // start.
    store.setConfigValue(kQuickPlayDeviceIdKey, id);
    store.saveConfig();
    return id;
}

void kqLogin::reqAreaList() {
    // Dropped before asking, so areaInfo is nullptr until setAreaInfo and the address methods
    // return empty text meanwhile.
    m_state.areaInfo.reset();
    Json msg = Json::object();
    msg["Account"] = m_state.account;
    // Before a login this is the empty text, so the list can be requested without an account id.
    msg["AccountId"] = accountId();
    msg["Platform"] = m_state.platform;
    msg["Channel"] = m_state.channel;
    msg["Version"] = m_state.resVersion;
    kqNetMsgLogin::AS_AreaList_Req(msg, m_state.AreaReqUrl);
}

void kqLogin::reqAreaRoleInfo() {
    // Only the role list is dropped; the area list and the selected server stay usable.
    m_state.areaRoleInfo.reset();
    Json msg = Json::object();
    msg["TokenType"] = m_state.tokenType;
    msg["AccountId"] = accountId();
    kqNetMsgLogin::AS_RoleInfoReq(msg, m_state.AreaReqUrl);
}

// Returns a ready object that the caller owns. It does not set g_Login, which the caller has to do
// before kqLoginSession can see the login.
kqLogin* createLogin() {
    auto* login = new kqLogin();
    login->init();
    return login;
}
