/*
 * Starts the game against the test harness and checks what start-up and exit leave behind: the
 * global objects, the first scene, the log, the stored report flag and the statistics report. The
 * StartUpTest fixture first diverts the report into `sent`, so a test can count posts without a
 * network. A test that needs another flag value, platform or resource root sets it before
 * game::entry(), because the checks are about what entry() made of it. The click-sound tests at
 * the end skip entry() and install only the event hook, with a recording audio object in g_Audio.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Log.hpp"
#include "engine/ControlButton.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "tests/game/GameTestSupport.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "tests/native/NativeTestSupport.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqMusicState.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqNameUtil.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "game/gamemain/kqScriptErrorDialog.hpp"

namespace {

class StartUpTest : public gametest::GameTest {
protected:
    // The sender is in place before a test body can call entry(). The lambda holds `this`, so it
    // may be called only while the fixture lives.
    StartUpTest() {
        kqGameCore::Instance().setAutopatchEnabled(true);
        kqChannelPostUtil::setStatisticsEndpoint("https://stats.invalid");
        kqChannelPostUtil::setReportSender([this](const std::string& url, const std::string& form) {
            // Reads the flag while the post is being made, not afterwards, which lets a test tell
            // "flag set, then sent" from the reverse order.
            sent.push_back({url, form, kqGameCore::Instance().getConfigValue("updateres_post")});
        });
    }
    // Index of the first log line containing `part`, or npos if there is none. As npos is the
    // largest size_t, a missing line sorts after every real one in the order checks.
    size_t logIndex(const std::string& part) const {
        const auto& logs = h.logs();
        for (size_t i = 0; i < logs.size(); ++i)
            if (logs[i].find(part) != std::string::npos) return i;
        return std::string::npos;
    }
    struct Sent {
        std::string url, form;
        std::optional<std::string> flagAtSend;
    };
    std::vector<Sent> sent;
};

TEST_F(StartUpTest, MakesEveryGlobalObjectAndShowsTheFirstScene) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    game::entry();
    EXPECT_NE(g_Layout, nullptr);
    EXPECT_NE(g_ScriptErrorDialog, nullptr);
    EXPECT_NE(g_NetMsgHandler, nullptr);
    EXPECT_NE(g_DataConfig, nullptr);
    EXPECT_NE(g_Login, nullptr);
    EXPECT_NE(g_Self, nullptr);
    EXPECT_NE(g_Audio, nullptr);
    EXPECT_NE(g_GameEventMgr, nullptr);
    EXPECT_NE(g_GameStateMachine, nullptr);
    EXPECT_EQ(g_MessageBox, &kqMessageBox::instance());
    EXPECT_NE(g_Bubble, nullptr);
    EXPECT_NE(g_BubbleBroadcast, nullptr);
    EXPECT_NE(g_MusicState, nullptr);
    EXPECT_NE(g_NameUtil, nullptr);
    EXPECT_EQ(g_GameStateMachine->getCurrStateId(), GameState_Login);
    EXPECT_EQ(director()->getRunningScene()->getName(), "kqLoginScene");
    // Comparing with an optional makes an unset switch fail as well as a false one.
    EXPECT_EQ(v_PutoutLog, std::optional<bool>(true));

    const std::vector<std::string> paths = {"ui/",        "script/", "scene/",          "config/",      "audio/",
                                            "animation/", "effect/", "effect/texture/", "effect/plist/"};
    // Vector equality checks the order of the paths as well as their names.
    EXPECT_EQ(director()->getFileUtils()->getSearchPaths(), paths);
    size_t paths_done = logIndex("finish ot set file path");
    size_t frame = logIndex("FRAME_WIDTH=1136, FRAME_HEIGHT=640");
    size_t done = logIndex("finish create global handler");
    // With `done` known to be real, the two comparisons also prove the other lines exist: a
    // missing one gives npos, which cannot be less than the index that follows it.
    ASSERT_NE(done, std::string::npos);
    EXPECT_LT(paths_done, frame);
    EXPECT_LT(frame, done);
    // The codec's own check as it comes into use: the encoded text, then its verdict.
    size_t encoded = logIndex("YcHPPQ==");
    ASSERT_NE(encoded, std::string::npos);
    // The verdict must be the very next line; at() throws, and so fails the test, if the log ends
    // at the encoded text.
    EXPECT_EQ(h.logs().at(encoded + 1), "yes");
    EXPECT_FALSE(h.logged("Script error"));
}

TEST_F(StartUpTest, TheResourceReportGoesOutOnceWithTheFlagSetFirst) {
    game::entry();
    // An ASSERT, because the lines below index sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, "https://stats.invalid/index.php");
    EXPECT_NE(sent[0].form.find("&dtype=2&"), std::string::npos);
    EXPECT_EQ(sent[0].flagAtSend, std::optional<std::string>("1"));
    // The next start of the installation sends nothing.
    game::exit();
    // exit() leaves some globals alive, so they are released separately before the second entry()
    // builds everything again.
    game::releaseLongLivedGlobals();
    // The flag has to survive this load for the second start to stay silent.
    kqGameCore::Instance().loadConfig();
    game::entry();
    // `sent` is not cleared between the two starts, so one entry means the second added none.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(StartUpTest, AFlagHoldingTheNumberOneCountsAsSent) {
    // Stored as an integer here, where the other tests deal in strings: both forms of 1 have to
    // suppress the report.
    kqGameCore::Instance().setConfigValue("updateres_post", 1);
    game::entry();
    EXPECT_TRUE(sent.empty());
}

TEST_F(StartUpTest, AnyOtherFlagValueSendsTheReport) {
    // A flag that is present but not 1 does not suppress the report, and sending it overwrites the
    // "0" with "1".
    kqGameCore::Instance().setConfigValue("updateres_post", "0");
    game::entry();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(kqGameCore::Instance().getConfigValue("updateres_post"), std::optional<std::string>("1"));
}

TEST_F(StartUpTest, TheReportIsASignedFormPostToTheStatisticsEndpoint) {
    nativetest::LoopbackHttpServer server([](const auto&) { return nativetest::LoopbackHttpServer::Reply{200, "ok"}; });
    // Removes the fixture's recorder so that the post really travels to the loopback server;
    // `sent` plays no part in this test.
    kqChannelPostUtil::setReportSender(nullptr);
    kqChannelPostUtil::setStatisticsEndpoint(server.url(""));
    game::entry();
    // The request may arrive after entry() has returned, so the test pumps until the server has
    // seen one, for five seconds at most.
    ASSERT_TRUE(nativetest::pumpUntil([&] { return !server.requests().empty(); }, std::chrono::seconds(5)));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/index.php");
    const std::string& body = requests[0].body;
    // rfind with position 0 tests for a prefix: appid has to be the first field.
    EXPECT_EQ(body.rfind("appid=", 0), 0u) << body;
    EXPECT_NE(body.find("&dtype=2&from=300001&fun=PostData&"), std::string::npos) << body;
    EXPECT_NE(body.find("&area=0&"), std::string::npos) << body;
    size_t sign = body.find("&sign=");
    ASSERT_NE(sign, std::string::npos);
    // "&sign=" is 6 characters long, so this is the length of all that follows it. If it starts at
    // 100, the body must be 138 long: a 32-character signature with no field after it.
    EXPECT_EQ(body.size() - sign - 6, 32u);
}

TEST_F(StartUpTest, OnPhonesTheLogSwitchIsOff) {
    kqGlobalUtil::Instance().setTargetPlatform("android");
    game::entry();
    EXPECT_EQ(v_PutoutLog, std::optional<bool>(false));
}

TEST_F(StartUpTest, ExitFreesAndClearsTheGlobalsButLeavesTheLongLivedOnes) {
    game::entry();
    game::exit();
    EXPECT_EQ(g_NetMsgHandler, nullptr);
    EXPECT_EQ(g_Self, nullptr);
    EXPECT_EQ(g_DataConfig, nullptr);
    EXPECT_EQ(g_GameStateMachine, nullptr);
    EXPECT_EQ(g_GameData, nullptr);
    EXPECT_EQ(g_Login, nullptr);
    EXPECT_EQ(g_GameEventMgr, nullptr);
    EXPECT_EQ(g_NameUtil, nullptr);
    EXPECT_EQ(g_MusicState, nullptr);
    EXPECT_EQ(g_ScriptErrorDialog, nullptr);
    EXPECT_NE(g_Layout, nullptr);
    EXPECT_NE(g_Audio, nullptr);
    EXPECT_NE(g_Bubble, nullptr);
    EXPECT_NE(g_BubbleBroadcast, nullptr);
    // The scene of the last state keeps running harmlessly.
    h.stepFrames(5);
    // The frames ran with the globals above already null, so an error trapped in them would show
    // in the log.
    EXPECT_FALSE(h.logged("Script error"));
}

TEST_F(StartUpTest, AnErrorInStartUpStopsAtTheFailingStepAndKeepsWhatWasMade) {
    // Data without its tables: the data configuration cannot load.
    director()->getFileUtils()->setResourceRoots({std::string(KQ_TEST_FIXTURES) + "/game/nodata"});
    // Without its data there is no game to run: the host is told, not the error trap.
    EXPECT_THROW(game::entry(), kqMissingDataModule);
    EXPECT_FALSE(h.logged("Script error: "));
    // These three are made before the data configuration, so they outlive its failure; creating
    // one of them later would break this test.
    EXPECT_NE(g_Layout, nullptr);
    EXPECT_NE(g_ScriptErrorDialog, nullptr);
    EXPECT_NE(g_NetMsgHandler, nullptr);
    // The failing object's own global stays null too, not just those of the steps after it.
    EXPECT_EQ(g_DataConfig, nullptr);
    EXPECT_EQ(g_Login, nullptr);
    EXPECT_EQ(g_GameStateMachine, nullptr);
    EXPECT_FALSE(h.logged("finish create global handler"));
    // The report comes after the data step, so a failed start does not send it.
    EXPECT_TRUE(sent.empty());
}

// --- the click-sound hook -----------------------------------------------------------------

using gametest::RecordingAudio;

// `played` is the exact list of sounds expected for the tag; an empty list means silence.
struct ClickCase {
    int soundTag;
    std::vector<std::string> played;
};

class ClickSoundTest : public gametest::GameTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickSoundTest, ATapPlaysTheSoundOfTheButtonsTagOnce) {
    auto* audio = new RecordingAudio();
    // Set before the tap so the hook's sound lands in the recorder; the local pointer keeps the
    // derived type, whose `played` the test reads.
    g_Audio = audio;
    game::registerGlobalEventHook();
    auto scene = engine::Scene::create();
    director()->runWithScene(scene.get());
    auto button = engine::ControlButton::create("X", "Arial", 24);
    button->setPreferredSize({100, 100});
    button->setPosition(200, 200);
    button->setSoundTag(GetParam().soundTag);
    scene->addChild(button.get());
    h.touchDown(engine::testing::Harness::centerOf(button.get()));
    // A small drift of (2, 2) between press and release still has to count as one tap with one
    // sound.
    h.touchMove(engine::testing::Harness::centerOf(button.get()) + engine::Vec2(2, 2));
    h.touchUp(engine::testing::Harness::centerOf(button.get()));
    EXPECT_EQ(audio->played, GetParam().played);
    game::unregisterGlobalEventHook();
    h.tapNode(button.get());
    // The second tap came after the hook was removed, so the list must not have grown.
    EXPECT_EQ(audio->played, GetParam().played);
}

// Tags 0 and 99 both expect the plain click: a tag with no sound of its own falls back to it,
// while SOUNDTAG_NOSOUND expects nothing.
INSTANTIATE_TEST_SUITE_P(Tags, ClickSoundTest,
                         ::testing::Values(ClickCase{0, {"sound/ui_click.mp3"}}, ClickCase{SOUNDTAG_NOSOUND, {}},
                                           ClickCase{SOUNDTAG_GUIDE, {"sound/ui_click_guide.mp3"}},
                                           ClickCase{SOUNDTAG_FORMATION, {"sound/ui_click_formation.mp3"}},
                                           ClickCase{SOUNDTAG_ENTERGAME, {"sound/ui_denglu.mp3"}},
                                           ClickCase{SOUNDTAG_STARTFIGHT, {"sound/ui_fight.mp3"}},
                                           ClickCase{99, {"sound/ui_click.mp3"}}));

}  // namespace
