#pragma once
// The login state (g_Login): what the client knows of the account, the chosen server, the
// device, and the publisher application that signed posts carry. It lives from start-up to
// exit; a logout keeps every field until new answers replace them.
//
// The base addresses, the publisher application id, its signing secret and the default
// password are settings of the configuration store (keys below); nothing of them is built
// in. The two passwords ("pwd", "fastpwd") lie sealed in the store and never reach a log.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The platform id the login window sends: the official client.
namespace EPlatformType {
inline constexpr int EPlatformType_Official = 1;
}

class kqLogin {
public:
    using Json = nlohmann::ordered_json;

    virtual ~kqLogin() = default;
    // Chooses the endpoint pair, sets every field from the store and the settings, and reads
    // the device facts from the native device query.
    virtual void init();
    virtual void free() {}

    // The base URLs of the login and area servers at these addresses ("http://host:port").
    void useServers(const std::string& loginServer, const std::string& areaServer);
    // Keeps account, password and server, writes them to the store and saves it.
    void saveLastLogin(const std::string& account, const std::string& pwd, int serverId);
    // The entry of the area's server list with that ServerID; nullptr when there is no list
    // or no such entry. Valid until the area list is replaced.
    const Json* getServerById(int id) const;
    const Json* getCurServer() const { return getServerById(selectServerId); }
    // The selected game server's addresses: "<IP>:<Port>/index.php?data=" and
    // "ws://<WSIP>:<WSPort>"; "" while no listed server is selected.
    virtual std::string getGameServerUrl() const;
    virtual std::string getWSGameServerUrl() const;
    // Forget the area list (or role list) and ask the area server again.
    void reqAreaList();
    void reqAreaRoleInfo();
    // The area id of the area list, 0 without one.
    int areaId() const;
    // The password that an empty password field stands for: a setting, never built in.
    static std::string defaultPassword();
    // The device id a quick-play account is asked for with: random, made on the first quick
    // play of this installation and kept in the store, so that no two installations share
    // one and the login server can tell them apart.
    static std::string quickPlayDeviceId();

    // --- settings of the build (configuration keys) ------------------------------------------
    static constexpr const char* kLoginServerKey = "login_server_address";
    static constexpr const char* kAreaServerKey = "area_server_address";
    static constexpr const char* kPublisherLoginServerKey = "publisher_login_server_address";
    static constexpr const char* kPublisherAreaServerKey = "publisher_area_server_address";
    static constexpr const char* kAppIdKey = "publisher_app_id";
    static constexpr const char* kAppSecretKey = "publisher_sign_secret";
    static constexpr const char* kDefaultPwdKey = "default_password";
    static constexpr const char* kQuickPlayDeviceIdKey = "fastgame_device_id";
    // Defaults of the addresses: the stand-in servers on this machine.
    static constexpr const char* kDefaultLoginServer = "http://127.0.0.1:8001";
    static constexpr const char* kDefaultAreaServer = "http://127.0.0.1:8002";
    // The channel whose builds use the publisher's pair.
    static constexpr const char* kPublisherChannel = "Android100000";

    // --- fields, in the order init sets them ---------------------------------------------
    std::string loginServerUrl;
    std::string AreaReqUrl;
    // True from a login or quick-play answer; false at each login request and at logout.
    bool isLogined = false;
    // The whole answers of the area list and the role list; nullptr while requested.
    std::shared_ptr<Json> areaInfo;
    std::shared_ptr<Json> areaRoleInfo;
    std::shared_ptr<std::string> register_Account;
    std::shared_ptr<std::string> register_Pwd;
    std::string account;
    std::string pwd;
    int tokenType = 100322;  // ETokenType::Android100322
    std::string ticket;
    // As the login answer gives it (a number or a text); the empty text before.
    std::shared_ptr<Json> accountId;
    int lastServerId = -1;
    int selectServerId = -1;
    std::string tokenOvanta;
    std::string ovantaAccount;
    std::string resVersion = "1.1";
    int platform = 1;
    int channel = 0;
    std::string deviceName = "HTC";
    std::string osType = "Android";
    // The error reports print it; "1.1" when the device gives none.
    std::string osVersion = "1.1";
    std::string iMEI = "55555100000";
    // The publisher application id and signing secret: settings, empty until set.
    std::string strAppId;
    std::string strSource = "100000";
    std::string strTsecret;
    std::string appvers = "1.0";
    bool havelogin = false;
};

kqLogin* createLogin();

extern kqLogin* g_Login;
