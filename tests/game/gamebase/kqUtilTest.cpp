/*
 * Checks the general helpers in four groups: turning JSON values into table text and copying them,
 * hit tests and screen size, making controls, and moving or paging list views. The value tests
 * need no engine and use plain TEST; the others run on the game fixture. Failure cases stand
 * beside the normal ones, since callers rely on null nodes, missing pictures and out-of-range rows
 * being turned down quietly.
 */
#include "game/gamebase/kqUtil.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EditBox.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Scene.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "tests/game/GameTestSupport.hpp"

using Json = nlohmann::ordered_json;

namespace {

using UtilTest = gametest::GameTest;

// ---- Values ------------------------------------------------------------------------------------

TEST(RvSerialize, WritesTablesInTheLiteralFormOfSerialize) {
    // Holds a number, a nested list with a negative entry and non-ASCII text. In the output, list
    // entries are keyed from 1 and every entry, the last included, ends with a comma and a line
    // break.
    const Json record = Json::parse(R"({"Id":3,"List":[12,-1,60],"Name":"Tào Tháo"})");
    const std::optional<std::string> text = rvSerialize(record);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "{\n[\"Id\"]=3,\n[\"List\"]={\n[1]=12,\n[2]=-1,\n[3]=60,\n},\n[\"Name\"]=\"Tào Tháo\",\n}");
    EXPECT_EQ(*text, *serialize(record));
    EXPECT_EQ(rvSerialize(Json(12)), "12");
    // A JSON null gives no text at all, which differs from an empty string or an empty table.
    EXPECT_FALSE(rvSerialize(Json()).has_value());
    // And it reads back.
    EXPECT_EQ(rvUnserialize(*text), Json::parse(R"({"Id":3,"List":[12,-1,60],"Name":"Tào Tháo"})"));
}

TEST(RvSerialize, AValueWithoutALiteralFormIsAnError) {
    // Caught by hand instead of with EXPECT_THROW because the message is checked too. FAIL is
    // reached only when nothing was thrown.
    try {
        rvSerialize(Json::binary({1, 2}));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "can not rvSerialize a userdata type.");
    }
}

TEST(CopyTable, CopiesDeeplyAndAbsentGivesAnEmptyTable) {
    Json original = Json::parse(R"({"a":{"b":[1,2]}})");
    Json copy = copyTab(original);
    // Writes at the deepest level: a copy sharing any inner table would change the original's 1 to
    // 9 as well.
    copy["a"]["b"][0] = 9;
    EXPECT_EQ(original["a"]["b"][0], 1);
    EXPECT_EQ(kqUtil::copyTable(Json()), Json::array());
}

// ---- Hit tests and screen ----------------------------------------------------------------------

TEST_F(UtilTest, PointInCtrlNeedsTheWholeChainVisibleAndTheExFormDoesNot) {
    auto panel = engine::Node::create();
    panel->setPosition(100, 100);
    auto button = engine::Node::create();
    button->setContentSize({50, 20});
    button->setPosition(10, 10);
    panel->addChild(button.get());

    // Panel and button offsets add up, so the button covers x 110 to 160 and y 110 to 130. The
    // panel's own corner (100, 100) therefore misses.
    EXPECT_TRUE(kqUtil::PointInCtrl(button.get(), 120, 115));
    EXPECT_FALSE(kqUtil::PointInCtrl(button.get(), 100, 100));
    panel->setVisible(false);
    EXPECT_FALSE(kqUtil::PointInCtrl(button.get(), 120, 115));
    // The same point that has just failed for the hidden panel hits here, because this form looks
    // at geometry alone.
    EXPECT_TRUE(kqUtil::PointInCtrlEx(button.get(), 120, 115));
    EXPECT_FALSE(kqUtil::PointInCtrl(nullptr, 0, 0));
    EXPECT_FALSE(kqUtil::PointInCtrlEx(nullptr, 0, 0));
    EXPECT_FALSE(kqUtil::hasVisibleParent(button.get()));
}

// A frame narrower in proportion than the 1136 x 640 design, which forces bars above and below.
// The base constructor sets the frame before the body creates the layout, so the layout is made
// for this size.
class NarrowScreenTest : public gametest::GameTest {
protected:
    NarrowScreenTest() : gametest::GameTest({1024, 768}) { g_Layout = createLayout(); }
};

TEST_F(NarrowScreenTest, ScreenSizeLeavesOutTheLetterboxBars) {
    engine::Size size = kqUtil::getScreenSize();
    EXPECT_FLOAT_EQ(size.width, 1024);
    // The width sets the scale, 1024 / 1136 or about 0.901, so 640 becomes about 576.9 of the 768
    // available.
    EXPECT_NEAR(size.height, 640.0 * 1024 / 1136, 1e-3);
}

TEST_F(UtilTest, ScreenSizeOnAWideFrameIsTheFrame) {
    g_Layout = createLayout();
    EXPECT_EQ(kqUtil::getScreenSize(), engine::Size(1136, 640));
}

// ---- Controls ----------------------------------------------------------------------------------

TEST_F(UtilTest, EditBoxTakesTheParentsWidthAndTheGameFont) {
    auto parent = engine::Node::create();
    parent->setContentSize({300, 80});
    auto box = kqUtil::createEditBox(parent.get(), "Tài khoản", 12);
    ASSERT_TRUE(box);
    // Only the width follows the parent; the height is 40 although the parent is 80 high.
    EXPECT_EQ(box->getContentSize(), engine::Size(300, 40));
    EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0, 0));
    // The parent only lends its width here. The caller has to add the box itself, unlike the
    // progress timer below, which arrives already attached.
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(box->getPlaceHolder(), "Tài khoản");
    EXPECT_EQ(box->getMaxLength(), 12);
    EXPECT_EQ(box->getFontColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(box->getReturnType(), engine::KeyboardReturnType::Done);
    EXPECT_FALSE(kqUtil::createEditBox(nullptr, "", 5));
}

TEST_F(UtilTest, ProgressTimerIsFullCentredAndFillsFromTheLeft) {
    auto parent = engine::Node::create();
    parent->setContentSize({200, 50});
    auto bar = kqUtil::createProgressTimer(parent.get(), "image/common/btn_yellow.png");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getParent(), parent.get());
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    // A midpoint at x 0 with a change rate along x alone makes the bar grow rightwards from its
    // left edge at full height.
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 1));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    // The picture is 170 x 58.
    EXPECT_EQ(bar->getPosition(), engine::Vec2(15, -4));
    EXPECT_FALSE(kqUtil::createProgressTimer(parent.get(), "image/none.png"));
}

// ---- List views --------------------------------------------------------------------------------

struct OffsetCase {
    // Becomes the suffix of the test's name, so it has to be unique and use only letters, digits
    // and underscores.
    const char* name;
    int direction;
    int fillOrder;
    int index;
    engine::Vec2 offset;
};
// Uses WithParamInterface because the game fixture already brings in testing::Test; TestWithParam
// would add it a second time.
class TableOffsetTest : public UtilTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(TableOffsetTest, ScrollsTheCellIntoView) {
    const OffsetCase& c = GetParam();
    auto view = engine::ScrollView::create({100, 100});
    view->setContentSize({1000, 1000});
    // An offset no scroll would produce, so a call that does nothing can be recognised. The
    // vertical bottom-up case also counts from it: -1 - 3 * 100 = -301.
    view->setContentOffset({-1, -1});
    kqUtil::setTableViewOffset(view.get(), c.direction, c.fillOrder, 2, 10, 100, c.index);
    EXPECT_EQ(view->getContentOffset(), c.offset);
}

constexpr int kV = static_cast<int>(engine::ScrollDirection::Vertical);
constexpr int kH = static_cast<int>(engine::ScrollDirection::Horizontal);
// Top-down vertical gives 100 - 1000 + 3 * 100 = -600, and top-down horizontal -1000 + 3 * 100 =
// -700. Index 1 is already on the first page and 11 exceeds the total of 10, so both leave the
// offset untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableOffsetTest,
    ::testing::Values(OffsetCase{"vertical_top_down", kV, kTableViewFillTopDown, 3, {0, -600}},
                      OffsetCase{"vertical_bottom_up", kV, kTableViewFillBottomUp, 3, {0, -301}},
                      OffsetCase{"horizontal_top_down", kH, kTableViewFillTopDown, 3, {-700, 0}},
                      OffsetCase{"horizontal_bottom_up", kH, kTableViewFillBottomUp, 3, {-300, 0}},
                      OffsetCase{"on_the_first_page", kV, kTableViewFillTopDown, 1, {-1, -1}},
                      OffsetCase{"beyond_the_total", kV, kTableViewFillTopDown, 11, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UtilTest, PagedListLoadsWhenItStandsAtItsEnd) {
    int loads = 0;
    auto load = [&] { ++loads; };
    auto view = engine::ScrollView::create({100, 100});
    view->setContentSize({1000, 1000});

    // Sideways (the two paged lists): the far end is at x -900.
    view->setContentOffset({-450, 0});
    // Halfway along the list, so the callback must not run.
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(view.get(), 100, 1, load));
    view->setContentOffset({-900, 0});
    EXPECT_TRUE(kqUtil::refreshTableViewLoad(view.get(), 100, 1, load));
    EXPECT_EQ(loads, 1);

    // Direction 0 measures the height: pulled past either end.
    view->setContentOffset({0, -450});
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(view.get(), 100, 0, load));
    view->setContentOffset({0, 10});
    EXPECT_TRUE(kqUtil::refreshTableViewLoad(view.get(), 100, 0, load));
    EXPECT_EQ(loads, 2);

    // Everything (nearly) fits: nothing to load.
    view->setContentSize({104, 104});
    // Well past the end, yet nothing loads: content of 104 in a view of 100 counts as fitting, and
    // that outweighs the offset.
    view->setContentOffset({-50, 50});
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(view.get(), 100, 1, load));
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(nullptr, 100, 1, load));
    // A missing callback is refused like a missing view, and the count of 2 shows that none of
    // these calls loaded.
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(view.get(), 100, 1, nullptr));
    EXPECT_EQ(loads, 2);
}

}  // namespace
