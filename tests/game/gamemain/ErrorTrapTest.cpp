/*
 * Raises errors inside the running game and checks where their reports end up: the log, the error
 * dialog, and a log file whose place depends on the target platform. The fixture runs a scene and
 * installs the trap, but leaves the dialog to each test, because an error may come before the
 * dialog exists. Errors go in either through engine::guarded directly or through the entries the
 * host drives, such as a timer or a tap. The platform, login object and dialog are globals that
 * the report code reads when an error arrives, so a test sets them before it raises.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/ControlButton.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamemain/ErrorTrap.hpp"
#include "game/gamemain/kqScriptErrorDialog.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqPlatformBridge.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace fs = std::filesystem;

namespace {

// The line of forty dashes that follows the version in a report and also closes it.
const std::string kDashes(40, '-');

// A file that cannot be opened reads as empty text, so a missing log shows up as a failed
// expectation in the caller and not as an exception here.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ErrorTrapTest : public gametest::GameTest {
protected:
    ErrorTrapTest() {
        g_Layout = createLayout();
        scene = engine::Scene::create();
        director()->runWithScene(scene.get());
        installErrorTrap();
    }
    // Kept out of the constructor so that a test can raise an error while no dialog has been made.
    void makeDialog() { g_ScriptErrorDialog = createScriptErrorDialog(); }
    // Counts direct children of the scene, which tells a dialog shown once from one stacked on
    // itself by a second error.
    size_t modalLayersOnScene() const {
        size_t n = 0;
        for (auto& c : scene->getChildren())
            if (std::string(c->kindName()) == "ModalLayer") ++n;
        return n;
    }
    fs::path androidLog() const { return fs::path(h.writableFolder()) / "gamedmp" / kErrorLogName; }
    // The exception has to end inside guarded: the tests carry on after this call and look at what
    // the trap left behind.
    void raise(const std::string& message) {
        engine::guarded("test", [&] { throw std::runtime_error(message); });
    }

    engine::RefPtr<engine::Scene> scene;
};

TEST_F(ErrorTrapTest, AReportBeforeAnyLoginObjectBeginsWithOnePointOne) {
    std::string text = buildErrorReport("boom", "stack traceback:\n\tsomewhere");
    // rfind with position 0 can match at the start alone, so this asks whether the report begins
    // with the text.
    EXPECT_EQ(text.rfind("1.1 " + kDashes + "\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nScript error: boom\nstack traceback:\n\tsomewhere\n" + kDashes + "\n"), std::string::npos);
    // The last 42 characters are a newline, the forty dashes and a newline, so nothing may follow
    // the closing line.
    EXPECT_EQ(text.substr(text.size() - kDashes.size() - 2), "\n" + kDashes + "\n");

    // The login object takes the system version from the device.
    auto device = std::make_shared<kqStandInPlatform>();
    // The third of the fields parted by semicolons, 17.2, is what the report must begin with in
    // place of 1.1.
    device->deviceInfo = "Pixel 7;Android;17.2";
    kqGlobalUtil::Instance().setPlatformBridge(device);
    g_Login = createLogin();
    // The device is taken away before the report is built, so the version has to come from what
    // createLogin kept. It also keeps the shared instance from holding this test's device.
    kqGlobalUtil::Instance().setPlatformBridge(nullptr);
    EXPECT_EQ(buildErrorReport("boom", "").rfind("17.2 " + kDashes + "\n", 0), 0u);
}

// Every kind of entry from the host ends in the trap, and the next frame goes on.
struct EntryCase {
    // Also the suffix of the generated test's name, so it may hold letters, digits and underscores
    // but no spaces.
    const char* name;
    // Arranges for the entry to throw "boom" once; `calls` counts its runs.
    std::function<void(engine::Scene&, int& calls)> arrange;
    // Makes the entry happen.
    std::function<void(engine::testing::Harness&)> fire;
    // The entry runs every frame: it must keep running after its error.
    bool repeats = false;
};

// The fixture already is a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class ErrorEntryTest : public ErrorTrapTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ErrorEntryTest, IsReportedAndTheGameGoesOn) {
    makeDialog();
    int calls = 0;
    // The arranged handlers hold a reference to this local counter, so they may run only while the
    // test body does.
    GetParam().arrange(*scene, calls);
    GetParam().fire(h);
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(h.logged("Script error: boom"));
    EXPECT_TRUE(g_ScriptErrorDialog->layer->isVisible());
    EXPECT_NE(g_ScriptErrorDialog->content->getString().find("Script error: boom"), std::string::npos);
    EXPECT_EQ(modalLayersOnScene(), 1u);
    // A repeating entry must add one run for each frame: if two frames ran it twice, three more
    // bring it to 5. An entry dropped after its throw would stay behind. For the others the three
    // frames show that the game still steps.
    int before = calls;
    h.stepFrames(3);
    if (GetParam().repeats) {
        EXPECT_EQ(calls, before + 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ErrorEntryTest,
    ::testing::Values(
        EntryCase{"frame_handler",
                  [](engine::Scene&, int& calls) {
                      engine::Director::getInstance()->setFrameHandler([&calls](double) {
                          if (++calls == 1) throw std::runtime_error("boom");
                      });
                  },
                  [](engine::testing::Harness& h) { h.stepFrames(2); }, true},
        EntryCase{"timer",
                  [](engine::Scene& s, int& calls) {
                      // With an interval of 0 the timer is due every frame, which is what lets
                      // this case be marked as repeating.
                      s.schedule([&calls](float) {
                          if (++calls == 1) throw std::runtime_error("boom");
                      }, "boom", 0);
                  },
                  [](engine::testing::Harness& h) { h.stepFrames(2); }, true},
        EntryCase{"control_event",
                  [](engine::Scene& s, int& calls) {
                      auto b = engine::ControlButton::create("X", "Arial", 24);
                      b->setPreferredSize({100, 100});
                      // The tap that fires this case goes to the same point, so the two positions
                      // must change together.
                      b->setPosition(300, 300);
                      b->setTag(7);
                      b->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                    [&calls](engine::Control*, engine::ControlEvent) {
                                        ++calls;
                                        throw std::runtime_error("boom");
                                    });
                      s.addChild(b.get());
                  },
                  [](engine::testing::Harness& h) { h.tap({300, 300}); }},
        EntryCase{"network_answer",
                  [](engine::Scene&, int& calls) {
                      // The posted call has to run within the single frame that fire steps.
                      engine::Director::postToGameThread([&calls] {
                          ++calls;
                          throw std::runtime_error("boom");
                      });
                  },
                  [](engine::testing::Harness& h) { h.stepFrames(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorTrapTest, ASecondErrorReplacesTheShownTextAndTheDialogStaysUpOnce) {
    makeDialog();
    raise("first");
    raise("second");
    EXPECT_EQ(g_ScriptErrorDialog->content->getString().find("first"), std::string::npos);
    EXPECT_NE(g_ScriptErrorDialog->content->getString().find("Script error: second"), std::string::npos);
    EXPECT_EQ(modalLayersOnScene(), 1u);
}

TEST_F(ErrorTrapTest, TheCloseButtonHidesTheDialog) {
    makeDialog();
    raise("boom");
    ASSERT_NE(g_ScriptErrorDialog->exitBtn, nullptr);
    h.tapNode(g_ScriptErrorDialog->exitBtn);
    EXPECT_FALSE(g_ScriptErrorDialog->layer->isVisible());
    // Closing must take the layer off the scene as well as hide it, while the dialog object stays
    // readable.
    EXPECT_EQ(modalLayersOnScene(), 0u);
}

TEST_F(ErrorTrapTest, OnWindowsTheReportIsShownAndLoggedButNoFileIsWritten) {
    makeDialog();
    raise("boom");
    EXPECT_TRUE(h.logged("Script error: boom"));
    // No target platform is set here, so this holds for the default one: it has no log path, and
    // not even the folder is made.
    EXPECT_FALSE(errorLogPath().has_value());
    EXPECT_FALSE(fs::exists(androidLog().parent_path()));
}

TEST_F(ErrorTrapTest, AnErrorBeforeTheDialogExistsIsLoggedAndWrittenWithNoDialog) {
    // Set before the error, since the report is written, or not, as the error is handled.
    kqGlobalUtil::Instance().setTargetPlatform("android");
    raise("early");
    EXPECT_TRUE(h.logged("Script error: early"));
    EXPECT_EQ(modalLayersOnScene(), 0u);
    std::string file = readFile(androidLog());
    EXPECT_EQ(file.rfind("1.1 " + kDashes + "\nScript error: early\n", 0), 0u) << file;
}

TEST_F(ErrorTrapTest, OnAndroidReportsAppendToTheLogFile) {
    kqGlobalUtil::Instance().setTargetPlatform("android");
    raise("one");
    raise("two");
    std::string file = readFile(androidLog());
    size_t one = file.find("Script error: one");
    size_t two = file.find("Script error: two");
    ASSERT_NE(one, std::string::npos);
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(one, two);
}

TEST_F(ErrorTrapTest, OnIosTheLogGoesToTheCrashReportersFolderBesideTheWritableFolder) {
    const fs::path home = fs::path(h.writableFolder()) / "app";
    // With app/Documents as the writable folder the log belongs in app/Library/Caches, so the path
    // is built from the parent of the writable folder and not inside it.
    director()->getFileUtils()->setWritablePath((home / "Documents").string());
    kqGlobalUtil::Instance().setTargetPlatform("ios");
    raise("on ios");
    fs::path expected = home / "Library" / "Caches" / kCrashReporterFolder / kErrorLogName;
    ASSERT_TRUE(errorLogPath().has_value());
    EXPECT_EQ(fs::path(*errorLogPath()), expected);
    EXPECT_NE(readFile(expected).find("Script error: on ios"), std::string::npos);
}

TEST_F(ErrorTrapTest, TheLogFileStopsGrowingOncePastTheLimit) {
    kqGlobalUtil::Instance().setTargetPlatform("android");
    // An ofstream makes the file but not its folder.
    fs::create_directories(androidLog().parent_path());
    // The size is judged before a report is written: a file at the limit still takes a whole
    // report and so ends above it, while one byte more refuses it.
    for (std::uintmax_t size : {kErrorLogLimit, kErrorLogLimit + 1}) {
        {
            // Truncating drops what the previous pass left, and the inner block closes the stream
            // so that the bytes are on disk before the error comes.
            std::ofstream out(androidLog(), std::ios::binary | std::ios::trunc);
            out << std::string(size, 'x');
        }
        raise("bounded");
        std::uintmax_t after = fs::file_size(androidLog());
        if (size == kErrorLogLimit)
            EXPECT_GT(after, size) << "a file of exactly the limit takes one more report";
        else
            EXPECT_EQ(after, size) << "a file past the limit takes no more";
    }
}

TEST_F(ErrorTrapTest, ReportsNeverCarryACredential) {
    kqGlobalUtil::Instance().setTargetPlatform("android");
    // The report hides whatever these settings hold at the time, so they must be set before the
    // error. Fourteen and thirteen characters both turn into six asterisks, which gives away no
    // length.
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_PWD, "hunter2-secret");
    kqGameCore::Instance().setConfigValue(CONFIG_KEY_FASTPWD, "quick-pass-99");
    makeDialog();
    raise("login failed for hunter2-secret with quick-pass-99");
    for (const std::string& text : {g_ScriptErrorDialog->content->getString(), readFile(androidLog())}) {
        EXPECT_EQ(text.find("hunter2-secret"), std::string::npos) << text;
        EXPECT_EQ(text.find("quick-pass-99"), std::string::npos) << text;
        EXPECT_NE(text.find("login failed for ****** with ******"), std::string::npos) << text;
    }
    // The log is a separate way out for the message, so it is checked besides the dialog and the
    // file.
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("hunter2-secret"), std::string::npos) << line;
}

TEST_F(ErrorTrapTest, TheTraceShowsTheEntryAndAGameErrorKeepsTheStackWhereItWasRaised) {
    makeDialog();
    // The trace is there as soon as the error is constructed, without a throw.
    kqGameError made("raised");
    EXPECT_EQ(made.trace().rfind("stack traceback:\n\t", 0), 0u);
    engine::guarded("touch handler", [] { throw kqGameError("raised here"); });
    const std::string& shown = g_ScriptErrorDialog->content->getString();
    EXPECT_NE(shown.find("Script error: raised here\nstack traceback:\n\t"), std::string::npos) << shown;
    // The name given to guarded is the last line of the trace, just before the closing dashes.
    EXPECT_NE(shown.find("\tin touch handler\n" + kDashes + "\n"), std::string::npos) << shown;
}

}  // namespace
