// The desktop host as a person starts it: the kq-client program built beside this test.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "tests/support/RunProgram.hpp"
#include "tests/window/WindowFixture.hpp"

namespace fs = std::filesystem;

namespace {

using Outcome = kqtest::ProgramRun;
using kqtest::runShell;

// Paths here are the test's own (the build folder and a fresh temporary folder).
std::string quoted(const std::string& s) {
    // Between single quotes the shell takes every character as it stands except the quote itself,
    // so that one closes the string, adds an escaped quote and opens it again: a'b becomes
    // 'a'\''b'.
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Found through the running test binary, so the folder the suite is started from makes no
        // difference.
        client = fs::read_symlink("/proc/self/exe").parent_path() / "kq-client";
        if (!fs::exists(client)) GTEST_SKIP() << "kq-client is not built beside the test at " << client;
        std::random_device rd;
        // The random number keeps test processes that run at once out of each other's folders.
        dir = fs::temp_directory_path() / ("kq-host-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // TearDown also runs after SetUp has skipped, and dir is still empty then. The error code
        // keeps a failed removal from throwing.
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // Runs the client for a few frames with the given environment and options.
    Outcome client3Frames(const std::string& env, const std::string& options) {
        // Under the sanitizers the child's GL driver is unloaded before the leak check runs,
        // so its leaks cannot be told apart from ours there; the in-process tests check ours.
        return runShell("env " + env + " ASAN_OPTIONS=detect_leaks=0 " + quoted(client.string()) +
                        " --frames 3 --data-dir " +
                        quoted((dir / "data").string()) + " " + options);
    }
    // Gives the bare path: it goes through quoted() on a command line, but straight to loadPng and
    // fs::exists.
    std::string shot(const char* name) const { return (dir / name).string(); }

    fs::path client, dir;
};

// Arguments for env. TestEnvironment puts SDL_VIDEODRIVER=offscreen into this process and its
// children inherit it, so it has to be removed here or the client would still find a driver that
// needs no display.
const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
// Names the driver outright, because TestEnvironment leaves alone one that the caller has already
// chosen.
const char* kOffscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

struct ShotCase {
    const char* size;
    int width, height;
};

class HostScreenshotTest : public HostTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(HostScreenshotTest, OffscreenDriverWritesTheFrameAsPng) {
    const ShotCase& c = GetParam();
    std::string options = "--screenshot " + quoted(shot("frame.png"));
    // With an empty size the option is left out, and width and height are then what the client
    // must choose by itself.
    if (*c.size) options += std::string(" --size ") + c.size;
    Outcome r = client3Frames(kOffscreen, options);
    // Stops here on a failed run, since there may be no picture to load.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    kqtest::Frame png = kqtest::loadPng(shot("frame.png"));
    EXPECT_EQ(png.width, c.width) << r.output;
    EXPECT_EQ(png.height, c.height) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Sizes, HostScreenshotTest,
                         ::testing::Values(ShotCase{"", 1136, 640}, ShotCase{"1024x768", 1024, 768},
                                           ShotCase{"1920x1080", 1920, 1080}),
                         [](const auto& info) {
                             // Gives names such as w1024h768; gtest takes only letters, digits and
                             // underscores in them.
                             return std::string("w") + std::to_string(info.param.width) + "h" +
                                    std::to_string(info.param.height);
                         });

TEST_F(HostTest, WithoutADisplayItRunsHeadlessAndSaysSo) {
    Outcome r = client3Frames(kNoDisplay, "");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("running headless"), std::string::npos) << r.output;
}

TEST_F(HostTest, HeadlessNeverOpensAWindowAndCannotTakeAScreenshot) {
    // The offscreen driver could open a window here, so it is --headless alone that rules one out.
    Outcome r = client3Frames(kOffscreen, "--headless --screenshot " + quoted(shot("none.png")));
    // Refused at the start, before anything runs, rather than after the frames.
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(r.output.find("window:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("kq-client: --screenshot takes a picture of the window, and a headless run has none"), std::string::npos) << r.output;
    // This line belongs to the game's start, so its absence shows that the client gave up before
    // that.
    EXPECT_EQ(r.output.find("finish create global handler"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(shot("none.png")));
}

TEST_F(HostTest, RealWindowUnderXvfb) {
    if (runShell("command -v xvfb-run").exitCode != 0)
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the offscreen tests cover drawing";
    // The timeout ends a hung run after 60 s, -a picks a free display number, and the screen is
    // exactly as large as the window asked for below.
    const std::string xvfb = "timeout 60 xvfb-run -a -s '-screen 0 2048x1536x24' ";
    // Tries Xvfb without the client first, so that a machine where it cannot start skips the test
    // and a later failure is the client's. The single quotes leave $DISPLAY to the inner shell,
    // which runs after xvfb-run has set it.
    Outcome probe = runShell(xvfb + "sh -c 'test -n \"$DISPLAY\"'");
    if (probe.exitCode != 0) GTEST_SKIP() << "Xvfb does not start here: " << probe.output;
    // The inherited offscreen driver is removed so that SDL can choose x11; env stands before
    // xvfb-run, which passes the environment on to the client.
    Outcome r = runShell("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + xvfb +
                         quoted(client.string()) +
                         " --frames 3 --size 2048x1536 --data-dir " + quoted((dir / "data").string()) +
                         " --screenshot " + quoted(shot("x11.png")));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("on x11"), std::string::npos) << r.output;
    kqtest::Frame png = kqtest::loadPng(shot("x11.png"));
    EXPECT_EQ(png.width, 2048);
    EXPECT_EQ(png.height, 1536);
}

}  // namespace
