// The one dispatcher of the screens the model asks for: a registered opener gets the typed
// request, a request nobody registered shows nothing and is logged once, a test's own opener
// gives the one before back, and an opener may register another while it runs.
#include <gtest/gtest.h>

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

}  // namespace
