// The in-house account and registration windows on the desktop login screen: the typed
// login, quick play, the forgotten-password button and the registration checks.
#include "game/gamelogic/login/kqAccountWnd.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gamecore/kqConstants.hpp"
#include "game/gamelogic/login/kqRegisterWnd.hpp"
#include "game/gamelogic/net/kqErrorCodeText.hpp"
#include "protocol/EErrorCode.hpp"
#include "native/kqPlatformBridge.hpp"
#include "tests/game/gamelogic/login/LoginWndTestSupport.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

namespace {

using logintest::Json;

class kqAccountWndTest : public logintest::LoginSceneTest {
protected:
    kqAccountWndTest() {
        kqGameCore::Instance().setConfigValue(kqLogin::kDefaultPwdKey, "mac-dinh-1");
        platform = std::make_shared<kqStandInPlatform>();
        kqGlobalUtil::Instance().setPlatformBridge(platform);
        // The press counter is static and outlives the window, so without this reset the sharing
        // test would depend on the presses made by tests run before it in the same process.
        kqAccountWnd::forgetPwdPresses = kqAccountWnd::kForgetPwdStart;
    }
    ~kqAccountWndTest() override { kqGlobalUtil::Instance().setPlatformBridge(nullptr); }
    kqAccountWnd& account() { return *scene().wndAccount(); }
    kqLoginWnd& login() { return *scene().wndLogin(); }
    // The message part of request i, counted from 0 since the sent list was last cleared.
    Json sentMsg(size_t i) const { return transport->envelope(i)["Msg"]; }

    std::shared_ptr<kqStandInPlatform> platform;
};

TEST_F(kqAccountWndTest, TheDesktopLoginScreenOpensTheAccountWindowFilledFromTheLoginState) {
    ASSERT_TRUE(scene().wndAccount());
    EXPECT_TRUE(account().isShow());
    ASSERT_TRUE(account().editAccount() && account().editPwd());
    EXPECT_EQ(account().editAccount()->getText(), "");
    // The store was empty at start, and the default password was not set yet then.
    EXPECT_EQ(account().editPwd()->getText(), L().pwd());
    // The password box hides what it holds.
    account().editPwd()->setText("abc");
    EXPECT_NE(account().editPwd()->getDisplayedText(), "abc");
    EXPECT_EQ(account().editAccount()->getMaxLength(), 20);
    // What was typed never reads as the grey hint.
    for (engine::EditBox* box : {account().editAccount().get(), account().editPwd().get()})
        EXPECT_NE(box->getFontColor(), box->getPlaceholderFontColor());
    // It covers the login window's enter button and server box.
    ASSERT_TRUE(login().btnLogin() && login().serverRoot());
    // Covering means that the login window's own controls are hidden while the account window is
    // up, so they cannot be seen or pressed beneath it.
    EXPECT_FALSE(login().btnLogin()->isVisible());
    EXPECT_FALSE(login().serverRoot()->isVisible());
}

TEST_F(kqAccountWndTest, AChannelsAccountNeverFillsTheForm) {
    // The publisher's channel logged in last: its account is no name of this form.
    L().useAccount("ovanta:1", "ma-cua-kenh");
    // Hiding and showing again is what fills the form anew from the login state; setting the
    // account alone does not touch the boxes.
    account().hide();
    scene().showAccount();
    EXPECT_EQ(account().editAccount()->getText(), "");
    // The password is left out together with the name, although the login state holds one for the
    // channel's account.
    EXPECT_EQ(account().editPwd()->getText(), "");
    // A plain account does fill the form, which shows that the blanks above come from the kind of
    // account and not from a form that never fills.
    L().useAccount("zhaoyun", "mat-khau");
    account().hide();
    scene().showAccount();
    EXPECT_EQ(account().editAccount()->getText(), "zhaoyun");
}

TEST_F(kqAccountWndTest, ANameWithBlanksAndNoPasswordLogsInTrimmedWithTheDefaultPassword) {
    account().editAccount()->setText("  bob  ");
    account().editPwd()->setText("");
    // The token is the trimmed name, a semicolon and the password. An empty password box is
    // replaced by the default, giving bob;mac-dinh-1, and the login state keeps the same pair that
    // was sent.
    account().onLogin();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LS_Login_Req});
    EXPECT_EQ(sentMsg(0)["Token"], "bob;mac-dinh-1");
    EXPECT_EQ(sentMsg(0)["TokenType"], ETokenType::Android100322);
    EXPECT_EQ(L().account(), "bob");
    EXPECT_EQ(L().pwd(), "mac-dinh-1");
    // The window waits for the answer; the enter button and server box are back under it.
    EXPECT_TRUE(account().isShow());
    EXPECT_TRUE(login().btnLogin()->isVisible());
    EXPECT_TRUE(login().serverRoot()->isVisible());
}

TEST_F(kqAccountWndTest, ARefusedLoginLeavesTheWindowOpenWithTheEnterButtonAndServerBoxCovered) {
    account().editAccount()->setText("bob");
    account().editPwd()->setText("sai");
    account().onLogin();
    // Sending the login has just brought the enter button and server box back, so the refusal must
    // hide them again. The window keeps the typed name, so the player can correct the password and
    // retry.
    answer(MSG_ID::LS_ErrorCode_Ack, Json{{"RetCode", EErrorCode_LS_WrongAccount}});
    EXPECT_TRUE(account().isShow());
    EXPECT_EQ(account().editAccount()->getText(), "bob");
    EXPECT_FALSE(login().btnLogin()->isVisible());
    EXPECT_FALSE(login().serverRoot()->isVisible());
    EXPECT_EQ(lastBubble(), getErrorCodeText(EErrorCode_LS_WrongAccount));
}

// Without a default-password setting the empty password stands for the setting's own
// default, the empty text, and nothing built in takes its place.
class kqAccountWndUnsetDefaultTest : public logintest::LoginSceneTest {};

TEST_F(kqAccountWndUnsetDefaultTest, AnEmptyPasswordSendsTheSettingsDefault) {
    // Makes sure that the setting is really absent. With the other fixture's default in place, the
    // checks below would be testing something else.
    ASSERT_FALSE(kqGameCore::Instance().getConfigValue(kqLogin::kDefaultPwdKey));
    kqAccountWnd& account = *scene().wndAccount();
    account.editAccount()->setText("  bob  ");
    // Blanks count as no password, because the box is trimmed before it is tested for being empty.
    // Nothing then follows the semicolon in the token.
    account.editPwd()->setText("   ");
    account.onLogin();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LS_Login_Req});
    EXPECT_EQ(transport->envelope(0)["Msg"]["Token"], "bob;");
    EXPECT_EQ(L().account(), "bob");
    EXPECT_EQ(L().pwd(), kqLogin::defaultPassword());
    EXPECT_EQ(L().pwd(), "");
}

TEST_F(kqAccountWndTest, APasswordWithBlanksEqualsTheSamePasswordWithout) {
    account().editAccount()->setText("bob");
    account().editPwd()->setText(" secret ");
    account().onLogin();
    // Stops the test here if nothing was sent, since the next line reads the first request.
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(sentMsg(0)["Token"], "bob;secret");
}

TEST_F(kqAccountWndTest, TheTypedAndTheQuickPlayPasswordsAreKeptOnlySealed) {
    // Two ways for a password to reach the store: typed by the player, and handed out by the
    // server for quick play. Both are unusual strings, so finding one in a file cannot be a chance
    // match.
    account().editAccount()->setText("bob");
    account().editPwd()->setText("Typed-Pw-731");
    account().onLogin();
    answer(MSG_ID::LS_Login_Ack, Json::parse(R"({"AccountId": 5, "Account": "bob", "Ticket": "tk"})"));
    answer(MSG_ID::LS_FastGameUser_Ack,
           Json::parse(R"({"AccountId": 6, "Account": "guest6", "Pass": "Fast-Pw-913", "Ticket": "tk2"})"));
    kqGameCore& store = kqGameCore::Instance();
    // The settings must be written out before the files are searched, or a password still waiting
    // in memory would go unnoticed.
    ASSERT_TRUE(store.saveConfig());
    // Read through the store, the password comes back in clear. It was therefore kept and sealed,
    // not simply dropped, which would also pass the search below.
    EXPECT_EQ(store.getConfigValue(g_Login->quickPlayKey(CONFIG_KEY_FASTPWD)), "Fast-Pw-913");
    // Neither password lies in clear in any file of the writable folder, nor in a log line.
    auto anyFileHolds = [&](const std::string& needle) {
        // Walks all subfolders and reads whole files as bytes, so the store's database is searched
        // like any text file.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(h.writableFolder())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.find(needle) != std::string::npos) return true;
        }
        return false;
    };
    for (const char* pw : {"Typed-Pw-731", "Fast-Pw-913"}) {
        EXPECT_FALSE(anyFileHolds(pw)) << pw;
        EXPECT_FALSE(h.logged(pw)) << pw;
    }
    // Also proves the search itself: if it looked in the wrong folder or read nothing, the two
    // password checks would pass for no reason, but this one would fail.
    EXPECT_TRUE(anyFileHolds("guest6"));  // the account names are plain settings
}

TEST_F(kqAccountWndTest, AnEmptyNameIsRefusedWithNothingSent) {
    // A name of blanks is as empty as no name, since it is trimmed first. The check comes before
    // sending, so neither leaves a request behind.
    for (const char* name : {"", "   "}) {
        account().editAccount()->setText(name);
        account().onLogin();
        EXPECT_TRUE(transport->sent.empty()) << "[" << name << "]";
        EXPECT_EQ(lastBubble(), getStringTable(400564));
    }
}

TEST_F(kqAccountWndTest, QuickPlayAsksOnceWithThisInstallationsRandomIdThenLogsInWithTheStoredPair) {
    account().onFastlogin();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LS_FastGameUser_Req});
    const std::string imei = sentMsg(0)["IMEI"].get<std::string>();
    EXPECT_NE(imei, "412");
    // The id is 32 characters long and made of lower-case hex digits alone.
    EXPECT_EQ(imei.size(), 32u);
    EXPECT_EQ(imei.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Asked again before an answer, the same installation gives the same id.
    scene().showRegister();
    // The registration window has a quick-play button of its own. It must send the same id, or one
    // installation would look like two to the server.
    scene().wndRegister()->onFastGame();
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(sentMsg(1)["IMEI"], imei);

    // The answer's name and password are stored for later, and the window closes because the
    // player is now logged in.
    answer(MSG_ID::LS_FastGameUser_Ack,
           Json::parse(R"({"AccountId": 77, "Account": "guest77", "Pass": "gp-9", "Ticket": "tk"})"));
    EXPECT_FALSE(account().isShow());
    transport->sent.clear();
    // With a stored pair the same button no longer asks for a guest account but sends an ordinary
    // login, guest77;gp-9. The sent list was cleared just before, so the earlier requests do not
    // count.
    account().onFastlogin();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LS_Login_Req});
    EXPECT_EQ(sentMsg(0)["Token"], "guest77;gp-9");
    EXPECT_EQ(L().account(), "guest77");
    EXPECT_EQ(L().pwd(), "gp-9");
}

TEST_F(kqAccountWndTest, AnotherInstallationGetsAnotherQuickPlayId) {
    const std::string first = kqLogin::quickPlayDeviceId();
    EXPECT_EQ(kqLogin::quickPlayDeviceId(), first);
    // A different store folder stands for another installation. The settings are loaded again
    // after the switch, because the id is kept with them and the values in memory would otherwise
    // still be those of the first folder.
    kqGameCore::Instance().setStoreFolder(h.writableFolder() + "/other-install");
    kqGameCore::Instance().loadConfig();
    EXPECT_NE(kqLogin::quickPlayDeviceId(), first);
}

// From the fifth press on the run repeats in fours: text, image, both together, then a press with
// only the bubble. Presses 5, 6 and 7 share and 8 does not; 9, 10 and 11 share again and 12 does
// not. The first four presses show just the bubble.
TEST_F(kqAccountWndTest, TheForgottenPasswordButtonSharesOnPressesFiveToSevenThenEveryFourth) {
    const std::string text = getStringTable(400412);
    using Call = kqStandInPlatform::Call;
    const Call shareText{"shareText", {text}};
    const Call shareImage{"shareImage", {"image/common/godItem1.png"}};
    const Call shareBoth{"shareTxtAndImage", {text, "image/common/icon_combatpower.png"}};
    // What each press of a run shares, from the first; empty: only the bubble.
    const std::vector<std::optional<Call>> expected = {
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, shareText, shareImage, shareBoth,
        std::nullopt, shareText, shareImage, shareBoth, std::nullopt};
    for (size_t press = 0; press < expected.size(); ++press) {
        // Cleared per press, so that the size of one below counts this press's share alone. The
        // bubble is cleared for the same reason, since the text is the same each time.
        platform->calls.clear();
        g_Bubble->clearLastBubbleText();
        account().onForgetPwd();
        EXPECT_EQ(lastBubble(), text) << "press " << press + 1;
        if (expected[press]) {
            ASSERT_EQ(platform->calls.size(), 1u) << "press " << press + 1;
            EXPECT_EQ(platform->calls[0], *expected[press]) << "press " << press + 1;
        } else {
            EXPECT_TRUE(platform->calls.empty()) << "press " << press + 1;
        }
    }
}

TEST_F(kqAccountWndTest, RegisterLeadsToTheRegistrationWindowAndBackFromItsReturn) {
    account().onRegister();
    EXPECT_FALSE(account().isShow());
    ASSERT_TRUE(scene().wndRegister());
    EXPECT_TRUE(scene().wndRegister()->isShow());
    scene().wndRegister()->onReturn();
    EXPECT_FALSE(scene().wndRegister()->isShow());
    EXPECT_TRUE(account().isShow());
}

TEST_F(kqAccountWndTest, TheRegistrationChecksStopAtTheFirstFailureWithItsBubble) {
    struct Case {
        const char* name;
        const char* pwd;
        const char* repeat;
        int bubble;  // 0: the registration is sent
    };
    // The rows fix the order of the checks: an empty name, its length, an empty password,
    // differing passwords, and last the letters allowed. A row that breaks two rules shows which
    // comes first: ab-cd with two different passwords gets the length message. Digits and the
    // underscore are allowed; the hyphen and letters outside the plain alphabet are not.
    const Case cases[] = {
        {"  ", "pw1", "pw1", 400564},
        {"abcde", "pw1", "pw1", 400577},       // 5 letters
        {"abcdef", "pw1", "pw1", 0},           // exactly 6 passes
        {" abcde ", "pw1", "pw1", 400577},     // measured trimmed
        {"abcdef", "", "pw1", 400563},
        {"abcdef", "pw1", "  ", 400563},
        {"abcdef", "pw1", "pw2", 400588},
        {"abcdef", " pw1", "pw1 ", 0},         // trimmed alike
        {"ab-cdef", "pw1", "pw1", 500200},
        {"abcdeđ", "pw1", "pw1", 500200},      // a Vietnamese letter
        {"ab-cd", "pw1", "pw2", 400577},       // the length comes before the letters
        {"ab-cdef", "pw1", "pw2", 400588},     // the passwords come before the letters
        {"ab_cd9", "pw1", "pw1", 0},
    };
    scene().showRegister();
    kqRegisterWnd& reg = *scene().wndRegister();
    for (const Case& c : cases) {
        // Rows share one window and one transport, so both the requests and the bubble of the row
        // before are removed first.
        transport->sent.clear();
        g_Bubble->clearLastBubbleText();
        reg.editAccount()->setText(c.name);
        reg.editPwd()->setText(c.pwd);
        reg.editRepeat()->setText(c.repeat);
        reg.onSure();
        if (c.bubble) {
            EXPECT_EQ(lastBubble(), getStringTable(c.bubble)) << c.name << "/" << c.pwd << "/" << c.repeat;
            EXPECT_TRUE(transport->sent.empty()) << c.name;
        } else {
            ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LS_FastRegUser_Req}) << c.name;
            const Json msg = sentMsg(0);
            // Comparing with the untrimmed name works because the names in the rows that are sent
            // have no blanks around them. The passwords of one such row do, and they must arrive
            // as pw1.
            EXPECT_EQ(msg["UserName"], c.name);
            EXPECT_EQ(msg["Pass"], "pw1");
            EXPECT_EQ(msg["RePass"], "pw1");
        }
    }
}

TEST_F(kqAccountWndTest, ARegistrationAnswerFillsTheAccountWindowWithTheNewAccount) {
    scene().showRegister();
    kqRegisterWnd& reg = *scene().wndRegister();
    reg.editAccount()->setText("zhaoyun");
    reg.editPwd()->setText("long-pw");
    reg.editRepeat()->setText("long-pw");
    reg.onSure();
    // The answer is empty, so the name and password that appear in the account window must be
    // those kept from the registration request. The player can then log in without typing them
    // again.
    answer(MSG_ID::LS_FastRegUser_Ack, Json::object());
    EXPECT_EQ(lastBubble(), getStringTable(400214));
    EXPECT_FALSE(reg.isShow());
    EXPECT_TRUE(account().isShow());
    EXPECT_EQ(account().editAccount()->getText(), "zhaoyun");
    EXPECT_EQ(account().editPwd()->getText(), "long-pw");
}

}  // namespace
