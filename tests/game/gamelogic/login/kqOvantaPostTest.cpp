// The signed form posts of the publisher's services: the fields of each operation in the order
// of its body and of its signed text, the form encoding, the signature, and which addresses a
// post may go to.
#include "game/gamelogic/login/kqOvantaPost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/login/kqChannelPostUtil.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "native/kqGlobalUtil.hpp"

namespace {

using kqOvantaPost::Form;

// A fixed time, passed to every builder, makes the signature repeatable.
constexpr long long kTime = 1700000000;
constexpr const char* kAppId = "a1b2c3d4e5f6";
// The secret is appended to the signed text before hashing. In the bodies it shows up through the
// sign field alone, not as a field of its own.
constexpr const char* kSecret = "0123456789abcd";

// A login state as init leaves it on a device that reports nothing: "HTC", "Android", "1.1",
// device id "55555100000", source "100000", version "1.0".
kqLogin publisherLogin() {
    // A separate login state, handed to the builders as an argument, so the tests of single
    // operations do not touch g_Login.
    kqLogin login;
    login.usePublisherApp(kAppId, kSecret);
    login.setTokenOvanta("tok");
    return login;
}

// Hashes with the program's own helper: the tests pin down which text is signed, not how a digest
// is computed.
std::string lowerMd5(const std::string& text) { return kqGlobalUtil::getMd5(text, true); }

TEST(kqOvantaPostTest, ALogonSignsItsValuesInByteOrderOfTheNamesAndEncodesOnlyTheBody) {
    const kqLogin login = publisherLogin();
    // The password is made of bytes that mean something in a form. It is signed raw as a&b=+% but
    // must stand in the body as pwd=a%26b%3D%2B%25; signing the encoded text would give a
    // different sign.
    const Form form = kqOvantaPost::logon(login, "01234567890", "a&b=+%", "2", kTime);
    // device before deviceUUID, os before osvers; source after pwd, unlike the body.
    const std::string signedText =
        std::string(kAppId) + "1.0" + "HTC" + "55555100000" + "Logon" + "2" + "Android" + "1.1" + "01234567890" +
        "a&b=+%" + "100000" + "1700000000";
    EXPECT_EQ(kqOvantaPost::signedText(form), signedText);
    // The sign comes last in the body and hashes the signed text with the secret directly behind
    // it, without a separator.
    EXPECT_EQ(kqOvantaPost::signedBody(form, kSecret),
              "appid=a1b2c3d4e5f6&appvers=1.0&device=HTC&deviceUUID=55555100000&fun=Logon&mode=2&os=Android"
              "&osvers=1.1&source=100000&passport=01234567890&pwd=a%26b%3D%2B%25&time=1700000000&sign=" +
                  lowerMd5(signedText + kSecret));
}

TEST(kqOvantaPostTest, ANewGuestSendsAnEmptyPassportThatKeepsItsPlaceInTheSignedText) {
    const kqLogin login = publisherLogin();
    const Form form = kqOvantaPost::touristRegist(login, "", kTime);
    const std::string body = kqOvantaPost::signedBody(form, kSecret);
    // An empty value is sent as "passport=" and not left out, so the service sees the field.
    EXPECT_NE(body.find("&source=100000&passport=&time=1700000000&"), std::string::npos) << body;
    // From the osvers value straight to the source value.
    EXPECT_EQ(kqOvantaPost::signedText(form),
              std::string(kAppId) + "1.0HTC55555100000TouristRegistAndroid1.1" + "100000" + "1700000000");
    // A login with an empty password: from the passport value straight to the source value.
    const Form logon = kqOvantaPost::logon(login, "nguoichoi", "", "1", kTime);
    // In the signed text an empty value adds nothing, not even a separator: "nguoichoi" runs
    // straight into the source value 100000.
    EXPECT_NE(kqOvantaPost::signedText(logon).find("nguoichoi100000"), std::string::npos);
    EXPECT_NE(kqOvantaPost::signedBody(logon, kSecret).find("&pwd=&"), std::string::npos);
}

// Each operation's fields: the order of its body and the order its values are signed in.
TEST(kqOvantaPostTest, EveryOperationListsItsFieldsInItsBodyOrderAndSignsThemInNameOrder) {
    const kqLogin login = publisherLogin();
    struct Case {
        Form form;
        std::vector<std::string> body;
        std::vector<std::string> signedOrder;
    };
    // The two orders agree for getInfo and mobileCode alone. Four operations put source before
    // passport in the body, emailCode puts fun before email, and resetPwd has mode behind device
    // and then bind, pwd, code. A new field needs its place in the body list, while its signed
    // place follows from its name.
    const Case cases[] = {
        {kqOvantaPost::logon(login, "p", "w", "1", kTime),
         {"appid", "appvers", "device", "deviceUUID", "fun", "mode", "os", "osvers", "source", "passport", "pwd", "time"},
         {"appid", "appvers", "device", "deviceUUID", "fun", "mode", "os", "osvers", "passport", "pwd", "source", "time"}},
        {kqOvantaPost::touristRegist(login, "g", kTime),
         {"appid", "appvers", "device", "deviceUUID", "fun", "os", "osvers", "source", "passport", "time"},
         {"appid", "appvers", "device", "deviceUUID", "fun", "os", "osvers", "passport", "source", "time"}},
        {kqOvantaPost::getInfo(login, kTime),
         {"appid", "appvers", "device", "deviceUUID", "fun", "os", "osvers", "time", "token"},
         {"appid", "appvers", "device", "deviceUUID", "fun", "os", "osvers", "time", "token"}},
        {kqOvantaPost::touristToUser(login, "p", "w", "c", "2", kTime),
         {"appid", "appvers", "code", "device", "deviceUUID", "fun", "mode", "os", "osvers", "source", "passport", "pwd",
          "time", "token", "type"},
         {"appid", "appvers", "code", "device", "deviceUUID", "fun", "mode", "os", "osvers", "passport", "pwd", "source",
          "time", "token", "type"}},
        {kqOvantaPost::mobileCode(login, "m", kTime),
         {"appid", "appvers", "device", "deviceUUID", "fun", "mobile", "os", "osvers", "time"},
         {"appid", "appvers", "device", "deviceUUID", "fun", "mobile", "os", "osvers", "time"}},
        {kqOvantaPost::emailCode(login, "e", kTime),
         {"appid", "appvers", "device", "deviceUUID", "fun", "email", "os", "osvers", "time"},
         {"appid", "appvers", "device", "deviceUUID", "email", "fun", "os", "osvers", "time"}},
        {kqOvantaPost::resetPwd(login, "b", "w", "c", "2", kTime),
         {"appid", "appvers", "device", "mode", "deviceUUID", "fun", "bind", "pwd", "code", "os", "osvers", "time"},
         {"appid", "appvers", "bind", "code", "device", "deviceUUID", "fun", "mode", "os", "osvers", "pwd", "time"}},
        {kqOvantaPost::regist(login, "p", "w", "c", "1", kTime),
         {"appid", "appvers", "code", "device", "deviceUUID", "fun", "mode", "os", "osvers", "source", "passport", "pwd",
          "time"},
         {"appid", "appvers", "code", "device", "deviceUUID", "fun", "mode", "os", "osvers", "passport", "pwd", "source",
          "time"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // Works on a copy, because the original values are needed below to find the operation's
        // name.
        Form named = c.form;
        for (auto& f : named) {
            names.push_back(f.name);
            // With each value replaced by its field's name and a bar, the signed text spells out
            // its own order, as in "device|deviceUUID|fun|". The bar keeps neighbouring names from
            // running together.
            f.value = f.name + "|";
        }
        std::string fun;
        // Looks in the untouched form, since the copy now holds "fun|" there; the result labels a
        // failure.
        for (const auto& f : c.form)
            if (f.name == "fun") fun = f.value;
        EXPECT_EQ(names, c.body) << fun;
        std::string expected;
        for (const auto& n : c.signedOrder) expected += n + "|";
        EXPECT_EQ(kqOvantaPost::signedText(named), expected) << fun;
    }
}

TEST(kqOvantaPostTest, FormEncodingKeepsOnlyTheUnreservedBytes) {
    EXPECT_EQ(kqOvantaPost::formEncode("aZ09-_.~"), "aZ09-_.~");
    // A space becomes %20 and not a plus sign, and a real plus becomes %2B, so the two cannot be
    // confused.
    EXPECT_EQ(kqOvantaPost::formEncode("a b&c=d+e%f/g"), "a%20b%26c%3Dd%2Be%25f%2Fg");
    // Encoding goes byte by byte over the UTF-8 text: Đ is the two bytes C4 90, ạ the three bytes
    // E1 BA A1, and t stays as it is.
    EXPECT_EQ(kqOvantaPost::formEncode("Đạt"), "%C4%90%E1%BA%A1t");
    EXPECT_EQ(kqOvantaPost::formEncode(""), "");
}

TEST(kqOvantaPostTest, PostsGoOverHttpsOrToThisMachineOnly) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://account.example.com", true},
        {"https://account.example.com:8443/base", true},
        {"http://127.0.0.1:8001", true},
        {"http://127.5.6.7", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000", true},
        {"http://account.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://127.0.0.1@example.com", false},
        {"http://10.0.0.1", false},
        {"ftp://127.0.0.1", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(kqOvantaPost::isAcceptableAddress(c.url), c.ok) << c.url;
}

TEST(kqOvantaPostTest, AnAccountNameIsAPhoneNumberWhenItIsElevenDigitsOrUnderscores) {
    struct Case {
        const char* name;
        const char* mode;
    };
    // Mode 2 needs both the length and the characters: ten or twelve digits give 1, and so do
    // eleven letters or a hyphen in the eleventh place, while an underscore there still gives 2.
    const Case cases[] = {
        {"0123456789", "1"},   {"01234567890", "2"}, {"0123456789_", "2"},
        {"0123456789-", "1"},  {"012345678901", "1"}, {"abcdefghijk", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(kqOvantaPost::accountMode(c.name), c.mode) << c.name;
}

TEST(kqOvantaPostTest, AReportSignsItsRawValuesAndEncodesThemInTheBody) {
    kqLogin login = publisherLogin();
    kqLogin* before = g_Login;
    // buildReportForm takes no login and reads the global one, so the test puts its own there for
    // the call.
    g_Login = &login;
    const std::string form = kqChannelPostUtil::buildReportForm("3", "120007", kTime);
    // Restored straight after the call, because login is a local and the global pointer must not
    // outlive it.
    g_Login = before;
    const std::string signedText =
        std::string(kAppId) + "120007" + "HTC" + "55555100000" + "3" + "300001" + "PostData" + "Android" + "1.1" +
        "1700000000";
    // For a report the body already lists its fields in the order they are signed in, unlike the
    // logon above.
    EXPECT_EQ(form,
              "appid=a1b2c3d4e5f6&area=120007&device=HTC&deviceUUID=55555100000&dtype=3&from=300001&fun=PostData"
              "&os=Android&osvers=1.1&time=1700000000&sign=" +
                  lowerMd5(signedText + kSecret));
}

}  // namespace
