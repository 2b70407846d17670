// The client program as a person starts it: it shows the logo, fades to the login scene and
// stays there, windowed (the offscreen video driver) and headless alike.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/Texture.hpp"
#include "tests/support/RunProgram.hpp"

namespace fs = std::filesystem;

namespace {

using kqtest::ProgramRun;
using kqtest::runShell;

class ClientProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        client = fs::read_symlink("/proc/self/exe").parent_path() / "kq-client";
        if (!fs::exists(client)) GTEST_SKIP() << "kq-client is not built beside the test";
        std::random_device rd;
        dir = fs::temp_directory_path() / ("kq-client-run-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    ProgramRun runClient(const std::string& options) {
        // The child's GL driver is unloaded before a sanitizer build's leak check, so its
        // leaks cannot be told from ours there; the in-process tests check ours.
        return runShell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                        client.string() + "' --data-dir '" + (dir / "data").string() + "' " + options);
    }
    fs::path client, dir;
};

TEST_F(ClientProgramTest, HeadlessItReachesTheLoginSceneWithoutAnError) {
    ProgramRun r = runClient("--headless --frames 200 --log-debug");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("finish create global handler"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Script error"), std::string::npos) << r.output;
    // The logo's end requested the one purge (its lines are tracing).
    EXPECT_NE(r.output.find("clear start"), std::string::npos) << r.output;
}

// The data folder holds the settings and the key of the saved passwords: made by the client,
// it is the user's alone whatever the file mode mask it was started with.
TEST_F(ClientProgramTest, TheDataFolderItMakesIsTheUsersAlone) {
    const mode_t oldMask = ::umask(0);
    ProgramRun r = runClient("--headless --frames 3");
    ::umask(oldMask);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    struct stat st {};
    ASSERT_EQ(::stat((dir / "data").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ClientProgramTest, ANarrowWindowShowsTheLetterboxBarsAroundTheLoginScene) {
    const fs::path shot = dir / "login.png";
    ProgramRun r = runClient("--frames 200 --size 1024x768 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "shot");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getPixelsWide(), 1024);
    ASSERT_EQ(image->getPixelsHigh(), 768);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &image->getPixels()[(static_cast<size_t>(y) * 1024 + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> black{0, 0, 0};
    // Bars 95.5 pixels high; the login background between them (row 0 is the top).
    for (int y : {0, 50, 94, 674, 700, 767}) EXPECT_EQ(pixel(512, y), black) << "row " << y;
    for (int y : {97, 384, 670}) EXPECT_NE(pixel(512, y), black) << "row " << y;
}

TEST_F(ClientProgramTest, TheLogoShowsFirst) {
    const fs::path shot = dir / "logo.png";
    ProgramRun r = runClient("--frames 45 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "shot");
    ASSERT_TRUE(image);
    // The logo is fully shown 1.5 s in, in the middle of the frame.
    const uint8_t* mid = &image->getPixels()[(static_cast<size_t>(320) * 1136 + 568) * 4];
    EXPECT_GT(mid[0], 100);
    const uint8_t* corner = &image->getPixels()[(static_cast<size_t>(10) * 1136 + 10) * 4];
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
}

TEST_F(ClientProgramTest, ARootWithoutTheDataStopsAtOnceNamingWhatIsMissing) {
    const fs::path empty = dir / "empty";
    fs::create_directories(empty);
    ProgramRun r = runClient("--headless --frames 30 --root '" + empty.string() + "'");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("kq-client: the resource root " + empty.string() + " holds no game data: missing data module"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("stringtable"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Script error"), std::string::npos) << r.output;
}

// A window nobody looks at draws only the frames whose pictures are taken: a `shot` line's and
// the --screenshot's, which is the run's last frame (the login scene), not the shot's before.
// The frames between run as headless ones do.
TEST_F(ClientProgramTest, AScriptedWindowDrawsOnlyTheFramesItsPicturesTake) {
    const fs::path script = dir / "script.txt", logo = dir / "logo.png", login = dir / "login.png";
    {
        std::ofstream out(script);
        out << "wait 45\nshot " << logo.string() << "\n";
    }
    struct Case {
        const char* name;
        std::string options;
        const char* drawn;
    };
    const Case cases[] = {
        {"frames, a shot and the screenshot", "--frames 200 --input '" + script.string() + "' --screenshot '" + login.string() + "'",
         "kq-client: 200 frames run, 2 drawn"},
        {"frames alone", "--frames 30", "kq-client: 30 frames run, 0 drawn"},
        {"in real time, the script's shot", "--input '" + (dir / "quit.txt").string() + "'", "frames run, 1 drawn"},
    };
    {
        std::ofstream out(dir / "quit.txt");
        out << "wait 10\nshot " << (dir / "quit.png").string() << "\nquit\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun r = runClient(c.options + " --log-debug");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.drawn), std::string::npos) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
    }
    auto logoImage = engine::Texture::loadFromFile(logo.string(), "logo");
    auto loginImage = engine::Texture::loadFromFile(login.string(), "login");
    ASSERT_TRUE(logoImage && loginImage);
    const auto at = [](const engine::Texture& t, int x, int y) {
        const uint8_t* p = &t.getPixels()[(static_cast<size_t>(y) * 1136 + x) * 4];
        return p[0] + p[1] + p[2];
    };
    EXPECT_GT(at(*logoImage, 568, 320), 100) << "the logo, 1.5 s in";
    EXPECT_EQ(at(*logoImage, 10, 10), 0);
    EXPECT_NE(at(*loginImage, 10, 10), 0) << "the login scene's background, at the last frame";
    EXPECT_TRUE(fs::exists(dir / "quit.png"));
}

TEST_F(ClientProgramTest, AScreenshotSaysWhenItIsTaken) {
    const fs::path shot = dir / "shot.png";
    ProgramRun windowed = runClient("--frames 3 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_NE(windowed.output.find("the screenshot " + shot.string() + " is taken after frame 3"), std::string::npos)
        << windowed.output;
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
