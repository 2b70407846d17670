// The gift preview over the shipped layouts and award boxes: heroes before the rest, box and
// data order kept, rows of five made once, boxes and rows that preview nothing, and the bag's
// Preview button that opens it for the bound box.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/data/kqItemAwardBoxTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqBagPreShowWnd.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The box id is the entry's second value. The cast is written out because brace initialisation
// refuses to narrow an int variable to a double by itself.
kqAwardList boxes(std::initializer_list<int> ids) {
    kqAwardList out;
    for (int id : ids) out.push_back(kqAwardEntry{6, static_cast<double>(id), 1});
    return out;
}

class BagPreShowTest : public roletest::RoleTest {
protected:
    // Opens the preview on the window stack, as a caller in the game would, and steps one frame
    // before the cells are read.
    kqBagPreShowWnd& open(const kqAwardList& contains) {
        onWndStack([&](kqWndStack& stack) { kqWnd::showBagPreShow(stack, contains); });
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqBagPreShowWnd>(kqWnd::BagPreShow);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // What the shown cells hold, in order: {award type, id}.
    static std::vector<std::pair<int, int>> shown(const kqBagPreShowWnd& wnd) {
        // Cells are made a whole row at a time, so some may be spare. Hidden ones are skipped, and
        // what remains is compared in display order.
        std::vector<std::pair<int, int>> out;
        for (const auto& cell : wnd.items())
            if (cell->isVisible()) out.push_back({cell->awardType(), cell->awardId()});
        return out;
    }
    // Replaces all the rows of that box id in the test's table, or adds the box if the id is new.
    void plantBox(int id, std::vector<kqItemAwardBoxRecord> rows) {
        config->edit<kqItemAwardBoxTable>().records[id] = std::move(rows);
    }
    // Only the type, id, count and preview mark vary between rows. Probability is the same for
    // all, so it cannot explain why a row is left out.
    static kqItemAwardBoxRecord row(int type, int tid, int count, int preview) {
        kqItemAwardBoxRecord r;
        r.awardType = type;
        r.templateId = tid;
        r.count = count;
        r.probability = 100;
        r.preShow = preview;
        return r;
    }
};

TEST_F(BagPreShowTest, TheHeroesOfBothBoxesComeFirstThenTheRestInBoxAndDataOrder) {
    // Both boxes go in at once, so heroes 1022 and 1009 must come before the fragments and items,
    // whichever box they belong to.
    kqBagPreShowWnd& wnd = open(boxes({2001, 2003}));
    EXPECT_EQ(wnd.title()->getString(), getStringTable(400302));
    const std::vector<std::pair<int, int>> want = {
        {EAwardType_Hero, 1022},    {EAwardType_Hero, 1009},    {EAwardType_HeroFrag, 1001},
        {EAwardType_HeroFrag, 1021}, {EAwardType_HeroFrag, 1016}, {EAwardType_Item, 4001001},
        {EAwardType_Item, 4001002}, {EAwardType_Item, 4002001}, {EAwardType_Gold, -1}};
    EXPECT_EQ(shown(wnd), want);
    // Nine awards at five a row need two rows, which makes ten cells and leaves the tenth without
    // an award.
    EXPECT_EQ(wnd.rowCount(), 2u);
    ASSERT_EQ(wnd.items().size(), 10u);
    EXPECT_FALSE(wnd.items()[9]->isVisible()) << "the second row's last cell";
}

TEST_F(BagPreShowTest, RowsNotMarkedAndBoxesTheTableLacksPreviewNothingAndRowsAreReused) {
    // The rows of 9101 all carry mark 1. Those of 9102 carry 0 and 2, so neither previews: a mark
    // other than 0 is not enough.
    plantBox(9101, {row(EAwardType_HeroFrag, 1001, 10, 1), row(EAwardType_Gold, -1, 500, 1), row(EAwardType_Item, 4001001, 2, 1)});
    plantBox(9102, {row(EAwardType_Hero, 1022, 1, 0), row(EAwardType_Item, 4001001, 1, 2)});
    kqBagPreShowWnd& wnd = open(boxes({2001, 2003}));
    // The first opening makes two rows, ten cells. The count is kept to show that the shorter
    // lists afterwards neither add nor drop cells.
    const size_t made = wnd.items().size();
    // Id 9999 is in no table and sits between two known boxes, so skipping it must not stop the
    // box after it. Three awards remain, which is one row in use out of the two made.
    wnd.refresh(boxes({9102, 9999, 9101}));
    const std::vector<std::pair<int, int>> want = {
        {EAwardType_HeroFrag, 1001}, {EAwardType_Gold, -1}, {EAwardType_Item, 4001001}};
    EXPECT_EQ(shown(wnd), want) << "the fragment, the gold, the item, as the box lists them";
    EXPECT_EQ(wnd.rowCount(), 1u);
    EXPECT_EQ(wnd.items().size(), made) << "the rows made before are reused";
    wnd.refresh(boxes({9102}));
    EXPECT_TRUE(shown(wnd).empty());
    // An empty list must clear the window just as a box without previews does.
    wnd.refresh({});
    EXPECT_TRUE(shown(wnd).empty());
}

TEST_F(BagPreShowTest, TheBagsPreviewButtonOpensItForTheBoundBox) {
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
        Json::array({{{"ItemId", 5}, {"TemplateId", 4005002}, {"Count", 1}, {"Level", 1}}});
    // The bag data is written before the bag is shown, so the window finds the box when it opens.
    kqScreens::show(kqShowBag{});
    h.stepFrames(1);
    kqBagWnd* bag = scene->getWnd<kqBagWnd>(kqWnd::Bag);
    ASSERT_TRUE(bag && bag->isShow());
    bag->selectTab(EBagTab::GiftBag);
    bag->doSelectTab();
    kqBagDetail& panel = *bag->panelDetail();
    // No cell is tapped here: choosing the tab already binds its entry to the detail panel, and
    // the preview is opened for that entry.
    ASSERT_TRUE(panel.bound());
    ASSERT_TRUE(onScreen(panel.btnPreShow())) << "a box of sub class 1 offers its preview";
    h.tapNode(panel.btnPreShow());
    h.stepFrames(1);
    auto* wnd = scene->getWnd<kqBagPreShowWnd>(kqWnd::BagPreShow);
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_EQ(shown(*wnd).size(), 10u) << "the gem box's ten gems";
}

}  // namespace
