// The one dispatcher of the screens the model asks for: a registered opener gets the typed
// request (and gives its answer), a request nobody registered shows nothing, gives its unshown
// answer and is logged once, a test's own opener gives the one before back, an opener may
// register another while it runs, a quiet scope shows only what was registered in it, and a
// registration pass refuses a second opener of one request.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "game/gamecore/kqScreens.hpp"

namespace {

struct NobodyOpensThis {
    static constexpr const char* kName = "NobodyOpensThis";
    int value = 0;
};

struct ShowCount {
    static constexpr const char* kName = "ShowCount";
    int count = 0;
};

// A question with a plain answer (false where nothing answers).
struct IsShowing {
    static constexpr const char* kName = "IsShowing";
    using Answer = bool;
};

// A question whose answer where nothing answers is its own.
struct IsOn {
    static constexpr const char* kName = "IsOn";
    using Answer = bool;
    static bool unshown(const IsOn&) { return true; }
};

// A screen that calls back when it closes: at once where it does not show.
struct WithClose {
    static constexpr const char* kName = "WithClose";
    std::function<void()> onClose;
    static void unshown(const WithClose& r) {
        if (r.onClose) r.onClose();
    }
};

TEST(ScreensTest, ARequestNobodyRegisteredShowsNothingAndIsLoggedOnce) {
    std::vector<std::string> lines;
    engine::LogCapture capture(lines);
    kqScreens::show(NobodyOpensThis{1});
    kqScreens::show(NobodyOpensThis{2});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NobodyOpensThis"), std::string::npos);
}

TEST(ScreensTest, TheRegisteredOpenerGetsTheRequestAndATestsOwnGivesItBack) {
    std::vector<std::string> seen;
    kqScreens::Scoped<ShowCount> game([&](const ShowCount& r) { seen.push_back("game " + std::to_string(r.count)); });
    {
        kqScreens::Scoped<ShowCount> test([&](const ShowCount& r) { seen.push_back("test " + std::to_string(r.count)); });
        kqScreens::show(ShowCount{1});
    }
    kqScreens::show(ShowCount{2});
    EXPECT_EQ(seen, (std::vector<std::string>{"test 1", "game 2"}));
}

TEST(ScreensTest, AnOpenerThatRegistersAnotherWhileItRunsFinishesItsOwnCall) {
    std::vector<int> seen;
    kqScreens::Scoped<ShowCount> first([&](const ShowCount& r) {
        kqScreens::handle<ShowCount>([&](const ShowCount& again) { seen.push_back(-again.count); });
        seen.push_back(r.count);
    });
    kqScreens::show(ShowCount{3});
    kqScreens::show(ShowCount{4});
    EXPECT_EQ(seen, (std::vector<int>{3, -4}));
}

TEST(ScreensTest, WhereNothingOpensAQuestionGetsItsUnshownAnswerAndACloseRunsAtOnce) {
    std::vector<std::string> lines;
    engine::LogCapture capture(lines);
    EXPECT_FALSE(kqScreens::show(IsShowing{}));
    EXPECT_TRUE(kqScreens::show(IsOn{}));
    int closed = 0;
    kqScreens::show(WithClose{[&] { ++closed; }});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(lines.size(), 3u);

    // A registered opener answers, and holds the close for itself.
    std::function<void()> held;
    kqScreens::Scoped<IsShowing> showing([](const IsShowing&) { return true; });
    kqScreens::Scoped<IsOn> off([](const IsOn&) { return false; });
    kqScreens::Scoped<WithClose> window([&](const WithClose& r) { held = r.onClose; });
    EXPECT_TRUE(kqScreens::show(IsShowing{}));
    EXPECT_FALSE(kqScreens::show(IsOn{}));
    kqScreens::show(WithClose{[&] { ++closed; }});
    EXPECT_EQ(closed, 1) << "the window closes later";
    held();
    EXPECT_EQ(closed, 2);
}

TEST(ScreensTest, AQuietScopeShowsOnlyWhatWasRegisteredInItAndLogsNothing) {
    std::vector<std::string> seen;
    kqScreens::Scoped<ShowCount> game([&](const ShowCount& r) { seen.push_back("game " + std::to_string(r.count)); });
    kqScreens::Scoped<IsOn> gameOff([](const IsOn&) { return false; });
    {
        std::vector<std::string> lines;
        engine::LogCapture capture(lines);
        kqScreens::Quiet quiet;
        kqScreens::show(ShowCount{1});
        EXPECT_TRUE(kqScreens::show(IsOn{})) << "the unshown answer, not the game's";
        int closed = 0;
        kqScreens::Scoped<WithClose> own([&](const WithClose&) { seen.push_back("own"); });
        kqScreens::show(WithClose{[&] { ++closed; }});
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(lines.empty());
    }
    kqScreens::show(ShowCount{2});
    EXPECT_FALSE(kqScreens::show(IsOn{}));
    EXPECT_EQ(seen, (std::vector<std::string>{"own", "game 2"}));
}

TEST(ScreensTest, ARegistrationRefusesASecondOpenerOfOneRequestAndEndsWithItsScope) {
    kqScreens::Scoped<ShowCount> before([](const ShowCount&) {});
    std::vector<std::string> seen;
    {
        kqScreens::Registration pass;
        kqScreens::handle<ShowCount>([&](const ShowCount&) { seen.push_back("first"); });
        kqScreens::handle<IsOn>([](const IsOn&) { return false; });
        try {
            kqScreens::handle<ShowCount>([&](const ShowCount&) { seen.push_back("second"); });
            ADD_FAILURE() << "a second opener of one request was taken";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("ShowCount"), std::string::npos) << e.what();
        }
        kqScreens::show(ShowCount{});
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first"})) << "the first opener stays";

    // A new pass starts afresh, and outside one an opener replaces the one before.
    {
        kqScreens::Registration again;
        EXPECT_NO_THROW(kqScreens::handle<ShowCount>([&](const ShowCount&) { seen.push_back("again"); }));
    }
    kqScreens::handle<ShowCount>([&](const ShowCount&) { seen.push_back("replaced"); });
    kqScreens::show(ShowCount{});
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "replaced"}));
    kqScreens::handle<IsOn>({});
}

}  // namespace
