// The login state: defaults of a first start, the endpoint pair of the channel, the device
// facts, the stored last login, and the selected server's addresses.
#include "game/gamelogic/login/kqLogin.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqConstants.hpp"
#include "native/kqPlatformBridge.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

// Runs the real login object against a config store and a platform bridge that each test fills.
// Until a test sets something, the bridge gives neither IMEI nor device info, so only defaults
// show.
class kqLoginTest : public nettest::NetTest {
protected:
    kqLoginTest() {
        platform = std::make_shared<kqStandInPlatform>();
        // A device that gives no facts of its own.
        platform->imei = "";
        platform->deviceInfo = std::nullopt;
        kqGlobalUtil::Instance().setPlatformBridge(platform);
        // The fixture's stand-in login goes; the real one comes per test.
        delete g_Login;
        // From here until the first fresh() there is no login object, so a test must call fresh()
        // before it uses one.
        g_Login = nullptr;
        // The base fixture's own pointer is cleared as well, so nothing can reach the deleted
        // object through it.
        login = nullptr;
    }
    // The utility object is a singleton that outlives the test, so the bridge is taken out again
    // and does not leak into the next one.
    ~kqLoginTest() override { kqGlobalUtil::Instance().setPlatformBridge(nullptr); }

    // Acts as a client restart: the old login is deleted and a new one is created from what the
    // store and the platform hold now. Stored values must be set before the call, and a reference
    // from an earlier call dangles after it.
    kqLogin& fresh() {
        delete g_Login;
        g_Login = createLogin();
        return *g_Login;
    }
    static void store(const char* key, const char* value) { kqGameCore::Instance().setConfigValue(key, value); }

    // The two servers have different shapes on purpose. Server 5 has bare addresses and numeric
    // ports; server 7 has a scheme in its IP and ports given as strings.
    static Json areaList() {
        return Json::parse(R"({
            "AreaID": 12, "AreaNotice": "Hello", "DefaultServerID": 5,
            "ServerList": [
                {"ServerID": 5, "SortID": 1, "ServerName": "One", "ServerStatus": 1, "OnlineStatus": 1,
                 "IP": "10.0.0.5", "Port": 8080, "WSIP": "10.0.0.6", "WSPort": 9090},
                {"ServerID": 7, "SortID": 2, "ServerName": "Two", "ServerStatus": 2, "OnlineStatus": 1,
                 "IP": "http://game7.test", "Port": "81", "WSIP": "ws7.test", "WSPort": "82"}
            ]})");
    }

    std::shared_ptr<kqStandInPlatform> platform;
};

TEST_F(kqLoginTest, FirstStartWithAnEmptyStoreTakesTheDefaults) {
    // Only the default password is stored, so the password must come from this key while the
    // account stays empty.
    store(kqLogin::kDefaultPwdKey, "setting-pw");
    kqLogin& l = fresh();
    EXPECT_EQ(l.account(), "");
    EXPECT_EQ(l.pwd(), "setting-pw");
    EXPECT_EQ(l.lastServerId(), -1);
    EXPECT_EQ(l.selectServerId(), -1);
    EXPECT_EQ(l.tokenType(), ETokenType::Android100322);
    EXPECT_FALSE(l.isLogined());
    EXPECT_FALSE(l.havelogin());
    EXPECT_FALSE(l.areaInfo());
    EXPECT_EQ(l.ticket(), "");
    // The account id is held as JSON: an empty string before a login, and a number such as 4242
    // once one is marked.
    EXPECT_EQ(l.accountId(), Json(""));
    EXPECT_EQ(l.iMEI(), "55555100000");
    EXPECT_EQ(l.resVersion(), "1.1");
    EXPECT_EQ(l.platform(), 1);
    EXPECT_EQ(l.channel(), 0);
    EXPECT_EQ(l.loginServerUrl(), std::string(kqLogin::kDefaultLoginServer) + "/index.php?data=");
    EXPECT_EQ(l.AreaReqUrl(), std::string(kqLogin::kDefaultAreaServer) + "/?data=");
    // No server is selected at this point (id -1), and both address getters answer that with an
    // empty string.
    EXPECT_EQ(l.getGameServerUrl(), "");
    EXPECT_EQ(l.getWSGameServerUrl(), "");
}

TEST_F(kqLoginTest, ThePublisherChannelAloneUsesThePublisherPair) {
    // All four addresses differ, so a login that mixed one pair's login server with the other
    // pair's area server would be caught.
    store(kqLogin::kLoginServerKey, "http://ls.test");
    store(kqLogin::kAreaServerKey, "http://as.test");
    store(kqLogin::kPublisherLoginServerKey, "http://pls.test");
    store(kqLogin::kPublisherAreaServerKey, "http://pas.test");
    struct Case {
        const char* platform;
        const char* channel;
        bool publisher;
    };
    // Being on Android is not enough: Android100001 still gets the ordinary pair. An empty channel
    // name counts as ordinary too.
    const Case cases[] = {{"android", "Android100000", true},
                          {"android", "Android100001", false},
                          {"ios", "Other300001", false},
                          {"win32", "", false}};
    for (const Case& c : cases) {
        kqGlobalUtil::Instance().setTargetPlatform(c.platform);
        platform->channel = c.channel;
        kqLogin& l = fresh();
        EXPECT_EQ(l.loginServerUrl(), c.publisher ? "http://pls.test/index.php?data=" : "http://ls.test/index.php?data=")
            << c.channel;
        EXPECT_EQ(l.AreaReqUrl(), c.publisher ? "http://pas.test/?data=" : "http://as.test/?data=") << c.channel;
    }
}

TEST_F(kqLoginTest, DeviceFactsReplaceOnlyTheDefaultsTheyGive) {
    struct Case {
        std::optional<std::string> info;
        std::string imei;
        const char* name;
        const char* os;
        const char* version;
        const char* expectImei;
    };
    // The info text is split at semicolons into name, system and version, and a missing or empty
    // part keeps its default. So ";;9" changes the version alone, and "Pixel 7;Linux" leaves the
    // version at 1.1. The IMEI comes separately and follows the same rule.
    const Case cases[] = {
        {std::nullopt, "", "HTC", "Android", "1.1", "55555100000"},
        {std::string(""), "", "HTC", "Android", "1.1", "55555100000"},
        {std::string("Pixel 7;Linux"), "abc-123", "Pixel 7", "Linux", "1.1", "abc-123"},
        {std::string("Mac;Darwin;23.1"), "", "Mac", "Darwin", "23.1", "55555100000"},
        {std::string(";;9"), "", "HTC", "Android", "9", "55555100000"},
    };
    for (const Case& c : cases) {
        platform->deviceInfo = c.info;
        platform->imei = c.imei;
        kqLogin& l = fresh();
        EXPECT_EQ(l.deviceName(), c.name) << c.info.value_or("<none>");
        EXPECT_EQ(l.osType(), c.os) << c.info.value_or("<none>");
        EXPECT_EQ(l.osVersion(), c.version) << c.info.value_or("<none>");
        EXPECT_EQ(l.iMEI(), c.expectImei);
    }
}

TEST_F(kqLoginTest, SavedLastLoginIsWhatTheNextStartReads) {
    kqLogin& first = fresh();
    first.useAccount("liubei", "secret-1");
    first.selectServer(7);
    first.saveLastLogin();
    EXPECT_EQ(first.lastServerId(), 7);
    // The reference first dangles from here on, because fresh() deleted its object. The values
    // read below can only have come through the store.
    kqLogin& again = fresh();
    EXPECT_EQ(again.account(), "liubei");
    EXPECT_EQ(again.pwd(), "secret-1");
    EXPECT_EQ(again.lastServerId(), 7);
    // The saved server is also preselected, so a restart begins with 7 chosen instead of -1.
    EXPECT_EQ(again.selectServerId(), 7);
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(CONFIG_KEY_LAST_SERVERID), "7");
}

TEST_F(kqLoginTest, AStoredServerIdThatIsNoNumberReadsAsNone) {
    // The whole text has to be an integer. "7x" and "2.5" begin with a digit, yet read as -1 and
    // not as 7 or 2.
    for (const char* text : {"abc", "", "7x", "2.5"}) {
        store(CONFIG_KEY_LAST_SERVERID, text);
        EXPECT_EQ(fresh().lastServerId(), -1) << text;
    }
}

TEST_F(kqLoginTest, TheSelectedServerGivesItsAddressesUnchanged) {
    kqLogin& l = fresh();
    l.setAreaInfo(areaList());
    l.selectServer(5);
    EXPECT_EQ(l.getGameServerUrl(), "10.0.0.5:8080/index.php?data=");
    EXPECT_EQ(l.getWSGameServerUrl(), "ws://10.0.0.6:9090");
    l.selectServer(7);
    EXPECT_EQ(l.getGameServerUrl(), "http://game7.test:81/index.php?data=");
    EXPECT_EQ(l.getWSGameServerUrl(), "ws://ws7.test:82");
    ASSERT_TRUE(l.getCurServer());
    EXPECT_EQ((*l.getCurServer())["ServerName"], "Two");
    // An id that is not in the list can be selected without an error; the lookup then finds
    // nothing and the addresses come back empty.
    l.selectServer(99);
    EXPECT_EQ(l.getCurServer(), nullptr);
    EXPECT_EQ(l.getGameServerUrl(), "");
    EXPECT_EQ(l.getWSGameServerUrl(), "");
    // An area list without a server list names no server.
    l.setAreaInfo(Json::parse(R"({"AreaID": 1})"));
    EXPECT_EQ(l.getServerById(5), nullptr);
}

TEST_F(kqLoginTest, AskingForTheAreaListForgetsTheOldOneAndSendsTheAccount) {
    kqLogin& l = fresh();
    l.setAreaInfo(areaList());
    l.selectServer(5);
    l.markLoggedIn(4242, "liubei", "tk-1");
    l.useChannel(1, 100003);
    l.reqAreaList();
    // The old list is dropped when the request goes out, not when an answer arrives, so the
    // selected server 5 can no longer be found.
    EXPECT_EQ(l.getCurServer(), nullptr);
    ASSERT_EQ(transport->sent.size(), 1u);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means the URL
    // begins with the area server's address.
    EXPECT_EQ(transport->sent[0].url.rfind(l.AreaReqUrl(), 0), 0u);
    const Json env = transport->envelope(0);
    EXPECT_EQ(env["Header"]["MsgID"], MSG_ID::AS_AreaList_Req);
    // Comparing parsed JSON ignores the order of the keys but not the types: AccountId has to be
    // the number 4242, not a string.
    EXPECT_EQ(env["Msg"], Json::parse(R"({"Account":"liubei","AccountId":4242,"Platform":1,"Channel":100003,"Version":"1.1"})"));

    // An empty object is set first so that there is role info to forget.
    l.setAreaRoleInfo(Json::object());
    l.reqAreaRoleInfo();
    EXPECT_FALSE(l.areaRoleInfo());
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].url.rfind(l.AreaReqUrl(), 0), 0u);
    // The 100003 given to useChannel() travels as TokenType here, whereas the area list request
    // sends it as Channel.
    EXPECT_EQ(transport->envelope(1)["Msg"], Json::parse(R"({"TokenType":100003,"AccountId":4242})"));
}

}  // namespace
