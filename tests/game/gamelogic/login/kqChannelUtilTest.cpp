// The city's watch over the channel SDK's login: a lost or changed SDK user logs out and
// returns to the login state at once, on the phones only.
#include <gtest/gtest.h>

#include <memory>

#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "native/kqPlatformBridge.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using gametest::CountingState;

class ChannelWatchTest : public nettest::NetTest {
protected:
    ChannelWatchTest() {
        platform = std::make_shared<kqStandInPlatform>();
        kqGlobalUtil::Instance().setPlatformBridge(platform);
        kqGlobalUtil::Instance().setTargetPlatform("android");
        // The remembered SDK user is kept outside the fixture, so what an earlier test left behind
        // is cleared first.
        kqChannelUtil::resetSdkLoginState();
        delete g_Login;
        g_Login = createLogin();
        g_GameStateMachine = new kqGameStateMachine();
        g_GameStateMachine->RegisterState(GameState_Login, std::make_unique<CountingState>(&loginEntries));
        g_GameStateMachine->RegisterState(GameState_Scene, std::make_unique<CountingState>(&sceneEntries));
        // The scene is entered before any check runs, so a switch to the login state can be
        // counted from loginEntries being 0.
        g_GameStateMachine->setStateImmediate(GameState_Scene);
        // In the city, logged in, with SDK user u1 remembered.
        platform->user = kqStandInPlatform::User{"u1", std::nullopt, "tok"};
        g_Login->markLoggedIn(1, "liubei", "tk");
        // This remembers whoever the platform reports at this moment, so it has to come after
        // platform->user is set. Otherwise u1 would later look like a changed user.
        kqChannelUtil::initSdkLoginState();
    }
    ~ChannelWatchTest() override {
        kqChannelUtil::resetSdkLoginState();
        kqGlobalUtil::Instance().setPlatformBridge(nullptr);
    }
    // Counts by message id over all that was sent, so area list or other requests do not disturb
    // the number.
    int logoutsSent() const {
        int n = 0;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == MSG_ID::Login_Out_Req) ++n;
        return n;
    }

    std::shared_ptr<kqStandInPlatform> platform;
    int loginEntries = 0;
    int sceneEntries = 0;
};

TEST_F(ChannelWatchTest, RemembersTheSdkUserOrNobody) {
    EXPECT_EQ(kqChannelUtil::rememberedSdkUser(), "u1");
    platform->user.reset();
    kqChannelUtil::initSdkLoginState();
    EXPECT_EQ(kqChannelUtil::rememberedSdkUser(), "");
}

// A user who is gone counts both as logged out and as different from u1, so two logout requests go
// out, while the login state is entered once.
TEST_F(ChannelWatchTest, AnSdkLogoutWithADifferentUserLogsOutTwiceAndSwitchesOnce) {
    platform->user.reset();
    kqChannelUtil::checkSdkLoginStateChange();
    EXPECT_EQ(logoutsSent(), 2);
    EXPECT_EQ(loginEntries, 1);
    EXPECT_EQ(g_GameStateMachine->getCurrStateId(), GameState_Login);
    EXPECT_EQ(kqChannelUtil::rememberedSdkUser(), "");
}

TEST_F(ChannelWatchTest, AChangedUserLogsOutOnceAndForgetsTheUser) {
    platform->user = kqStandInPlatform::User{"u2", std::nullopt, "tok2"};
    kqChannelUtil::checkSdkLoginStateChange();
    // Here the SDK still has a user, so only the comparison of u2 with u1 applies and one logout
    // is sent.
    EXPECT_EQ(logoutsSent(), 1);
    EXPECT_EQ(loginEntries, 1);
    EXPECT_EQ(kqChannelUtil::rememberedSdkUser(), "");
    // The user is forgotten, so the next frame does nothing more.
    kqChannelUtil::checkSdkLoginStateChange();
    EXPECT_EQ(logoutsSent(), 1);
}

TEST_F(ChannelWatchTest, NothingHappensForTheSameUserOrWhenNotLoggedIn) {
    kqChannelUtil::checkSdkLoginStateChange();
    EXPECT_EQ(logoutsSent(), 0);
    // This call sends no logout message itself, as the count stays 0 after it. The vanished user
    // is then ignored because nobody is logged in.
    g_Login->logout();
    platform->user.reset();
    kqChannelUtil::checkSdkLoginStateChange();
    EXPECT_EQ(logoutsSent(), 0);
    EXPECT_EQ(loginEntries, 0);
}

TEST_F(ChannelWatchTest, TheMainSceneWatchesOnThePhonesOnly) {
    auto scene = engine::make<kqMainScene>();
    // The change to u2 is already there before either update, so the platform name alone decides
    // whether it is acted on. On win32 it stays unnoticed, and the ios update then finds it.
    platform->user = kqStandInPlatform::User{"u2", std::nullopt, "tok2"};
    kqGlobalUtil::Instance().setTargetPlatform("win32");
    scene->updateWnds(0.016);
    EXPECT_EQ(logoutsSent(), 0);
    kqGlobalUtil::Instance().setTargetPlatform("ios");
    scene->updateWnds(0.016);
    EXPECT_EQ(logoutsSent(), 1);
    EXPECT_EQ(g_GameStateMachine->getCurrStateId(), GameState_Login);
    scene->free();
}

}  // namespace
