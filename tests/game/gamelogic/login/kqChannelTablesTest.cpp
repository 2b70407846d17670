// What each distribution channel hands its SDK and the login server: login tokens, user-data
// texts, payment orders, and the goods lookups behind them.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"
#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqPlatformBridge.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using Json = nlohmann::ordered_json;
using kqChannelUtil::SdkUser;

// An empty optional in the type column means the channel has no token type. The last four rows are
// ids without a kind, and three of them fix that the match is exact: the empty id, Android1003224
// with one digit too many, and android100322 with a small first letter must not be taken for
// Android100322.
TEST(ChannelKinds, EveryListedChannelHasItsKindAndTokenType) {
    struct Case {
        const char* channel;
        kqChannelUtil::ChannelKind kind;
        std::optional<int> type;
    };
    using K = kqChannelUtil::ChannelKind;
    const Case cases[] = {
        {"Android100322", K::Official, ETokenType::Android100322},
        {"Android100000", K::Publisher, ETokenType::Android100000},
        {"Android100017", K::OwnSdk, ETokenType::Android100017},
        {"Android100040", K::OwnSdk, ETokenType::Android100040},
        {"Android100138", K::Aggregator, ETokenType::Android100138},
        {"Android100324", K::Aggregator, ETokenType::Android100324},
        {"Other300001", K::Ios, ETokenType::Other300001},
        {"Android100001", K::None, std::nullopt},
        {"", K::None, std::nullopt},
        {"Android1003224", K::None, std::nullopt},
        {"android100322", K::None, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kqChannelUtil::kindOf(c.channel), c.kind) << c.channel;
        EXPECT_EQ(kqChannelUtil::tokenTypeOf(c.channel), c.type) << c.channel;
        // The expected value is derived from the kind column, so for the listed channels this
        // yes-or-no lookup and kindOf cannot drift apart.
        EXPECT_EQ(kqChannelUtil::IsYiJieSDKChannel(c.channel), c.kind == K::Aggregator) << c.channel;
    }
}

// The expected token is an empty optional where a channel has no SDK token to send: the Official
// and Publisher kinds, and ids without a kind. An empty string would be a different result, so
// callers must test the optional and not the text.
TEST(ChannelLoginTokens, EachChannelAssemblesItsOwnToken) {
    struct Case {
        const char* channel;
        SdkUser user;
        std::optional<std::string> token;
    };
    // Android100092 picks its prefix from the start of idEx: "qq;openid" gives qq, while
    // "xqq;openid", "a;qq;" and an absent idEx all give wx, so finding qq further in is not
    // enough. Android100056 decodes its token and drops the line break but keeps a plus, so
    // "a%2Bb\nc+d" becomes "a+bc+d". Android100325 decodes its ids and puts idEx last.
    // Android100002 keeps its closing semicolon even when idEx is absent.
    const Case cases[] = {
        {"Android100092", {"id", "qq;openid", "tok"}, "qq;id;tok"},
        {"Android100092", {"id", "xqq;openid", "tok"}, "wx;id;tok"},
        {"Android100092", {"id", "a;qq;", "tok"}, "wx;id;tok"},
        {"Android100092", {"id", std::nullopt, "tok"}, "wx;id;tok"},
        {"Android100041", {"id", "ex", "tok"}, "0;id"},
        {"Android100013", {"id", "ex", "tok"}, "0;tok"},
        {"Android100040", {"id", "ex", "tok"}, "0;tok"},
        {"Android100007", {"id", "ex", "tok"}, "ex;tok"},
        {"Android100025", {"id", "ex", "tok"}, "tok;ex"},
        {"Android100323", {"id", "ex", "tok"}, "id;tok"},
        {"Other300001", {"id", "ex", "tok"}, "id;tok"},
        // This channel's user goes to the login server like every channel's.
        {"Android100017", {"id", "ex", "tok"}, "id;tok"},
        {"Android100056", {"id", std::nullopt, "a%2Bb\nc+d"}, "id;a+bc+d"},
        // Base64 of the URL-encoded "a b/c" ("a%20b%2Fc").
        {"Android100043", {"id", std::nullopt, "a b/c"}, "id;YSUyMGIlMkZj"},
        {"Android100325", {"i%41", "x\n%42", "t"}, "iA;t;xB"},
        {"Android100002", {"id", std::nullopt, "t"}, "id;t;"},
        {"Android100322", {"id", "ex", "tok"}, std::nullopt},
        {"Android100000", {"id", "ex", "tok"}, std::nullopt},
        {"Android100001", {"id", "ex", "tok"}, std::nullopt},
        {"", {"id", "ex", "tok"}, std::nullopt},
    };
    // Several rows share a channel and differ only in idEx, so the failure text prints both to
    // tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(kqChannelUtil::sdkLoginToken(c.channel, c.user), c.token)
            << c.channel << " " << c.user.idEx.value_or("<none>");
}

// A percent sign counts only with two hex digits after it, in either case; otherwise it is copied
// and reading goes on at the very next character. So "%%41" keeps the first percent and still
// decodes %41, giving "%A", and "%zz%41" gives "%zzA". A plus stays a plus and does not become a
// space. The last pair shows bytes being decoded one by one: three escapes make the three UTF-8
// bytes of one Vietnamese letter.
TEST(ChannelDecodeUri, OnlyCompleteEscapesAreDecoded) {
    const std::pair<const char*, const char*> cases[] = {
        {"%4", "%4"}, {"%41+", "A+"}, {"%", "%"}, {"%zz%41", "%zzA"}, {"%2b%2B", "++"}, {"a%4g", "a%4g"},
        {"%%41", "%A"}, {"", ""}, {"%e1%BA%A1", "\xe1\xba\xa1"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(kqChannelUtil::decodeURI(in), out) << in;
}

TEST(ChannelGoods, ProductCodesAndIosIdentifiersFollowTheTables) {
    EXPECT_EQ(kqChannelUtil::productCodeOf("Android100323", 9999), 104317);
    EXPECT_EQ(kqChannelUtil::productCodeOf("Android100013", 9998), 54082);
    EXPECT_EQ(kqChannelUtil::productCodeOf("Android100013", 648), 34024);
    // Two different gaps give the same empty result: here the channel has product codes but none
    // for goods 7, and on the next line the channel has none for goods 6.
    EXPECT_EQ(kqChannelUtil::productCodeOf("Android100323", 7), std::nullopt);
    EXPECT_EQ(kqChannelUtil::productCodeOf("Android100016", 6), std::nullopt);

    // For the first six goods the number in the identifier is 10000 plus the goods id, as in 328
    // and 10328. Goods 9999 and 9998 break that pattern with 30030 and 30031, so an identifier has
    // to be looked up and cannot be computed.
    const std::pair<int, const char*> ios[] = {{6, "dravlin10006"},   {30, "dravlin10030"},  {68, "dravlin10068"},
                                               {198, "dravlin10198"}, {328, "dravlin10328"}, {648, "dravlin10648"},
                                               {9999, "dravlin30030"}, {9998, "dravlin30031"}};
    for (const auto& [goods, ident] : ios) {
        EXPECT_EQ(kqChannelUtil::getIOSGoodsIdent(goods), std::optional<std::string>(ident));
        // The same name with a string_view goes the other way, from identifier to goods id, so
        // each pair is checked as a round trip.
        EXPECT_EQ(kqChannelUtil::getIOSGoodsIdent(std::string_view(ident)), goods);
    }
    EXPECT_EQ(kqChannelUtil::getIOSGoodsIdent(7), std::nullopt);
    // This text fits the 10000-plus-id pattern, yet goods 7 is not listed and nothing is returned.
    // The next line shows that a bare goods id is not accepted as an identifier either.
    EXPECT_EQ(kqChannelUtil::getIOSGoodsIdent(std::string_view("dravlin10007")), std::nullopt);
    EXPECT_EQ(kqChannelUtil::getIOSGoodsIdent(std::string_view("9999")), std::nullopt);
}

// The game data, the login's servers and the VIP shop of a logged-in player.
class ChannelOrderTest : public nettest::NetTest {
protected:
    ChannelOrderTest() {
        loadStringTable();
        // The shop lists goods 9999 and 6 only. The other ids used in the tests below, 648 and 7,
        // are therefore goods outside the shop and exercise the fallbacks.
        config.put(kqVipShopCfg{std::make_shared<const Json>(Json::parse(R"({"goodsList": [
            {"goodsId": 9999, "goodsType": 1, "desc": "Thẻ tháng"},
            {"goodsId": 6, "goodsType": 2, "desc": "60 Kim Cương"}]})"))});
        // The global points at a member of this fixture, so it is valid only while the fixture
        // lives, and the destructor has to clear it.
        g_DataConfig = &config;
        platform = std::make_shared<kqStandInPlatform>();
        kqGlobalUtil::Instance().setPlatformBridge(platform);
        kqGameCore::Instance().setConfigValue(kqChannelUtil::kNotifyBaseKey, "https://pay.test/notify/");
        // AreaID 12 and ServerID 7 make the combined id 120007 in the expected texts, and SortID 3
        // with the name makes "3Server Thanh Long". The Level:12 in those texts has nothing to do
        // with this area; it comes from the player's game data.
        login->setAreaInfo(Json::parse(R"({"AreaID": 12, "ServerList": [
            {"ServerID": 7, "SortID": 3, "ServerName": "Thanh Long", "OnlineStatus": 1}]})"));
        login->selectServer(7);
    }
    // The body runs before the members are destroyed, so neither the config global nor the
    // platform bridge still refers to this fixture's objects when the next test starts.
    ~ChannelOrderTest() override {
        g_DataConfig = nullptr;
        kqGlobalUtil::Instance().setPlatformBridge(nullptr);
    }
    // CallBackStr and ExtraStr get different values, so an expected pair shows which of the two a
    // channel hands on and in which place.
    static Json order(int goodsId, double price) {
        return Json{{"OrderId", "OR1"}, {"GoodsId", goodsId}, {"Price", price}, {"CallBackStr", "CB"},
                    {"ExtraStr", "EX"}};
    }

    kqDataConfig config;
    std::shared_ptr<kqStandInPlatform> platform;
};

TEST_F(ChannelOrderTest, GoodsDescriptionAndTypeComeFromTheVipShop) {
    EXPECT_EQ(kqChannelUtil::getGoodsDescById(9999), "Thẻ tháng");
    EXPECT_EQ(kqChannelUtil::getGoodsTypeById(9999), 1);
    // Goods 648 are not in the shop, so the general description and type 2 are returned instead of
    // an empty result.
    EXPECT_EQ(kqChannelUtil::getGoodsDescById(648), "Kim Cương");
    EXPECT_EQ(kqChannelUtil::getGoodsTypeById(648), 2);
}

// The name and VIP level are overwritten in the game data first, so "An" and 4 can only have come
// from there. The channels differ in which keys they carry and in their order, and a channel
// without such a text gives an empty string.
TEST_F(ChannelOrderTest, UserDataTextsCarryTheChannelsKeys) {
    (*g_GameData)["BaseInfo"]["RoleName"] = "An";
    (*g_GameData)["BaseInfo"]["VipLevel"] = 4;
    const std::pair<const char*, const char*> cases[] = {
        {"Android100016", "{Level:12,RoleName:An,AreaName:3Server Thanh Long}"},
        {"Android100022", "{Level:12,RoleName:An,AreaName:3Server Thanh Long}"},
        {"Android100005", "{Level:12,RoleName:An}"},
        {"Android100056", "{Level:12,RoleName:An,Viplv:4,RoleId:100001}"},
        {"Android100049", "{Level:12,RoleName:An,Money:100,AreaName:3Server Thanh Long}"},
        {"Android100041", "{Level:12,RoleName:An,AreaName:3Server Thanh Long,RoleId:100001}"},
        {"Android100012", "{Level:12,RoleName:An,AreaName:3Server Thanh Long,AreaId:120007,RoleId:100001}"},
        {"Android100323", ""},
        {"Android100001", ""},
        {"", ""},
    };
    for (const auto& [channel, text] : cases) EXPECT_EQ(kqChannelUtil::getEnterGameUserDateByChanelType(channel), text) << channel;
}

// The keys stay in the text even when the values are gone. An empty RoleName is treated like no
// name and becomes "first", the level becomes 1 and the role id 000001, while Money and AreaName
// are left blank. With no area list the AreaId is 0.
TEST_F(ChannelOrderTest, UserDataFallsBackWhenTheGameDataLacksValues) {
    *g_GameData = Json::parse(R"({"BaseInfo": {"RoleName": ""}})");
    login->reqAreaList();  // no area list while asked for
    EXPECT_EQ(kqChannelUtil::getEnterGameUserDateByChanelType("Android100324"),
              "{Level:1,RoleName:first,AreaName:,AreaId:0,RoleId:000001}");
    EXPECT_EQ(kqChannelUtil::getEnterGameUserDateByChanelType("Android100049"), "{Level:1,RoleName:first,Money:,AreaName:}");
}

TEST_F(ChannelOrderTest, OrderTextsFollowEachChannelsForm) {
    const std::string notify = "https://pay.test/notify/";
    struct Case {
        const char* channel;
        std::string first;
        std::string text;
    };
    // The price 6 is written in three ways: as 6, as 6.00 for Android100022, and in hundredths as
    // 600, for instance for Android100013 and Android100016. Android100323 and Android100013 also
    // carry a product code for goods 6, 104318 and 34019. Android100092 takes ExtraStr as its
    // first part where most rows take CallBackStr, and for Android100043 ExtraStr is the whole
    // text. Other300001 yields a pair of empty strings, which is still an order and not the empty
    // result.
    const Case cases[] = {
        {"Android100041", "CB", "OR1;100001;Lưu Bị;12;6;" + notify + "Android100041;OR1;"},
        {"Android100017", "CB", "OR1;100001;Lưu Bị;6;" + notify + "Android100017;6;6;60 Kim Cương;"},
        {"Android100323", "CB", "OR1;104318;"},
        {"Android100013", "CB", "OR1;600;34019;60 Kim Cương;" + notify + "Android100013;"},
        {"Android100007", "CB", "OR1;60 Kim Cương;6;1;"},
        {"Android100025", "CB", "OR1;6;"},
        {"Android100022", "CB", "OR1;6.00;60 Kim Cương;60 Kim Cương;EX;" + notify + "Android100022;"},
        {"Android100056", "CB", "600;60 Kim Cương;60 Kim Cương;EX;"},
        {"Android100033", "CB", "OR1;600;60 Kim Cương;"},
        {"Android100016", "CB", "OR1;600;60 Kim Cương;60 Kim Cương;" + notify + "Android100016;"},
        {"Android100005", "CB", "6;60 Kim Cương;"},
        {"Android100149", "CB", "OR1;6;6;60 Kim Cương;60 Kim Cương;"},
        {"Android100092", "EX", "OR1;60 Kim Cương;Lưu Bị;6;600;"},
        {"Android100003", "CB", "OR1;6;60 Kim Cương;Lưu Bị;60 Kim Cương;6;"},
        {"Android100043", "CB", "EX"},
        {"Android100049", "CB", "OR1;6;60 Kim Cương;6;"},
        {"Android100040", "CB", "OR1;6;60 Kim Cương;60 Kim Cương;6;"},
        {"Other300001", "", ""},
    };
    const Json record = order(6, 6);
    for (const Case& c : cases) {
        auto handed = kqChannelUtil::payOrderFor(c.channel, &record);
        // The assertion ends the test here, because the next lines dereference the optional.
        ASSERT_TRUE(handed) << c.channel;
        EXPECT_EQ(handed->first, c.first) << c.channel;
        EXPECT_EQ(handed->second, c.text) << c.channel;
    }
}

// The notify address ends in Android100324 for all eight channels, whichever of them asked, unlike
// the other forms, which append their own id. The price 25.5 is sent in hundredths as 2550.
TEST_F(ChannelOrderTest, EveryAggregatorOrderCarriesOneNotifyAddress) {
    const Json record = order(9999, 25.5);
    for (const char* channel : {"Android100324", "Android100325", "Android100012", "Android100326", "Android100002",
                                "Android100009", "Android100032", "Android100138"}) {
        auto handed = kqChannelUtil::payOrderFor(channel, &record);
        ASSERT_TRUE(handed) << channel;
        EXPECT_EQ(handed->first, "CB");
        EXPECT_EQ(handed->second, "2550;Thẻ tháng;https://pay.test/notify/Android100324;") << channel;
    }
}

TEST_F(ChannelOrderTest, NoOrderIsHandedWithoutARecordOrAChannel) {
    const Json record = order(6, 6);
    // Without an order form the record makes no difference: the Official channel, an id without a
    // kind and the empty id are refused although the record is complete.
    EXPECT_FALSE(kqChannelUtil::payOrderFor("Android100322", &record));
    EXPECT_FALSE(kqChannelUtil::payOrderFor("Android100001", &record));
    EXPECT_FALSE(kqChannelUtil::payOrderFor("", &record));
    EXPECT_FALSE(kqChannelUtil::payOrderFor("Android100041", nullptr));
    // An object without fields is treated like a null record, so no order with blank values is
    // built from it.
    const Json empty = Json::object();
    EXPECT_FALSE(kqChannelUtil::payOrderFor("Android100041", &empty));
    // A goods id without a product code on the channels that need one.
    const Json odd = order(7, 6);
    EXPECT_FALSE(kqChannelUtil::payOrderFor("Android100323", &odd));
    // The text of Android100041 holds no product code, so goods 7 do not stop its order even
    // though they stop the one above.
    EXPECT_TRUE(kqChannelUtil::payOrderFor("Android100041", &odd));
}

// The publisher's order form, in its own order with the values unencoded, and its signature:
// the MD5 of the values in ascending order of their names (account, amount, appid, area,
// areaname, ext1, orderid, platform, productdesc, time, totalfee) and the secret, worked out
// apart from the client (md5 of the text written out below).
TEST_F(ChannelOrderTest, ThePublisherOrderIsTheSignedFormOfTheOrder) {
    // This base address ends with a slash and the expected address has a single slash before sdk.
    // A later test sets the base without one and gets the same path, so both spellings work.
    kqGameCore::Instance().setConfigValue(kqChannelUtil::kPublisherPayServiceKey, "https://pay.publisher.test/");
    login->usePublisherApp("a1b2c3d4e5f6", "0123456789abcd");
    // The account field of the form is the numeric account id, here 5, and not the name "an".
    login->markLoggedIn(5, "an", "T");
    struct Case {
        const char* what;
        Json record;
        double serverTime;
        bool areaList;
        std::string form;
    };
    // With callBack false the key is left out of the record altogether. ExtraStr is empty, so ext1
    // has nothing to fall back on and goes out as an empty value.
    auto record = [](int goodsId, double price, bool callBack) {
        Json r = {{"OrderId", "OR1"}, {"GoodsId", goodsId}, {"Price", price}, {"ExtraStr", ""}};
        if (callBack) r["CallBackStr"] = "CB";
        return r;
    };
    // The rows change one thing at a time, and the signature changes with each of them. The area
    // is 120007 with the area list and 1 without it, and totalfee and amount both carry the price,
    // 25.5 keeping its fraction. The areaname stays "Server test" throughout and does not follow
    // the name in the area list.
    const Case cases[] = {
        // signed text: 5 6 a1b2c3d4e5f6 120007 "Server test" CB OR1 4 "60 Kim Cương" 1767224800.5 6, secret
        {"the area and server of the area list, a time with a fraction", record(6, 6, true), 1767250000.5, true,
         "areaname=Server test&productdesc=60 Kim Cương&platform=4&totalfee=6&orderid=OR1&area=120007&amount=6"
         "&account=5&appid=a1b2c3d4e5f6&ext1=CB&time=1767224800.5&sign=64e0e184192f05c55cfc213851828201"},
        {"no area list: area 1", record(6, 6, true), 1767250000.5, false,
         "areaname=Server test&productdesc=60 Kim Cương&platform=4&totalfee=6&orderid=OR1&area=1&amount=6"
         "&account=5&appid=a1b2c3d4e5f6&ext1=CB&time=1767224800.5&sign=76ac03523335d813cb450f8ed3dcb177"},
        {"goods outside the shop, a price with a fraction", record(648, 25.5, true), 1767250000.5, true,
         "areaname=Server test&productdesc=Kim Cương&platform=4&totalfee=25.5&orderid=OR1&area=120007&amount=25.5"
         "&account=5&appid=a1b2c3d4e5f6&ext1=CB&time=1767224800.5&sign=0c904125277966f822652587db923dbb"},
        {"no CallBackStr: an empty ext1 keeps its place", record(6, 6, false), 1767250000, true,
         "areaname=Server test&productdesc=60 Kim Cương&platform=4&totalfee=6&orderid=OR1&area=120007&amount=6"
         "&account=5&appid=a1b2c3d4e5f6&ext1=&time=1767224800&sign=915bad8efba5327cee9b3a94605cb17a"},
    };
    // A copy is taken because reqAreaList, called for the row without a list, drops the one held
    // by the login; later rows put it back from here.
    const Json areas = *login->areaInfo();
    for (const Case& c : cases) {
        if (c.areaList) login->setAreaInfo(areas);
        else login->reqAreaList();
        // The server is chosen again after the list has been changed, so that each row builds its
        // order for server 7.
        login->selectServer(7);
        // The form's time comes from this clock less 25200 seconds, which is seven hours:
        // 1767250000.5 becomes 1767224800.5. A fraction is kept, and a whole number is written
        // without a decimal point, as in 1767224800.
        g_Self->kSeasonHandler->setServerTime(c.serverTime);
        auto handed = kqChannelUtil::payOrderFor("Android100000", &c.record);
        ASSERT_TRUE(handed) << c.what;
        EXPECT_EQ(handed->first, "https://pay.publisher.test/sdk/pay/order.aspx") << c.what;
        EXPECT_EQ(handed->second, c.form) << c.what;
    }
}

TEST_F(ChannelOrderTest, NoPublisherOrderWithoutASecretOrToAPlainAddressElsewhere) {
    login->usePublisherApp("a1b2c3d4e5f6", "0123456789abcd");
    // onPayOrderInfoReqByChanelType asks the platform for the channel, while payOrderFor is given
    // it, so the channel has to be set here.
    platform->channel = "Android100000";
    const Json record = order(6, 6);
    // The address is plain http on another host. The order is refused with a log line and does not
    // reach the SDK.
    kqGameCore::Instance().setConfigValue(kqChannelUtil::kPublisherPayServiceKey, "http://pay.publisher.test");
    kqChannelUtil::onPayOrderInfoReqByChanelType(&record);
    EXPECT_TRUE(h.logged("neither https nor this machine"));
    // Plain http is accepted for this machine, so the only thing left to stop the second order is
    // the empty secret set on the next line.
    kqGameCore::Instance().setConfigValue(kqChannelUtil::kPublisherPayServiceKey, "http://127.0.0.1:8001");
    login->usePublisherApp("a1b2c3d4e5f6", "");
    kqChannelUtil::onPayOrderInfoReqByChanelType(&record);
    EXPECT_TRUE(h.logged("no signing secret is set"));
    // Checked after both refusals: a refused order is logged and nothing is handed to the
    // platform.
    EXPECT_TRUE(platform->calls.empty());

    // Only the secret changes between the refused call above and this one, so the order going
    // through shows that the local address itself was acceptable.
    login->usePublisherApp("a1b2c3d4e5f6", "0123456789abcd");
    kqChannelUtil::onPayOrderInfoReqByChanelType(&record);
    ASSERT_EQ(platform->calls.size(), 1u);
    EXPECT_EQ(platform->calls[0].args[0], "http://127.0.0.1:8001/sdk/pay/order.aspx");
    EXPECT_TRUE(platform->calls[0].args[1].starts_with("areaname=Server test&")) << platform->calls[0].args[1];
    EXPECT_FALSE(h.logged("0123456789abcd")) << "the secret is never logged";
}

TEST_F(ChannelOrderTest, ThePaymentGoesToTheBuildsChannelSdk) {
    platform->channel = "Android100025";
    const Json record = order(6, 6);
    kqChannelUtil::onPayOrderInfoReqByChanelType(&record);
    // A null record ends without a call to the platform, which is why exactly one call is counted
    // for the two requests.
    kqChannelUtil::onPayOrderInfoReqByChanelType(nullptr);
    ASSERT_EQ(platform->calls.size(), 1u);
    EXPECT_EQ(platform->calls[0], (kqStandInPlatform::Call{"payOrderInfoSend", {"CB", "OR1;6;"}}));
}

TEST_F(ChannelOrderTest, TheCombinedAreaServerIdPadsTheServerToFourDigits) {
    EXPECT_EQ(kqChannelUtil::combinedAreaServerId(), "120007");
    login->reqAreaList();
    // Without an area list the result is a plain 0, neither padded nor holding server 7. The
    // publisher's form sends area 1 in the same situation.
    EXPECT_EQ(kqChannelUtil::combinedAreaServerId(), "0");
}

// Android100092 is also the channel whose SDK receives ExtraStr as the first part of the order.
// Other channels, such as Android100025 here, get an empty text.
TEST_F(ChannelOrderTest, TheOrderExtraIsTheSecondIdOnOneChannel) {
    platform->user = kqStandInPlatform::User{"id", "qq;open", "tok"};
    platform->channel = "Android100092";
    EXPECT_EQ(kqChannelUtil::getCreateOrderExtData(), "qq;open");
    platform->channel = "Android100025";
    EXPECT_EQ(kqChannelUtil::getCreateOrderExtData(), "");
}

}  // namespace
