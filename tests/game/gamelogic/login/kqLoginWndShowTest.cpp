// Showing the login window: the version it shows and sends, the official platform, and the
// account step of the platform.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "native/kqPlatformBridge.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/login/LoginWndTestSupport.hpp"

namespace {

class kqLoginWndShowTest : public logintest::LoginSceneTest {
protected:
    kqLoginWnd& wnd() { return *scene().wndLogin(); }
};

TEST_F(kqLoginWndShowTest, TheVersionComesFromTheNativeSettingUnlessMissingOrTooLong) {
    struct Case {
        std::optional<std::string> stored;
        std::string shown;
    };
    const Case cases[] = {
        {std::nullopt, "1.1"},
        {"", "1.1"},
        {"2.3.4", "2.3.4"},
        {std::string(49, '7'), std::string(49, '7')},
        {std::string(50, '7'), "1.1"},
    };
    for (const Case& c : cases) {
        if (c.stored) kqGameCore::Instance().setConfigValue(kqLoginWnd::kVersionKey, *c.stored);
        wnd().doShow();
        EXPECT_EQ(L().resVersion(), c.shown) << c.stored.value_or("(none)");
        EXPECT_EQ(wnd().lbVersion()->getString(), getStringTable(400584) + c.shown);
    }
}

TEST_F(kqLoginWndShowTest, ShowingSetsTheOfficialPlatformAndEmptiesTheServerBox) {
    answerArea(areaOf(3));
    ASSERT_EQ(wnd().lbServerNum()->getString(), "S101");
    L().useChannel(9, ETokenType::Other300001);
    wnd().doShow();
    EXPECT_EQ(L().platform(), EPlatformType::EPlatformType_Official);
    EXPECT_EQ(L().channel(), ETokenType::Android100322);
    EXPECT_EQ(L().tokenType(), ETokenType::Android100322);
    EXPECT_EQ(wnd().lbServerNum()->getString(), "");
    EXPECT_EQ(wnd().lbServerName()->getString(), "");
}

TEST_F(kqLoginWndShowTest, OnlyTheDesktopOpensTheInHouseAccountWindow) {
    ASSERT_TRUE(scene().wndAccount() && scene().wndAccount()->isShow());
    scene().wndAccount()->hide();
    kqGlobalUtil::Instance().setTargetPlatform("android");
    wnd().doShow();
    EXPECT_FALSE(scene().wndAccount()->isShow());
    kqGlobalUtil::Instance().setTargetPlatform("win32");
    wnd().doShow();
    EXPECT_TRUE(scene().wndAccount()->isShow());
}

TEST_F(kqLoginWndShowTest, TheServerBoxLabelsShowTheChosenServerGreyedWhenClosed) {
    auto area = areaOf(3);
    area["ServerList"][0]["ServerStatus"] = 3;
    area["ServerList"][0]["OnlineStatus"] = 0;
    answerArea(area);
    EXPECT_EQ(wnd().lbServerNum()->getString(), "S101");
    EXPECT_EQ(wnd().lbServerName()->getString(), "Máy 1");
    EXPECT_EQ(wnd().lbServerName()->getColor(), kqLoginWndKit::drawnColor({255, 0, 0}, true));
    // The server button opens the list.
    wnd().btnServer()->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchUpInside));
    ASSERT_TRUE(scene().wndServerList());
    EXPECT_TRUE(scene().wndServerList()->isShow());
}

TEST_F(kqLoginWndShowTest, EveryFrameWithoutAChannelUserClearsTheEarlierLogin) {
    auto platform = std::make_shared<kqStandInPlatform>();
    kqGlobalUtil::Instance().setPlatformBridge(platform);
    platform->user = kqStandInPlatform::User{"u1", std::nullopt, "tk"};
    L().markLoginAnswered();
    h.stepFrames(2);
    EXPECT_TRUE(L().havelogin());
    platform->user.reset();
    h.stepFrames(1);
    EXPECT_FALSE(L().havelogin());
    kqGlobalUtil::Instance().setPlatformBridge(nullptr);
}

}  // namespace

namespace {

// The login window at the frame sizes players use, the chosen server in its box: the box's
// words, "Đổi máy chủ" among them, lie under nothing, the switch-account button beside the box
// included, and each title fits its button, however the frame's width draws the two together.
class kqLoginWndFrameTest : public logintest::LoginSceneTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    kqLoginWndFrameTest() : LoginSceneTest(GetParam()) {}
    kqLoginWnd& wnd() { return *scene().wndLogin(); }
};

TEST_P(kqLoginWndFrameTest, TheServerBoxAndTheSwitchAccountButtonKeepApart) {
    answerArea(areaOf(3));
    kqLoginWndKit::showLoginEntry(true);  // as once the account step has logged in
    h.stepFrames(30);
    ASSERT_TRUE(wnd().btnSwitchAccount() && wnd().btnSwitchAccount()->isVisible());
    std::vector<std::string> faults = e2etest::layoutFaults(h.draw(), &wnd(), GetParam());
    e2etest::buttonFaults(&wnd(), GetParam(), faults);
    // The window has no panel of its own: its words stand on the scene's backdrop.
    for (const std::string& f : faults)
        if (f.find("runs beyond its panel") == std::string::npos) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Frames, kqLoginWndFrameTest,
                         ::testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{960, 640},
                                           engine::Size{800, 600}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
