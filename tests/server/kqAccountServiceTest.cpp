// The stand-in publisher account service: signatures, accounts, guests, codes and tokens, and
// the login server taking a publisher token only for the device it was issued to.
#include "server/kqAccountService.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqLoginService.hpp"

namespace {

using kqserver::AccountService;
using kqserver::Json;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kSecret = "0123456789abcd";
constexpr const char* kDevice = "thiet-bi-1";

// Percent-encodes a form value: letters, digits and - _ . ~ pass through, and any other byte
// becomes % and two hex digits. For '&', which is 0x26, the high half gives 2 and the low half 6,
// hence "%26". The loop variable is unsigned so that bytes of UTF-8 text above 0x7F give a valid
// table index and a valid argument to isalnum.
std::string encode(const std::string& v) {
    static const char* hexd = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : v) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hexd[c >> 4];
            out += hexd[c & 15];
        }
    }
    return out;
}

// Holds one service with the two things it reaches outside itself replaced: log lines go to `log`,
// and time is read from `now`, which stands still until a test moves it. `service` is declared
// last because its callbacks use the other two, which therefore exist before it and are destroyed
// after it.
class AccountServiceTest : public ::testing::Test {
protected:
    AccountServiceTest() : service(kSecret, [this](const std::string& line) { log.push_back(line); }) {
        service.useClock([this] { return now; });
    }
    // Posts the operation with the device's fields, signed with `secret`.
    Json post(const std::string& fun, Fields own, const std::string& secret = kSecret,
              const std::string& device = kDevice) {
        // The signature is computed over the plain values while the body carries them encoded, so
        // the service has to decode before it compares. `fun` is sent as a field and also ends the
        // path, and the two must agree.
        Fields f = {{"appid", "a1b2c3d4e5f6"}, {"appvers", "1.0"}, {"device", "HTC"}, {"deviceUUID", device},
                    {"fun", fun},             {"os", "Android"},  {"osvers", "1.1"},  {"time", "1700000000"}};
        f.insert(f.end(), own.begin(), own.end());
        std::string body;
        for (const auto& [n, v] : f) body += n + "=" + encode(v) + "&";
        body += "sign=" + AccountService::signatureOf(f, secret);
        return Json::parse(service.answer(std::string(AccountService::kPathPrefix) + fun, body));
    }
    // Asks for a code and reads it from the service, as no message is really delivered. A second
    // request for the same destination within kCodeResendWait fails the check here. EXPECT is used
    // since ASSERT cannot stand in a function that returns a value; after a failure the code may
    // be empty.
    std::string codeFor(const std::string& destination, const char* fun = "MobileCode",
                        const char* field = "mobile") {
        EXPECT_EQ(post(fun, {{field, destination}})["state"], 0);
        return service.lastCode(destination).value_or("");
    }
    Json regist(const std::string& passport, const std::string& pwd, const std::string& code) {
        return post("Regist", {{"code", code}, {"mode", "2"}, {"source", "100000"}, {"passport", passport}, {"pwd", pwd}});
    }
    Json logon(const std::string& passport, const std::string& pwd, const std::string& device = kDevice) {
        return post("Logon", {{"mode", "2"}, {"source", "100000"}, {"passport", passport}, {"pwd", pwd}}, kSecret,
                    device);
    }
    // Meant for an answer whose state is 0, since it takes data.token to be a string.
    static std::string tokenOf(const Json& a) { return a["data"]["token"].get<std::string>(); }

    std::vector<std::string> log;
    std::chrono::steady_clock::time_point now{};
    AccountService service;
};

TEST_F(AccountServiceTest, APostWithABadSignatureIsRefusedInVietnameseBeforeAnythingIsDone) {
    const Json a = post("MobileCode", {{"mobile", "01234567890"}}, "another-secret");
    EXPECT_EQ(a["state"], AccountService::kBadSign);
    EXPECT_EQ(a["message"], "Chữ ký của yêu cầu không hợp lệ");
    // The refusal must come before the operation itself: no code was stored for the number, and no
    // line was logged.
    EXPECT_FALSE(service.lastCode("01234567890"));
    EXPECT_TRUE(log.empty());
    // A service without a secret takes nothing.
    AccountService open("");
    EXPECT_EQ(Json::parse(open.answer("/OAuth1/User/GetInfo", "fun=GetInfo&sign="))["state"], AccountService::kBadSign);
    // The operation of the path and of the field are one.
    EXPECT_EQ(Json::parse(service.answer("/OAuth1/User/Logon", [&] {
                  Fields f = {{"fun", "GetInfo"}};
                  return "fun=GetInfo&sign=" + AccountService::signatureOf(f, kSecret);
              }()))["state"],
              AccountService::kBadRequest);
}

TEST_F(AccountServiceTest, ARegisteredAccountLogsInWithItsPasswordOnlyAndTheCodeIsForOneUse) {
    const std::string code = codeFor("01234567890");
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(log.back(), "kq-account: verification code for 01234567890: " + code);
    // The wrong code is chosen to differ from the real one, even if that happens to be 000000.
    // This one miss does not spend the code, as the next line still registers with it. The
    // password is made of characters with a meaning in a form body, so it only works if encoding
    // and decoding agree; it travels as "a%26b%3D%2B%25".
    EXPECT_EQ(regist("01234567890", "a&b=+%", "000000" == code ? "111111" : "000000")["state"], AccountService::kBadCode);
    EXPECT_EQ(regist("01234567890", "a&b=+%", code)["state"], 0);
    // The code is spent; the name is taken.
    EXPECT_EQ(regist("01234567890", "x", code)["state"], AccountService::kTaken);
    EXPECT_EQ(logon("01234567890", "a&b=")["state"], AccountService::kWrongAccount);
    const Json ok = logon("01234567890", "a&b=+%");
    ASSERT_EQ(ok["state"], 0);
    EXPECT_EQ(tokenOf(ok).size(), 32u);
    EXPECT_EQ(logon("nobody", "a&b=+%")["message"], "Sai tài khoản hoặc mật khẩu");
    // Both passwords tried above begin with "a&b", so one search shows that neither reached the
    // log.
    for (const auto& line : log) EXPECT_EQ(line.find("a&b"), std::string::npos);
}

// Checks both sides of the limit: a code one second past its lifetime is refused, and one with a
// second left is taken. The second code can be asked for at once because the clock has already
// moved far past the wait between codes.
TEST_F(AccountServiceTest, ACodeIsValidForTenMinutes) {
    const std::string code = codeFor("an@b.vn", "EmailCode", "email");
    now += AccountService::kCodeLifetime + std::chrono::seconds(1);
    EXPECT_EQ(regist("an@b.vn", "pw", code)["state"], AccountService::kBadCode);
    const std::string again = codeFor("an@b.vn", "EmailCode", "email");
    now += AccountService::kCodeLifetime - std::chrono::seconds(1);
    EXPECT_EQ(regist("an@b.vn", "pw", again)["state"], 0);
}

// A code cannot be found by trying codes: its fifth wrong try spends it, the right one
// included after that, and the next code comes a minute after the last at the earliest.
TEST_F(AccountServiceTest, ACodeIsSpentByItsFifthWrongTryAndANewOneWaitsAMinute) {
    const std::string code = codeFor("01234567890");
    const std::string wrong = code == "000000" ? "111111" : "000000";
    const std::string spent = "Mã xác nhận đã hết hiệu lực vì nhập sai 5 lần, vui lòng lấy mã mới";
    struct Try {
        std::string code, message;
    };
    // The first four misses get the ordinary message and the fifth the one saying the code is
    // spent; the sixth try has the right code and gets that same message. The state is kBadCode
    // throughout, so only the message tells the two situations apart.
    const Try tries[] = {{wrong, "Mã xác nhận không đúng hoặc đã hết hạn"},
                         {wrong, "Mã xác nhận không đúng hoặc đã hết hạn"},
                         {wrong, "Mã xác nhận không đúng hoặc đã hết hạn"},
                         {wrong, "Mã xác nhận không đúng hoặc đã hết hạn"},
                         {wrong, spent},
                         {code, spent}};
    for (size_t i = 0; i < std::size(tries); ++i) {
        const Json refused = regist("01234567890", "mk", tries[i].code);
        EXPECT_EQ(refused["state"], AccountService::kBadCode) << "try " << i + 1;
        EXPECT_EQ(refused["message"], tries[i].message) << "try " << i + 1;
    }
    EXPECT_EQ(logon("01234567890", "mk")["state"], AccountService::kWrongAccount) << "no account was made";

    // The clock has not moved since the code was issued, so the wait is counted from the issue and
    // not from the last wrong try. One second before its end a new code is refused; exactly at its
    // end it is given.
    now += AccountService::kCodeResendWait - std::chrono::seconds(1);
    const Json early = post("MobileCode", {{"mobile", "01234567890"}});
    EXPECT_EQ(early["state"], AccountService::kTooSoon);
    EXPECT_EQ(early["message"], "Mã xác nhận vừa được gửi, vui lòng đợi một phút rồi lấy mã mới");
    // The wait belongs to the destination, not to the device, which is the same in both posts.
    EXPECT_EQ(post("EmailCode", {{"email", "an@b.vn"}})["state"], 0) << "another address waits for nothing";
    now += std::chrono::seconds(1);
    // The new code starts with no wrong tries against it, so the number is not shut out for good.
    const std::string next = codeFor("01234567890");
    EXPECT_EQ(regist("01234567890", "mk", next)["state"], 0);
}

TEST_F(AccountServiceTest, OneGuestPerDeviceWhoseTokenNamesItAndBindsIt) {
    const Json made = post("TouristRegist", {{"source", "100000"}, {"passport", ""}});
    ASSERT_EQ(made["state"], 0);
    // An empty passport asks for the device's own guest: the first post makes it, the second finds
    // it again and issues another token. Both tokens name the same guest and the account count
    // stays 1. The earlier token is not ended by the later one, as it is still used below.
    const Json again = post("TouristRegist", {{"source", "100000"}, {"passport", ""}});
    const Json info = post("GetInfo", {{"token", tokenOf(made)}});
    ASSERT_EQ(info["state"], 0);
    const std::string guest = info["data"]["passport"];
    EXPECT_EQ(post("GetInfo", {{"token", tokenOf(again)}})["data"]["passport"], guest);
    EXPECT_EQ(service.accountCount(), 1u);
    // The guest logs in by name on its own device only.
    EXPECT_EQ(post("TouristRegist", {{"source", "100000"}, {"passport", guest}})["state"], 0);
    EXPECT_EQ(post("TouristRegist", {{"source", "100000"}, {"passport", guest}}, kSecret, "khac")["state"],
              AccountService::kWrongAccount);
    // A token is good on the device it was issued for.
    EXPECT_TRUE(service.tokenOwner(kDevice, tokenOf(made)));
    EXPECT_FALSE(service.tokenOwner("khac", tokenOf(made)));
    EXPECT_EQ(post("GetInfo", {{"token", tokenOf(made)}}, kSecret, "khac")["state"], AccountService::kBadToken);

    // Binding needs both proofs: the code sent to the new name, and a token of the guest that is
    // to take that name.
    const std::string code = codeFor("01234567890");
    const Json bound = post("TouristToUser", {{"code", code}, {"mode", "2"}, {"source", "100000"},
                                              {"passport", "01234567890"}, {"pwd", "mk"}, {"token", tokenOf(made)},
                                              {"type", "1"}});
    ASSERT_EQ(bound["state"], 0) << bound;
    // The same account: the game account its id reached stays its own.
    EXPECT_EQ(service.tokenOwner(kDevice, tokenOf(bound)), service.tokenOwner(kDevice, tokenOf(made)));
    EXPECT_EQ(logon("01234567890", "mk")["state"], 0);
    // The guest's name was replaced, not joined by a second one: it no longer logs in, even on its
    // own device.
    EXPECT_EQ(post("TouristRegist", {{"source", "100000"}, {"passport", guest}})["state"], AccountService::kWrongAccount);
}

TEST_F(AccountServiceTest, AResetSetsTheNewPasswordAgainstTheCodeAndEndsTheOldTokens) {
    ASSERT_EQ(regist("01234567890", "cu", codeFor("01234567890"))["state"], 0);
    const std::string oldToken = tokenOf(logon("01234567890", "cu"));
    auto reset = [&](const std::string& code, const std::string& pwd) {
        return post("ResetPwd", {{"mode", "2"}, {"bind", "01234567890"}, {"pwd", pwd}, {"code", code}});
    };
    // Empty fields are turned down as a bad request before the code is looked at. The next try has
    // both fields but a code that is not valid, since registering has used up the only one issued.
    EXPECT_EQ(reset("", "")["state"], AccountService::kBadRequest);
    EXPECT_EQ(reset("123", "moi")["state"], AccountService::kBadCode);
    // The code used for registering was issued at this same moment of the test clock, so without
    // this step the next request would be refused as too soon.
    now += AccountService::kCodeResendWait;
    const Json done = reset(codeFor("01234567890"), "moi");
    ASSERT_EQ(done["state"], 0);
    EXPECT_FALSE(tokenOf(done).empty());
    // Whoever was logged in with the old password has to log in again, while the answer to the
    // reset carries a token that can be used directly.
    EXPECT_FALSE(service.tokenOwner(kDevice, oldToken));
    EXPECT_EQ(logon("01234567890", "cu")["state"], AccountService::kWrongAccount);
    EXPECT_EQ(logon("01234567890", "moi")["state"], 0);
}

// The values here are plain letters and digits, so the body needs no encoding.
TEST_F(AccountServiceTest, ReportsAreSignedLikeThePostsAndKept) {
    Fields f = {{"appid", "a1"}, {"area", "120007"}, {"fun", "PostData"}, {"time", "1"}};
    std::string body;
    for (const auto& [n, v] : f) body += n + "=" + v + "&";
    // Reports share /index.php with the game's own requests, so it is the body that decides who
    // answers: report fields mean this service, a `data` parameter does not. The signature plays
    // no part in that choice, as "sign=x" is still accepted here and is refused only by answer().
    EXPECT_TRUE(AccountService::handles("POST", "/index.php", body + "sign=x"));
    EXPECT_FALSE(AccountService::handles("POST", "/index.php", "data=%7B%7D"));
    EXPECT_FALSE(AccountService::handles("GET", "/OAuth1/User/Logon", ""));
    EXPECT_EQ(Json::parse(service.answer("/index.php", body + "sign=x"))["state"], AccountService::kBadSign);
    EXPECT_EQ(Json::parse(service.answer("/index.php", body + "sign=" + AccountService::signatureOf(f, kSecret)))["state"],
              0);
    // Two reports were posted, and only the one with the right signature was kept.
    ASSERT_EQ(service.reports().size(), 1u);
    EXPECT_EQ(service.reports()[0]["area"], "120007");
}

TEST_F(AccountServiceTest, TheLoginServerTakesAPublisherTokenOnlyForItsDevice) {
    kqserver::LoginService logins;
    // The login server keeps no publisher tokens itself; for each login it asks this callback who
    // owns the token on the given device. `logins` is local to the test and so is destroyed before
    // the service the callback reaches.
    logins.usePublisherTokens([this](const std::string& d, const std::string& t) { return service.tokenOwner(d, t); });
    const std::string token = tokenOf(post("TouristRegist", {{"source", "100000"}, {"passport", ""}}));
    auto login = [&](const std::string& text) {
        Json m = Json::object();
        m["TokenType"] = kqserver::LoginService::kTokenTypePublisher;
        m["Token"] = text;
        return logins.answer(MSG_ID::LS_Login_Req, m, 7301);
    };
    // The token text is the device and the token joined by a semicolon. Logging in twice must lead
    // to one game account, as the account follows the token's owner.
    const Json ok = login(std::string(kDevice) + ";" + token);
    ASSERT_EQ(ok["Header"]["MsgID"], MSG_ID::LS_Login_Ack);
    const Json again = login(std::string(kDevice) + ";" + token);
    EXPECT_EQ(again["Msg"]["AccountId"], ok["Msg"]["AccountId"]);
    // Three ways to fail: the right token from another device, an unknown token from the right
    // device, and a token with no device before it. The answer is the same error for each, so it
    // does not tell which part was wrong.
    for (const std::string& bad : {std::string("khac;") + token, std::string(kDevice) + ";" + "0000", token}) {
        const Json refused = login(bad);
        EXPECT_EQ(refused["Header"]["MsgID"], MSG_ID::LS_ErrorCode_Ack) << bad;
        EXPECT_EQ(refused["Msg"]["RetCode"], EErrorCode_LS_TokenError) << bad;
    }
    // Nor does the game account take a password.
    Json m = Json::object();
    m["TokenType"] = kqserver::LoginService::kTokenTypeInHouse;
    m["Token"] = ok["Msg"]["Account"].get<std::string>() + ";";
    EXPECT_EQ(logins.answer(MSG_ID::LS_Login_Req, m, 7301)["Header"]["MsgID"], MSG_ID::LS_ErrorCode_Ack);
}

TEST_F(AccountServiceTest, WithAStoreTheDevicesGuestAndARegisteredAccountOutliveTheService) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory, and
    // removing it first clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("kq-account-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string file = (dir / "publisher-accounts.json").string();
    // The store is set before the first account is made, so both accounts below are written to it.
    service.useStore(file);
    const Json made = post("TouristRegist", {{"source", "100000"}, {"passport", ""}});
    ASSERT_EQ(made["state"], 0);
    const std::string name = post("GetInfo", {{"token", tokenOf(made)}})["data"]["passport"].get<std::string>();
    const std::string code = codeFor("01234567890");
    ASSERT_EQ(regist("01234567890", "mat-khau", code)["state"], 0);
    // The mask picks out the group and other bits, none of which may be set: the file is for its
    // owner alone.
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // Read while the first service still exists, so the accounts must be on disk as soon as they
    // are made and not only when the service ends.
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("mat-khau"), std::string::npos) << "only a salted digest is kept";

    // The next run's service: the same guest for the device, a new name for another.
    AccountService next(kSecret);
    next.useStore(file);
    // The two are the device's guest and the registered number.
    EXPECT_EQ(next.accountCount(), 2u);
    // Does the work of post() for a service passed in, since post() is tied to the fixture's own.
    auto postTo = [&](AccountService& to, const std::string& fun, Fields own, const std::string& device) {
        Fields f = {{"appid", "a1b2c3d4e5f6"}, {"deviceUUID", device}, {"fun", fun}, {"time", "1700000000"}};
        f.insert(f.end(), own.begin(), own.end());
        std::string body;
        for (const auto& [n, v] : f) body += n + "=" + encode(v) + "&";
        body += "sign=" + AccountService::signatureOf(f, kSecret);
        return Json::parse(to.answer(std::string(AccountService::kPathPrefix) + fun, body));
    };
    // A guest logs in by name only on its own device, so this also shows that the device was
    // stored with the account.
    EXPECT_EQ(postTo(next, "TouristRegist", {{"passport", name}}, kDevice)["state"], 0) << "the kept guest logs in";
    const Json other = postTo(next, "TouristRegist", {{"passport", ""}}, "thiet-bi-2");
    ASSERT_EQ(other["state"], 0);
    // A new service must not hand out a guest name that the store already holds.
    EXPECT_NE(postTo(next, "GetInfo", {{"token", tokenOf(other)}}, "thiet-bi-2")["data"]["passport"], name);
    // The password was never written down, so this login has to be checked against the digest read
    // from the file.
    EXPECT_EQ(postTo(next, "Logon", {{"mode", "2"}, {"passport", "01234567890"}, {"pwd", "mat-khau"}}, kDevice)["state"], 0);
    fs::remove_all(dir);
}

}  // namespace
