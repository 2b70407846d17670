// The tavern lesson's last finger: the tavern's close button brought into the design space, its x
// converted on wide screens only (and moved 15 further), its y raised above the button.
#include "game/gamelogic/guide/kqGuideBuildingBar.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"

namespace {

struct CloseCase {
    engine::Size frame;
    float x;
};

class GuideBuildingBarFrameTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(GuideBuildingBarFrameTest, TheCloseButtonsPointIsConvertedOnWideScreensAndRaisedAboveIt) {
    const CloseCase& c = GetParam();
    engine::testing::Harness h(c.frame);
    std::unique_ptr<kqLayout> layout(createLayout());
    g_Layout = layout.get();
    // A 70 x 60 close button at (1080, 600).
    const engine::Vec2 point = kqGuideBuildingBar::closeButtonPoint({1080, 600}, {70, 60});
    EXPECT_NEAR(point.x, c.x, 1e-3);
    EXPECT_EQ(point.y, 645) << "half its height and 15 above its place";
    g_Layout = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Frames, GuideBuildingBarFrameTest,
                         ::testing::Values(
                             // 4:3: x as it stands.
                             CloseCase{{1024, 768}, 1080},
                             // The design frame: (240 + 70) * (1.777 - 1.775) and 15 added.
                             CloseCase{{1136, 640}, 1095.62f}, CloseCase{{1920, 1080}, 1096.44903f}));

}  // namespace
