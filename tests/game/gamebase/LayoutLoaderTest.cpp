/*
 * Checks how a loaded layout is scaled and placed for a frame of a given size. The frame size is
 * the test parameter: it goes to the base fixture, the global layout is then created, and load()
 * runs LayoutLoader and returns the root node with its reader. The expected numbers follow from a
 * 1136 x 640 design, the size at which the root keeps scale 1.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

class LayoutLoaderTest : public gametest::GameTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    LayoutLoaderTest() : gametest::GameTest(GetParam()) {
        director()->getFileUtils()->addResourceRoot(std::string(KQ_TEST_FIXTURES) + "/game");
        g_Layout = createLayout();
    }
    // Gives the loader a new reader on each call, so no state passes between loads. The two flags
    // default to off, which means that a plain load both fits and centres the root.
    LayoutLoadResult load(const std::string& name, bool noFit = false, bool noCenter = false) {
        return LayoutLoader(name, engine::LayoutReader::create().get(), true, "", noFit, noCenter);
    }
};

// An empty subclass gives each frame its own suite name, so INSTANTIATE_TEST_SUITE_P can bind one
// size to its tests without running the others at that size.
class NarrowFrame : public LayoutLoaderTest {};
class WideFrame : public LayoutLoaderTest {};
class DesignFrame : public LayoutLoaderTest {};

TEST_P(NarrowFrame, ScalesByTheWidthAndCentresBetweenTheBars) {
    LayoutLoadResult r = load("fit_test");
    ASSERT_TRUE(r);
    // 1024 / 1136 = 0.901408, used on both axes.
    EXPECT_NEAR(r.root->getScaleX(), 0.901408, 1e-5);
    EXPECT_NEAR(r.root->getScaleY(), 0.901408, 1e-5);
    EXPECT_NEAR(r.root->getPositionX(), 0, 1e-4);
    // The scaled design is 640 x 0.901408 = 576.901 high, and half of the remaining 191.099 lies
    // below it.
    EXPECT_NEAR(r.root->getPositionY(), 95.5493, 1e-3);
    // Children keep their own scales on a narrow frame.
    EXPECT_FLOAT_EQ(r.root->getChildByTag(2)->getScaleX(), 2);
    EXPECT_FLOAT_EQ(r.root->getChildByTag(2)->getScaleY(), 3);
    EXPECT_EQ(r.reader->getRootNode(), r.root.get());
}
TEST_P(NarrowFrame, TheNoCentreFlagScalesButLeavesThePosition) {
    LayoutLoadResult r = load("fit_test", false, true);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r.root->getScaleY(), 0.901408, 1e-5);
    EXPECT_EQ(r.root->getPosition(), engine::Vec2(0, 0));
}
INSTANTIATE_TEST_SUITE_P(Frames, NarrowFrame, ::testing::Values(engine::Size{1024, 768}));

TEST_P(WideFrame, FillsBothAxesAndKeepsTheChildrensProportions) {
    LayoutLoadResult r = load("fit_test");
    ASSERT_TRUE(r);
    // The axes are scaled apart here: 960 / 1136 = 0.845070 across and 640 / 640 = 1 up.
    EXPECT_NEAR(r.root->getScaleX(), 0.845070, 1e-5);
    EXPECT_FLOAT_EQ(r.root->getScaleY(), 1);
    EXPECT_NEAR(r.root->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(r.root->getPositionY(), 0, 1e-4);
    // The correction is ky / kx = 1 / 0.845070 = 1.183333. It multiplies the designed scale, so
    // child 2 goes from 2 to 2.366667 instead of being reset.
    EXPECT_NEAR(r.root->getChildByTag(1)->getScaleX(), 1.183333, 1e-5);
    EXPECT_NEAR(r.root->getChildByTag(2)->getScaleX(), 2 * 1.183333, 1e-5);
    EXPECT_FLOAT_EQ(r.root->getChildByTag(2)->getScaleY(), 3);
    // Only direct children are corrected.
    EXPECT_FLOAT_EQ(r.root->getChildByTag(2)->getChildByTag(3)->getScaleX(), 1);
    // On screen, the child is as wide as it is high times its design ratio (scaled by ky).
    engine::Rect box = r.root->getChildByTag(1)->getWorldBoundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 50, 1e-3);
}

TEST_P(WideFrame, TheNoFitFlagKeepsTheDesignedLayout) {
    LayoutLoadResult r = load("fit_test", true);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r.root->getScaleX(), 1);
    EXPECT_FLOAT_EQ(r.root->getScaleY(), 1);
    EXPECT_FLOAT_EQ(r.root->getChildByTag(1)->getScaleX(), 1);
    EXPECT_FLOAT_EQ(r.root->getChildByTag(2)->getScaleX(), 2);
    EXPECT_EQ(r.root->getPosition(), engine::Vec2(0, 0));
}

TEST_P(WideFrame, GivesNothingWithoutAProxyOrALayout) {
    // Called directly because load() cannot pass a null reader.
    EXPECT_FALSE(LayoutLoader("fit_test", nullptr, true, ""));
    LayoutLoadResult r = load("no_such_layout");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.reader);
    EXPECT_TRUE(h.logged("no_such_layout"));
}

TEST_P(WideFrame, ALayoutWithoutContentSizeIsLeftAsDesigned) {
    LayoutLoadResult r = load("no_size");
    ASSERT_TRUE(r);
    // A fitted root would have 0.845070 on this frame, so 1 shows that the fit was skipped while
    // the load still succeeded.
    EXPECT_FLOAT_EQ(r.root->getScaleX(), 1);
    EXPECT_TRUE(h.logged("has no content size"));
}
INSTANTIATE_TEST_SUITE_P(Frames, WideFrame, ::testing::Values(engine::Size{960, 640}));

TEST_P(DesignFrame, AutoPlayTimelinesRunOnLoad) {
    LayoutLoadResult r = load("auto_play");
    ASSERT_TRUE(r);
    ASSERT_NE(r.reader->getAnimationManager(), nullptr);
    EXPECT_EQ(r.reader->getAnimationManager()->getRunningSequenceName(), "appear");
    // At the design size both ratios are 1, so neither the root nor its child is rescaled.
    EXPECT_FLOAT_EQ(r.root->getScaleX(), 1);
    EXPECT_FLOAT_EQ(r.root->getChildByTag(1)->getScaleX(), 1);
}
INSTANTIATE_TEST_SUITE_P(Frames, DesignFrame, ::testing::Values(engine::Size{1136, 640}));

}  // namespace
