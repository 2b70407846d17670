// The award box preview of a world city node.
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamelogic/widgets/award/kqAwardboxViewWnd.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

// Rewards reach the window as CSV rows: a test appends to `rows`, and open() publishes them as
// config before showing the preview. `tips` logs tip traffic in order, as "type:id" when a tip is
// asked for and "hide" when it is dropped, so a test can compare the log instead of looking for a
// tip window.
class AwardboxViewTest : public playertest::PlayerTest {
protected:
    AwardboxViewTest() {
        if (!isStringTableLoaded()) loadStringTable();
        // The header is pushed twice, so reward rows start at index 2. Cells are strings in this
        // column order, and a row appended by a test has to follow it.
        rows.push_back({"nodeId", "awardType", "templateId", "count", "probability", "rem"});
        rows.push_back(rows.front());
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        // The handlers belong to the cell class, not to one cell, and they capture this fixture.
        // They must not outlive it, which is why the destructor sets both back to null.
        kqAwardCell::setAwardTipHandlers(
            [this](int type, int id, engine::Vec2) { tips.push_back(std::to_string(type) + ":" + std::to_string(id)); },
            [this] { tips.push_back("hide"); });
    }
    ~AwardboxViewTest() override { kqAwardCell::setAwardTipHandlers(nullptr, nullptr); }

    // `n` item rewards of node `node`, items 401.. of quality 1..6 in turn.
    void rewards(int node, int n) {
        // Each pass creates the item record and the row that refers to it. With n = 7 the items
        // are 401 to 407, where 406 has quality 6 and 407 starts again at quality 1. Each row
        // carries a count of 2.
        for (int i = 0; i < n; ++i) {
            item(401 + i, 1, 1, 1 + i % 6);
            rows.push_back({std::to_string(node), std::to_string(EAwardType_Item), std::to_string(401 + i), "2", "10", ""});
        }
    }
    kqAwardboxViewWnd* open(int node) {
        // The config gets its own copy of `rows`, so rows appended after this call are not seen
        // until the next open(). It has to be stored before the window is shown, because the
        // window fills itself from it.
        config->put(kqWorldCityRewardRows{std::make_shared<const kqCsvRows>(rows)});
        kqWnd::showAwardboxView(*scene, node);
        return scene->getWnd<kqAwardboxViewWnd>(kqWnd::AwardboxView);
    }
    static int filled(const kqAwardboxViewWnd* wnd) {
        int n = 0;
        // isVisible() adds 0 or 1, so the sum is the number of cells whose content is showing.
        // Cells that exist but stand empty are not counted.
        for (const auto& cell : wnd->items()) n += cell->layerContent()->isVisible();
        return n;
    }

    kqCsvRows rows;
    std::vector<std::string> tips;
};

// A row holds six cells, so seven rewards need two rows and twelve cells: the first row is full,
// and the second has one filled cell, index 6, followed by five empty ones.
TEST_F(AwardboxViewTest, SevenRewardsFillARowAndOneCell) {
    rewards(7, 7);
    kqAwardboxViewWnd* wnd = open(7);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_NE(wnd->modelLayer(), nullptr);
    EXPECT_TRUE(wnd->layerBackGround() && wnd->layerBackGroundShowHead() && wnd->layerBackGroundShowRes());
    EXPECT_FALSE(wnd->scrollNode()->isVisible());
    ASSERT_EQ(wnd->lines().size(), 2u);
    ASSERT_EQ(wnd->items().size(), 12u);
    EXPECT_EQ(wnd->tableViewHelper()->getCellCount(), 2u);
    EXPECT_EQ(filled(wnd), 7);
    EXPECT_FALSE(wnd->items()[7]->layerContent()->isVisible());
    EXPECT_EQ(wnd->lines()[0]->getContentSize(), (engine::Size{780, 130}));
    // Six cells at a step of 130 start at 0, 130, and so on up to 650, and together they take up
    // the row's width of 780.
    for (int c = 0; c < 6; ++c) EXPECT_EQ(wnd->items()[c]->getPosition(), (engine::Vec2{130.0f * c, 0}));
    // Best quality first: the quality-6 item 406 leads.
    EXPECT_EQ(wnd->items()[0]->awardId(), 406);
    EXPECT_EQ(wnd->items()[0]->lbName()->getString(), "item406");
    EXPECT_EQ(wnd->items()[0]->lbCount()->getString(), "2");
}

// Thirteen rewards need three rows of six, 18 cells. Going to a node with two rewards must lower
// the table's cell count to 1 while the three built rows stay in memory for reuse.
TEST_F(AwardboxViewTest, RowsAreKeptAndReusedForASmallerNode) {
    rewards(1, 13);
    rewards(2, 2);
    kqAwardboxViewWnd* wnd = open(1);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->lines().size(), 3u);
    EXPECT_EQ(filled(wnd), 13);
    // The reference keeps the row alive, so the later comparison proves that the same node is
    // reused. With a bare pointer, a new row allocated at the old address could pass as the old
    // one.
    const engine::RefPtr<engine::Node> firstRow = wnd->lines()[0];
    wnd->hide();
    // The return value is dropped because the test goes on with `wnd`: hiding and showing again
    // must keep the same window object.
    open(2);
    EXPECT_EQ(wnd->lines().size(), 3u);
    EXPECT_EQ(wnd->items().size(), 18u);
    EXPECT_EQ(wnd->lines()[0], firstRow);
    EXPECT_EQ(wnd->tableViewHelper()->getCellCount(), 1u);
    EXPECT_EQ(filled(wnd), 2);
    for (size_t k = 2; k < 18; ++k) EXPECT_FALSE(wnd->items()[k]->layerContent()->isVisible()) << k;
    // An unused row is taken out of the node tree, not merely left there with its contents hidden.
    EXPECT_EQ(wnd->lines()[1]->getParent(), nullptr);
    // A cell that showed an award before and is empty now gives no tip.
    ASSERT_TRUE(wnd->items()[5]->awardInfo().has_value());
    // The cell still holds the award from the first node, so a stored award alone must not open a
    // tip. The cell's being empty now has to count.
    wnd->items()[5]->onTouchDown();
    EXPECT_TRUE(tips.empty());

    // A node without rewards: an empty list, the rows still kept.
    open(99);
    EXPECT_EQ(wnd->tableViewHelper()->getCellCount(), 0u);
    EXPECT_EQ(filled(wnd), 0);
    EXPECT_EQ(wnd->lines().size(), 3u);
}

TEST_F(AwardboxViewTest, ACurrencyShowsItsCountWithAnEmptyName) {
    // Gold has no item record, so the template id is -1. The cell must still count as filled and
    // show 5000, with the name left empty and neither fragment mark visible.
    rows.push_back({"5", std::to_string(EAwardType_Gold), "-1", "5000", "1", ""});
    kqAwardboxViewWnd* wnd = open(5);
    ASSERT_NE(wnd, nullptr);
    kqAwardboxviewItem* cell = wnd->items()[0].get();
    EXPECT_TRUE(cell->layerContent()->isVisible());
    EXPECT_EQ(cell->lbName()->getString(), "");
    EXPECT_EQ(cell->lbCount()->getString(), "5000");
    EXPECT_TRUE(cell->lbCount()->isVisible());
    EXPECT_FALSE(cell->spriteHeroFrag()->isVisible());
    EXPECT_FALSE(cell->spriteEquipFrag()->isVisible());
}

TEST_F(AwardboxViewTest, AFilledCellShowsTheTipWhileHeldAndAnEmptyOneNothing) {
    rewards(3, 1);
    kqAwardboxViewWnd* wnd = open(3);
    ASSERT_NE(wnd, nullptr);
    h.stepFrames(1);
    const engine::Vec2 at = engine::testing::Harness::centerOf(wnd->items()[0]->btnFrame());
    h.touchDown(at);
    // Checked before the finger lifts: the press alone must ask for the tip, and exactly once,
    // since the whole log is compared.
    EXPECT_EQ(tips, (std::vector<std::string>{std::to_string(EAwardType_Item) + ":401"}));
    h.touchUp(at);
    EXPECT_EQ(tips.back(), "hide");
    tips.clear();
    // The handler is called directly, so silence here comes from the cell's own decision and not
    // from a touch that missed the button.
    wnd->items()[1]->onTouchDown();
    EXPECT_TRUE(tips.empty());
    // The close button hides the preview.
    h.tapNode(wnd->btnClose());
    EXPECT_FALSE(wnd->isShow());
}

// The glow starts at quality 4 for items and heroes, whole or as fragments, but at 5 for
// god-equipment parts. Item 503 therefore stays dark at quality 4 while 501 glows at the same
// quality. Gold and an id without a record, such as 999, give no glow.
TEST_F(AwardboxViewTest, OnlyPreciousAwardsWouldGlow) {
    item(501, 1, 1, 4);                                   // purple item
    item(502, 1, 1, 3);                                   // blue item
    item(503, EItemType::EItemType_GodEquipPart, 1, 4);   // purple god-equipment part
    item(504, EItemType::EItemType_GodEquipPart, 1, 5);   // golden god-equipment part
    hero(1001, 1).quality = 4;
    hero(1002, 1).quality = 3;
    struct Case {
        int type, id;
        bool glow;
    };
    const Case cases[] = {
        {EAwardType_Item, 501, true},      {EAwardType_ItemFrag, 502, false}, {EAwardType_Item, 503, false},
        {EAwardType_ItemFrag, 504, true},  {EAwardType_Hero, 1001, true},     {EAwardType_HeroFrag, 1002, false},
        {EAwardType_Gold, -1, false},      {EAwardType_Item, 999, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kqAwardboxviewItem::nameAndGlow(c.type, c.id).glow, c.glow) << c.type << "/" << c.id;
    // The preview never switches the glow on, so its cells carry none.
    rows.push_back({"4", std::to_string(EAwardType_Item), "501", "1", "1", ""});
    // Item 501 is one that nameAndGlow() marks as glowing, so the missing effect node shows that
    // the preview leaves the glow off, not that the award fails to earn it.
    kqAwardboxViewWnd* wnd = open(4);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->items()[0]->texiao(), nullptr);
}

}  // namespace
