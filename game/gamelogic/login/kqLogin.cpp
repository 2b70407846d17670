#include "game/gamelogic/login/kqLogin.hpp"

#include <charconv>
#include <cstdint>
#include <random>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqConstants.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

kqLogin* g_Login = nullptr;

using Json = nlohmann::ordered_json;

namespace {

std::string setting(const char* key, const char* fallback) {
    return kqGameCore::Instance().getConfigValue(key).value_or(fallback);
}

// A stored number comes back as text; anything else than a whole number reads as absent.
std::optional<int> readInt(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || p != end) {
        // A stored number may carry a zero fraction ("7.0").
        double d = 0;
        try {
            size_t used = 0;
            d = std::stod(*text, &used);
            if (used != text->size() || d != static_cast<double>(static_cast<int>(d))) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    return value;
}

std::string textOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return kqGameCore::formatNumber(v.get<double>());
    return "";
}

}  // namespace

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
    isLogined = false;
    areaInfo.reset();
    areaRoleInfo.reset();
    register_Account.reset();
    register_Pwd.reset();
    // The stored account; the password is the sealed one, or the default setting.
    account = store.getConfigValue(CONFIG_KEY_ACCOUNT).value_or("");
    pwd = store.getConfigValue(CONFIG_KEY_PWD).value_or(defaultPassword());
    // No channel token until a login.
    tokenType = ETokenType::Android100322;
    ticket.clear();
    accountId = std::make_shared<Json>("");
    // The server entered last is the one selected at first.
    lastServerId = readInt(store.getConfigValue(CONFIG_KEY_LAST_SERVERID)).value_or(-1);
    selectServerId = lastServerId;
    // The device and build facts the servers are told, with their defaults.
    tokenOvanta.clear();
    ovantaAccount.clear();
    resVersion = "1.1";
    platform = 1;
    channel = 0;
    deviceName = "HTC";
    osType = "Android";
    osVersion = "1.1";
    iMEI = "55555100000";
    strAppId = setting(kAppIdKey, "");
    strTsecret = setting(kAppSecretKey, "");
    strSource = "100000";
    appvers = "1.0";
    havelogin = false;
    // The device id, where the platform has one.
    std::string imei = util.getPhoneIMEI();
    if (!imei.empty()) iMEI = imei;
    // "model;system;version"; a missing part keeps its default.
    if (auto info = util.getPhoneInfoEx(); info && !info->empty()) {
        std::string* targets[3] = {&deviceName, &osType, &osVersion};
        size_t at = 0;
        for (int i = 0; i < 3 && at <= info->size(); ++i) {
            size_t semi = info->find(';', at);
            std::string part = info->substr(at, semi == std::string::npos ? std::string::npos : semi - at);
            if (!part.empty()) *targets[i] = part;
            if (semi == std::string::npos) break;
            at = semi + 1;
        }
    }
}

void kqLogin::useServers(const std::string& loginServer, const std::string& areaServer) {
    // A request's JSON is appended to these unencoded, so each ends in its query key.
    loginServerUrl = loginServer + "/index.php?data=";
    AreaReqUrl = areaServer + "/?data=";
}

void kqLogin::saveLastLogin(const std::string& newAccount, const std::string& newPwd, int serverId) {
    account = newAccount;
    pwd = newPwd;
    lastServerId = serverId;
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue(CONFIG_KEY_ACCOUNT, account);
    store.setConfigValue(CONFIG_KEY_PWD, pwd);
    store.setConfigValue(CONFIG_KEY_LAST_SERVERID, lastServerId);
    store.saveConfig();
}

const Json* kqLogin::getServerById(int id) const {
    if (!areaInfo || !areaInfo->is_object()) return nullptr;
    auto list = areaInfo->find("ServerList");
    if (list == areaInfo->end() || !(list->is_array() || list->is_object())) return nullptr;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        auto sid = entry.find("ServerID");
        if (sid != entry.end() && sid->is_number() && sid->get<double>() == id) return &entry;
    }
    return nullptr;
}

std::string kqLogin::getGameServerUrl() const {
    const Json* server = getCurServer();
    if (!server) return "";
    return textOf(server->value("IP", Json())) + ":" + textOf(server->value("Port", Json())) + "/index.php?data=";
}

std::string kqLogin::getWSGameServerUrl() const {
    const Json* server = getCurServer();
    if (!server) return "";
    return "ws://" + textOf(server->value("WSIP", Json())) + ":" + textOf(server->value("WSPort", Json()));
}

int kqLogin::areaId() const {
    if (!areaInfo || !areaInfo->is_object()) return 0;
    auto id = areaInfo->find("AreaID");
    return id != areaInfo->end() && id->is_number() ? id->get<int>() : 0;
}

std::string kqLogin::defaultPassword() { return setting(kDefaultPwdKey, ""); }

std::string kqLogin::quickPlayDeviceId() {
    kqGameCore& store = kqGameCore::Instance();
    if (auto kept = store.getConfigValue(kQuickPlayDeviceIdKey); kept && !kept->empty()) return *kept;
    // 128 bits from the system's random source, as 32 lower-case hexadecimal digits.
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = source();
        for (int d = 0; d < 8; ++d, word >>= 4) id.push_back(kHex[word & 0xF]);
    }
    store.setConfigValue(kQuickPlayDeviceIdKey, id);
    store.saveConfig();
    return id;
}

void kqLogin::reqAreaList() {
    areaInfo.reset();
    Json msg = Json::object();
    msg["Account"] = account;
    msg["AccountId"] = accountId ? *accountId : Json("");
    msg["Platform"] = platform;
    msg["Channel"] = channel;
    msg["Version"] = resVersion;
    kqNetMsgLogin::AS_AreaList_Req(msg, AreaReqUrl);
}

void kqLogin::reqAreaRoleInfo() {
    areaRoleInfo.reset();
    Json msg = Json::object();
    msg["TokenType"] = tokenType;
    msg["AccountId"] = accountId ? *accountId : Json("");
    kqNetMsgLogin::AS_RoleInfoReq(msg, AreaReqUrl);
}

kqLogin* createLogin() {
    auto* login = new kqLogin();
    login->init();
    return login;
}
