// The login window on the phones: each channel's own login, driven through the stand-in
// platform as the channel's SDK would behave.
#include <gtest/gtest.h>

#include <memory>

#include "game/gamecore/kqConstants.hpp"
#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "native/kqPlatformBridge.hpp"
#include "tests/game/gamelogic/login/LoginWndTestSupport.hpp"

namespace {

using logintest::Json;

// Plays a phone channel's login by setting the platform's channel and user, then reads the
// requests that the login window sent.
class kqLoginWndChannelTest : public logintest::LoginSceneTest {
protected:
    kqLoginWndChannelTest() {
        platform = std::make_shared<kqStandInPlatform>();
        kqGlobalUtil::Instance().setPlatformBridge(platform);
        // The SDK login state is reset through static calls and belongs to no fixture, so it is
        // cleared both before and after each test.
        kqChannelUtil::resetSdkLoginState();
        // The scene's start has already opened the account window. Hiding it and dropping the
        // requests sent so far lets each test count from zero.
        scene().wndAccount()->hide();
        transport->sent.clear();
    }
    ~kqLoginWndChannelTest() override {
        kqChannelUtil::resetSdkLoginState();
        kqGlobalUtil::Instance().setPlatformBridge(nullptr);
        // The target platform is global, so the desktop value is put back for the tests that
        // follow.
        kqGlobalUtil::Instance().setTargetPlatform("win32");
    }
    void onAndroid(const char* channel) {
        kqGlobalUtil::Instance().setTargetPlatform("android");
        platform->channel = channel;
    }
    kqLoginWnd& wnd() { return *scene().wndLogin(); }
    // The last login request's body.
    Json lastLogin() const {
        // The test i-- > 0 compares before it decrements, so the unsigned index runs from the last
        // request down to 0 and an empty list skips the loop.
        for (size_t i = transport->sent.size(); i-- > 0;)
            if (transport->msgIdOf(i) == MSG_ID::LS_Login_Req) return transport->envelope(i)["Msg"];
        // With no login request the result is a null JSON value, and a check on one of its fields
        // then fails as an ordinary mismatch.
        return Json();
    }
    int count(int msgId) const {
        int n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }

    std::shared_ptr<kqStandInPlatform> platform;
};

TEST_F(kqLoginWndChannelTest, TheOfficialChannelOpensThePlainAccountWindow) {
    onAndroid("Android100322");
    wnd().doShow();
    EXPECT_TRUE(scene().wndAccount()->isShow());
    EXPECT_EQ(platform->loginGameCalls, 0);
    EXPECT_EQ(count(MSG_ID::LS_Login_Req), 0);
    // Hidden again so that the next check can pass only if onLogin() itself opens the window.
    scene().wndAccount()->hide();
    wnd().onLogin();
    EXPECT_TRUE(scene().wndAccount()->isShow());
}

TEST_F(kqLoginWndChannelTest, AnSdkChannelOpensItsSdkAndSendsItsUsersToken) {
    onAndroid("Android100092");
    // No user is logged in yet at the first show, so that show opens the SDK and sends nothing.
    // The pending user becomes the SDK's user through that login.
    platform->pendingLogin = kqStandInPlatform::User{"u7", "qq;open", "tk7"};
    wnd().doShow();
    EXPECT_EQ(platform->loginGameCalls, 1);
    EXPECT_EQ(L().tokenType(), ETokenType::Android100092);
    EXPECT_EQ(count(MSG_ID::LS_Login_Req), 0);
    // Shown again with the SDK's user logged in: area list and the channel's token.
    wnd().doShow();
    EXPECT_EQ(count(MSG_ID::LS_Login_Req), 1);
    EXPECT_EQ(lastLogin()["TokenType"], ETokenType::Android100092);
    // Of "qq;open" only the part before the semicolon is sent, ahead of the user id and the token.
    // A user without that field gives just "u1;tk", as in the next test.
    EXPECT_EQ(lastLogin()["Token"], "qq;u7;tk7");
}

TEST_F(kqLoginWndChannelTest, TheLoginButtonOfAnSdkChannelEntersOnceLoggedIn) {
    onAndroid("Android100016");
    platform->user = kqStandInPlatform::User{"u1", std::nullopt, "tk"};
    answerArea(areaOf(2));
    L().selectServer(1);
    wnd().onLogin();
    EXPECT_EQ(count(MSG_ID::LS_Login_Req), 1);
    EXPECT_EQ(lastLogin()["Token"], "u1;tk");
    // Together these two calls stand for a successful login of u1, so the next press enters the
    // game instead of asking the login server again.
    L().markLoggedIn(5, "u1", "ticket");
    kqChannelUtil::initSdkLoginState();
    wnd().onLogin();
    EXPECT_EQ(count(MSG_ID::Enter_Game_Req), 1);
    // The SDK's user changed: that user logs in afresh instead of entering.
    platform->user = kqStandInPlatform::User{"u2", std::nullopt, "tk2"};
    wnd().onLogin();
    EXPECT_EQ(count(MSG_ID::Enter_Game_Req), 1);
    // The total of 2 is one request for u1 and one for u2, while the count of game entries stays
    // at 1.
    EXPECT_EQ(count(MSG_ID::LS_Login_Req), 2);
    EXPECT_EQ(lastLogin()["Token"], "u2;tk2");
}

TEST_F(kqLoginWndChannelTest, AClosedServerStopsTheSdkChannelsEntry) {
    onAndroid("Android100016");
    platform->user = kqStandInPlatform::User{"u1", std::nullopt, "tk"};
    Json area = areaOf(1);
    area["ServerList"][0]["OnlineStatus"] = 0;
    answerArea(area);
    L().selectServer(1);
    L().markLoggedIn(5, "u1", "ticket");
    // Setting up the area may have sent requests of its own, so the list is emptied and the last
    // check covers the button press alone.
    transport->sent.clear();
    wnd().onLogin();
    EXPECT_EQ(lastBubble(), getStringTable(500000));
    EXPECT_TRUE(sentIds().empty());
}

TEST_F(kqLoginWndChannelTest, TheOneChannelWhoseSdkUserIsTheAccountStillAsksTheLoginServer) {
    onAndroid("Android100017");
    platform->user = kqStandInPlatform::User{"acc", "77", "tk"};
    wnd().onLogin();
    EXPECT_FALSE(L().isLogined());
    EXPECT_EQ(count(MSG_ID::Enter_Game_Req), 0);
    // The user's second field, "77", does not appear in this channel's token.
    EXPECT_EQ(lastLogin()["Token"], "acc;tk");
    EXPECT_EQ(lastLogin()["TokenType"], ETokenType::Android100017);
}

TEST_F(kqLoginWndChannelTest, AChannelOutsideEveryListSendsNoLogin) {
    onAndroid("Android100001");
    platform->user = kqStandInPlatform::User{"u1", std::nullopt, "tk"};
    wnd().doShow();
    wnd().onLogin();
    EXPECT_EQ(count(MSG_ID::LS_Login_Req), 0);
    // The token type also stays at the official value, although the platform reports another
    // channel.
    EXPECT_EQ(L().tokenType(), ETokenType::Android100322);
}

TEST_F(kqLoginWndChannelTest, TheIosChannelSendsItsUserOncePerWindow) {
    kqGlobalUtil::Instance().setTargetPlatform("ios");
    platform->channel = "Other300001";
    wnd().doShow();
    EXPECT_EQ(platform->loginGameCalls, 1);
    EXPECT_EQ(L().tokenType(), ETokenType::Other300001);
    platform->user = kqStandInPlatform::User{"apple", std::nullopt, "tk"};
    // The user appears only after the SDK was opened, and the frame update is what notices it. The
    // second update sees the same user and must not send again, so the count stays at 1.
    wnd().onFrameUpdate();
    wnd().onFrameUpdate();
    EXPECT_EQ(count(MSG_ID::LS_Login_Req), 1);
    EXPECT_EQ(lastLogin()["Token"], "apple;tk");
    EXPECT_EQ(lastLogin()["TokenType"], ETokenType::Other300001);
}

TEST_F(kqLoginWndChannelTest, ARefusedTokenReopensTheChannelLoginOnAndroid) {
    onAndroid("Android100322");
    kqChannelUtil::onLoginTokenValidByChanelType();
    EXPECT_TRUE(scene().wndAccount()->isShow());
    onAndroid("Android100323");
    kqChannelUtil::onLoginTokenValidByChanelType();
    // The count of 1 belongs to the second channel alone: for the official one the account window
    // opened and the SDK was not called.
    EXPECT_EQ(platform->loginGameCalls, 1);
}

}  // namespace
