// Windows opened against the stand-in as a player opens them, at the frame sizes players use:
// what must be read or tapped in them lies under nothing else the screen draws after it, as the
// headless renderer records the drawn rectangles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"

namespace {

// What lies over what once a window shows: both found in the running windows.
struct Covering {
    const char* name;
    // Opens the window; the pair of nodes judged, or nothing when it did not open.
    std::function<std::pair<const engine::Node*, const engine::Node*>(kqWndStack&)> open;
};

std::pair<const engine::Node*, const engine::Node*> none() { return {nullptr, nullptr}; }

const Covering kCoverings[] = {
    {"the chapter list's chat button over its first cards",
     [](kqWndStack& stack) {
         kqWnd::showWarPath(stack, ELevelMode::ELevelMode_Normal);
         auto* wnd = stack.getWnd<kqWarPathWnd>(kqWnd::WarPath);
         if (!wnd || !wnd->isShow()) return none();
         return std::pair<const engine::Node*, const engine::Node*>{wnd->btnChat(), wnd->strip()};
     }},
};

using Param = std::tuple<Covering, engine::Size>;

class NothingCoversTest : public e2etest::ClientServerTest, public ::testing::WithParamInterface<Param> {
protected:
    NothingCoversTest() : ClientServerTest(defaultOptions(), std::get<1>(GetParam())) {}
};

TEST_P(NothingCoversTest, NothingLiesOverWhatMustBeReadOrTapped) {
    const Covering& c = std::get<0>(GetParam());
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    const auto [over, under] = c.open(*g_MainScene);
    ASSERT_TRUE(over && under) << c.name << ": the window did not open";
    h.stepFrames(60);
    for (const std::string& f : e2etest::coverFaults(h.draw(), over, under)) ADD_FAILURE() << c.name << ": " << f;
}

std::string frameName(engine::Size s) {
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

INSTANTIATE_TEST_SUITE_P(Windows, NothingCoversTest,
                         ::testing::Combine(::testing::ValuesIn(kCoverings),
                                            ::testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{800, 600})),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return "case" + std::to_string(info.index / 3) + "_" + frameName(std::get<1>(info.param));
                         });

}  // namespace
