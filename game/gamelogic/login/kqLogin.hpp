#pragma once
// The login state (g_Login): what the client knows of the account, the chosen server, the
// device, and the publisher application that signed posts carry. It lives from start-up to
// exit; a logout keeps every field until new answers replace them. Callers read it and
// change it through the operations below, grouped by the steps of the login road in the
// order the road takes them.
//
// The base addresses, the publisher application id, its signing secret and the default
// password are settings of the configuration store (keys below); nothing of them is built
// in. The passwords ("pwd", and "fastpwd" of each login server) lie sealed in the store and
// never reach a log.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

// The platform id the login window sends: the official client.
namespace EPlatformType {
inline constexpr int EPlatformType_Official = 1;
}

class kqLogin {
public:
    using Json = nlohmann::ordered_json;

    virtual ~kqLogin() = default;

    // --- lifecycle --------------------------------------------------------------------------
    // Chooses the endpoint pair, sets every field from the store and the settings, and reads
    // the device facts from the native device query.
    virtual void init();
    virtual void free() {}

    // --- where the road leads: the login and area servers -----------------------------------
    // The base URLs of the login and area servers at these addresses ("http://host:port").
    void useServers(const std::string& loginServer, const std::string& areaServer);
    const std::string& loginServerUrl() const { return m_state.loginServerUrl; }
    const std::string& AreaReqUrl() const { return m_state.AreaReqUrl; }

    // --- what the servers are told of the build, the device and the channel -----------------
    // The resource version the native layer was built with, as the login window reads it.
    void useResVersion(std::string version) { m_state.resVersion = std::move(version); }
    // The platform and the channel the player logs in through; a channel's login token is of
    // the channel's own type, so the token type follows the channel.
    void useChannel(int platform, int channel);
    const std::string& resVersion() const { return m_state.resVersion; }
    int platform() const { return m_state.platform; }
    int channel() const { return m_state.channel; }
    int tokenType() const { return m_state.tokenType; }
    const std::string& deviceName() const { return m_state.deviceName; }
    const std::string& osType() const { return m_state.osType; }
    // The error reports print it; "1.1" when the device gives none.
    const std::string& osVersion() const { return m_state.osVersion; }
    const std::string& iMEI() const { return m_state.iMEI; }
    // The device id the native layer reports at entering the game; an empty one keeps ours.
    void useDeviceId(std::string id) {
        if (!id.empty()) m_state.iMEI = std::move(id);
    }
    // The publisher application id and signing secret: settings, empty until set.
    const std::string& strAppId() const { return m_state.strAppId; }
    const std::string& strTsecret() const { return m_state.strTsecret; }
    // For this run only (the host's environment): the store's settings stay as they are.
    void usePublisherApp(std::string appId, std::string secret);
    // What the host gives this run before the login state exists (its command line and
    // environment): init takes each value that is not empty in place of the setting, so that
    // the start-up's report is already signed and sent with them. The store is not changed.
    struct RunSettings {
        std::string appId;
        std::string secret;
        std::string publisherService;
    };
    static void useRunSettings(RunSettings settings);
    // This run's address of the publisher's services; empty: each has its setting.
    static const std::string& runPublisherService();
    const std::string& strSource() const { return m_state.strSource; }
    const std::string& appvers() const { return m_state.appvers; }

    // --- the publisher's account service ----------------------------------------------------
    // Its base address ("https://host[:port]"; plain http only to this machine): the setting
    // kPublisherAccountServiceKey, or this run's; empty while unset, and nothing is posted.
    void usePublisherService(std::string url) { m_state.ovantaServiceUrl = std::move(url); }
    const std::string& ovantaServiceUrl() const { return m_state.ovantaServiceUrl; }
    // The service's token of the latest answer that carried one, in memory only.
    void setTokenOvanta(std::string token) { m_state.tokenOvanta = std::move(token); }
    const std::string& tokenOvanta() const { return m_state.tokenOvanta; }
    // The guest account name the service gave back for the token.
    void setOvantaAccount(std::string name) { m_state.ovantaAccount = std::move(name); }
    const std::string& ovantaAccount() const { return m_state.ovantaAccount; }

    // --- the account: typed, registered or kept for quick play ------------------------------
    // The account and password the next login request stands for, in memory: the store keeps
    // them from the login answer on (saveLastLogin).
    void useAccount(std::string account, std::string password);
    // The pair of a registration request, which the account window is filled with once the
    // registration succeeds.
    void rememberRegistration(std::string account, std::string password);
    const std::string& account() const { return m_state.account; }
    const std::string& pwd() const { return m_state.pwd; }
    // Absent until a registration request.
    const std::optional<std::string>& register_Account() const { return m_state.register_Account; }
    const std::optional<std::string>& register_Pwd() const { return m_state.register_Pwd; }

    // --- the login answer -------------------------------------------------------------------
    // The login server took the account (a login or quick-play answer): its id, the account as
    // the server spells it, and the ticket of this login.
    void markLoggedIn(const Json& accountId, std::string account, std::string ticket);
    // No login holds: at each login request, until its answer, and at logout. The account, the
    // ticket and the lists stay until new answers replace them.
    void logout() { m_state.isLogined = false; }
    // The login answer came (quick play does not count); it stands until the channel SDK
    // reports no user, so that the SDK's user is not taken to the login server again.
    void markLoginAnswered() { m_state.havelogin = true; }
    void sdkUserLeft() { m_state.havelogin = false; }
    bool isLogined() const { return m_state.isLogined; }
    bool havelogin() const { return m_state.havelogin; }
    // As the login answer gives it (a number or a text); the empty text before.
    const Json& accountId() const;
    const std::string& ticket() const { return m_state.ticket; }

    // --- the area's servers -----------------------------------------------------------------
    // Forget the area list (or role list) and ask the area server again.
    void reqAreaList();
    void reqAreaRoleInfo();
    // The area server's answers, whole.
    void setAreaInfo(const Json& info);
    void setAreaRoleInfo(const Json& info);
    // nullptr while requested.
    const Json* areaInfo() const { return m_state.areaInfo.get(); }
    const Json* areaRoleInfo() const { return m_state.areaRoleInfo.get(); }
    // The area id of the area list, 0 without one.
    int areaId() const;
    // The entry of the area's server list with that ServerID; nullptr when there is no list
    // or no such entry. Valid until the area list is replaced.
    const Json* getServerById(int id) const;

    // --- the server to enter ----------------------------------------------------------------
    // The server the player picked, or the one the login window offers.
    void selectServer(int serverId) { m_state.selectServerId = serverId; }
    // A server counts as the last one entered, in memory only: the store learns it from the
    // next login or enter-game answer.
    void takeAsLastServer(int serverId) { m_state.lastServerId = serverId; }
    int selectServerId() const { return m_state.selectServerId; }
    // The server entered last, as the store kept it; -1 for none.
    int lastServerId() const { return m_state.lastServerId; }
    const Json* getCurServer() const { return getServerById(m_state.selectServerId); }
    // The selected game server's addresses: "<IP>:<Port>/index.php?data=" and
    // "ws://<WSIP>:<WSPort>"; "" while no listed server is selected.
    virtual std::string getGameServerUrl() const;
    virtual std::string getWSGameServerUrl() const;
    // The account, the password and the selected server become the last login, in memory and
    // in the store (saved at once): the next start offers them.
    void saveLastLogin();

    // --- the quick-play account of the login server in use --------------------------------
    // The device keeps one quick-play account for each login server, by the server's host (a
    // stand-in started again on another port of the same host keeps its accounts), so that an
    // account is only sent to a server that made it. Its store keys are the quick-play keys
    // (CONFIG_KEY_FASTACCOUNT, CONFIG_KEY_FASTPWD, CONFIG_KEY_FIRST_FASTGAME) with "@" and the
    // host (quickPlayKey); a pair kept under the bare keys before is taken as the pair of the
    // first server asked for it.
    struct QuickPlayAccount {
        std::string account;
        std::string pwd;
    };
    // This server's account, or nothing. One whose password cannot be read back (its key file
    // was lost, or its sealed value could not be opened) can never log in again from here, so
    // it is forgotten, with a line saying so.
    std::optional<QuickPlayAccount> quickPlayAccount() const;
    void keepQuickPlayAccount(const std::string& account, const std::string& pwd) const;
    void forgetQuickPlayAccount() const;
    std::string quickPlayKey(const char* base) const;
    // A login with the kept quick-play account is on its way (from quick play until the login
    // answer or refusal): a refusal of the account forgets it.
    void markQuickPlayLoginSent(bool sent) { m_state.quickPlayLoginSent = sent; }
    bool quickPlayLoginSent() const { return m_state.quickPlayLoginSent; }

    // The password that an empty password field stands for: a setting, never built in.
    static std::string defaultPassword();
    // The device id a quick-play account is asked for with: random, made on the first quick
    // play of this installation and kept in the store, so that no two installations share
    // one and the login server can tell them apart.
    static std::string quickPlayDeviceId();

    // --- settings of the build (configuration keys) -----------------------------------------
    static constexpr const char* kLoginServerKey = "login_server_address";
    static constexpr const char* kAreaServerKey = "area_server_address";
    static constexpr const char* kPublisherLoginServerKey = "publisher_login_server_address";
    static constexpr const char* kPublisherAreaServerKey = "publisher_area_server_address";
    static constexpr const char* kAppIdKey = "publisher_app_id";
    static constexpr const char* kAppSecretKey = "publisher_sign_secret";
    static constexpr const char* kDefaultPwdKey = "default_password";
    static constexpr const char* kPublisherAccountServiceKey = "publisher_account_service_address";
    static constexpr const char* kQuickPlayDeviceIdKey = "fastgame_device_id";
    // Defaults of the addresses: the stand-in servers on this machine.
    static constexpr const char* kDefaultLoginServer = "http://127.0.0.1:8001";
    static constexpr const char* kDefaultAreaServer = "http://127.0.0.1:8002";
    // The channel whose builds use the publisher's pair.
    static constexpr const char* kPublisherChannel = "Android100000";

private:
    // Everything the login knows, in the order init sets it.
    struct State {
        std::string loginServerUrl;
        std::string AreaReqUrl;
        // True from a login or quick-play answer; false at each login request and at logout.
        bool isLogined = false;
        // The whole answers of the area list and the role list; nullptr while requested.
        std::shared_ptr<Json> areaInfo;
        std::shared_ptr<Json> areaRoleInfo;
        std::optional<std::string> register_Account;
        std::optional<std::string> register_Pwd;
        std::string account;
        std::string pwd;
        int tokenType = 100322;  // ETokenType::Android100322
        std::string ticket;
        std::shared_ptr<Json> accountId;
        int lastServerId = -1;
        int selectServerId = -1;
        std::string tokenOvanta;
        std::string ovantaAccount;
        std::string ovantaServiceUrl;
        std::string resVersion = "1.1";
        int platform = 1;
        int channel = 0;
        std::string deviceName = "HTC";
        std::string osType = "Android";
        std::string osVersion = "1.1";
        std::string iMEI = "55555100000";
        std::string strAppId;
        std::string strSource = "100000";
        std::string strTsecret;
        std::string appvers = "1.0";
        bool havelogin = false;
        bool quickPlayLoginSent = false;
    };
    State m_state;
};

kqLogin* createLogin();

extern kqLogin* g_Login;
