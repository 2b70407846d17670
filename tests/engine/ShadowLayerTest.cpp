/*
 * Checks that a shadow layer draws one full-size dark rectangle, and that its round hole reaches
 * both the hit test and the draw command and leaves both once cleared.
 */
#include <gtest/gtest.h>

#include "engine/ShadowLayer.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

TEST(ShadowLayer, DarkRectWithARoundHole) {
    engine::testing::Harness h;
    auto l = ShadowLayer::create(Color4B(0, 0, 0, 180));
    EXPECT_EQ(l->getContentSize(), Size(1136, 640));
    l->setHole({300, 200}, 50);
    // From the centre (300, 200), (330, 230) lies about 42.4 away, inside radius 50. (340, 240)
    // lies about 56.6 away although each axis differs by only 40, so the test must be round, not
    // square.
    EXPECT_TRUE(l->isInHole({330, 230}));
    EXPECT_FALSE(l->isInHole({340, 240}));

    RecordingRenderer r;
    l->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.commands.size(), 1u);
    const auto& c = r.commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Rect);
    EXPECT_EQ(c.worldRect, Rect(0, 0, 1136, 640));
    EXPECT_EQ(c.color, Color4B(0, 0, 0, 180));
    EXPECT_TRUE(c.hasHole);
    EXPECT_EQ(c.holeCenter, Vec2(300, 200));
    EXPECT_EQ(c.holeRadius, 50);

    l->clearHole();
    RecordingRenderer r2;
    l->visit(r2, AffineTransform::identity());
    EXPECT_FALSE(r2.commands.at(0).hasHole);
    EXPECT_FALSE(l->isInHole({300, 200}));
}
