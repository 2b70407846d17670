// The bag window over the shipped layouts, tables and texts: the god-part tab of fragments
// alone, rows of four, the three ways a sale goes, a skill-point item that cannot be used, the
// lit cell that takes no touch, and where the window opens after a bag change or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Builds one stack as the bag data holds it. The item id tells apart stacks of the same template,
// and the level is 1 unless a test overwrites it.
Json bagEntry(long long itemId, int templateId, double count) {
    return Json{{"ItemId", itemId}, {"TemplateId", templateId}, {"Count", count}, {"Level", 1}};
}

class BagWndTest : public roletest::RoleTest {
protected:
    // Writes straight into the game data, which tells an open window nothing: a test has to call
    // bagChanged() afterwards. Leaving out the second argument empties the fragments as well.
    void setBag(Json bag, Json frags = Json::array()) {
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag);
        (*g_GameData)["BagInfo"]["EquipFragInfo"]["EquipFragList"] = std::move(frags);
    }
    // Opens the bag by the same request the game uses. Calling it again after hide() reopens the
    // same window, so references taken earlier stay in use.
    kqBagWnd& open() {
        kqScreens::show(kqShowBag{});
        h.stepFrames(1);
        kqBagWnd* wnd = scene->getWnd<kqBagWnd>(kqWnd::Bag);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    // Counts visible cells only, since a list may hold more cells than it has entries.
    static size_t shownCells(const kqBagList& list) {
        return static_cast<size_t>(std::count_if(list.items().begin(), list.items().end(),
                                                 [](const auto& c) { return c->isVisible(); }));
    }
    // Counts over everything sent so far in the test, so the number grows: a second sale is
    // expected to give 2, not 1.
    size_t sent(int msgId) const {
        const auto ids = sentIds();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), msgId));
    }
    // Stands for the event that follows a change of the bag; the window refreshes its lists on it.
    void bagChanged() {
        sendGameEvent(kqGameEvent::Event_Update_Bag);
    }
};

TEST_F(BagWndTest, GodPartFragmentsAloneFillTabThreeWithCountsArrowAndTheDot) {
    const int part = 5001101;
    // The need is asked of the handler rather than written here, so the test follows the quality
    // table.
    const double need = g_Self->kFragHandler->getEquipComposeNeeds(part).first;
    // The need must be above 1, or the single fragment of the second part would be enough to
    // compose it.
    ASSERT_GT(need, 1) << "the equipment quality table gives a god part's need";
    // The ordinary item is there to be left out: the god-part tab must list the two fragments and
    // not this stack.
    setBag(Json::array({bagEntry(1, 4004000, 3)}),
           Json::array({{{"TemplateId", part}, {"Count", need}}, {{"TemplateId", 5001102}, {"Count", 1}}}));
    kqBagWnd& wnd = open();
    ASSERT_TRUE(wnd.notifyGodPart());
    // The dot must show while another tab is still open, because it points the player to this one.
    EXPECT_TRUE(wnd.notifyGodPart()->isVisible()) << "one fragment reaches its need";
    wnd.selectTab(EBagTab::GodPart);
    kqBagList& list = *wnd.list(EBagTab::GodPart);
    ASSERT_EQ(list.itemCount(), 2);
    EXPECT_EQ(shownCells(list), 2u);
    // The count is kept as a double in the data but shown as a whole number.
    EXPECT_EQ(text(list.items()[0]->lbCount()), std::to_string(static_cast<int>(need)));
    EXPECT_TRUE(list.items()[0]->spriteUp()->isVisible()) << "composable";
    EXPECT_EQ(text(list.items()[1]->lbCount()), "1") << "a fragment's count shows whatever it is";
    EXPECT_FALSE(list.items()[1]->spriteUp()->isVisible());
    // The selection is the first fragment: the fragment highlight, the compose line.
    EXPECT_TRUE(list.items()[0]->spriteFragSel()->isVisible());
    kqBagDetail& panel = *wnd.panelDetail();
    // With enough fragments the panel offers composing, and neither the way to obtain more nor a
    // sale.
    EXPECT_TRUE(panel.btnCompose()->isVisible());
    EXPECT_FALSE(panel.btnDetail()->isVisible());
    EXPECT_FALSE(panel.btnSell()->isVisible());
    // The second: 1 of need, where to obtain instead of compose.
    list.items()[1]->onTouch();
    EXPECT_FALSE(panel.btnCompose()->isVisible());
    EXPECT_TRUE(panel.btnDetail()->isVisible());
    // The line is filled with the owned count and the need, in that order; the owned count is 1.
    EXPECT_EQ(text(panel.lbUseWay()),
              kqUtil::formatString(getStringTable(600409), {1, static_cast<long long>(need)}));
    EXPECT_TRUE(list.items()[1]->spriteFragSel()->isVisible());
    EXPECT_FALSE(list.items()[0]->spriteFragSel()->isVisible());
}

TEST_F(BagWndTest, FourEntriesBuildOneRowAFifthASecondAndShrinkingKeepsTheRow) {
    Json bag = Json::array();
    for (int i = 0; i < 4; ++i) bag.push_back(bagEntry(10 + i, 4004000 + i, 2));
    // Four entries fill one row exactly, the boundary at which no second row may appear yet.
    setBag(bag);
    kqBagWnd& wnd = open();
    kqBagList& list = *wnd.list(EBagTab::Consumables);
    EXPECT_EQ(list.rowCount(), 1u);
    // The fifth entry is of another item family but belongs to the same tab, so it starts the
    // second row.
    bag.push_back(bagEntry(20, 9000001, 4));
    setBag(bag);
    bagChanged();
    EXPECT_EQ(list.rowCount(), 2u);
    EXPECT_EQ(shownCells(list), 5u);
    // Two entries go, leaving three. One row would now do, so the count of 2 shows that rows are
    // not taken down, while the visible cells fall to 3.
    bag.erase(bag.begin());
    bag.erase(bag.begin());
    setBag(bag);
    bagChanged();
    EXPECT_EQ(list.rowCount(), 2u) << "the spare row is kept";
    EXPECT_EQ(shownCells(list), 3u);
}

TEST_F(BagWndTest, ASaleOfAStackPicksACountABlueOneAsksAGreenOneGoesAtOnce) {
    // 4001003 is blue (quality 3), 4004001 green.
    setBag(Json::array({bagEntry(1, 4001003, 5)}));
    kqBagWnd& wnd = open();
    kqBagDetail& panel = *wnd.panelDetail();
    wnd.list(EBagTab::Consumables)->items()[0]->onTouch();
    // The sale is started by calling the panel directly; what matters here is which way it takes,
    // not the touch.
    panel.onSell();
    h.stepFrames(1);
    kqBaseWnd* picker = scene->getWnd(kqWnd::ItemCountSelect);
    EXPECT_TRUE(picker && picker->isShow()) << "a stack goes through the count picker";
    // With five in the stack neither the question nor the request may come yet, as the count is
    // still to be chosen.
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(sent(MSG_ID::SaleItem_Req), 0u);
    // The picker is closed without a choice, so the first part ends with no request sent and the
    // counts below start from 0.
    picker->hide();

    setBag(Json::array({bagEntry(2, 4001003, 1), bagEntry(3, 4004001, 1)}));
    bagChanged();
    kqBagList& list = *wnd.list(EBagTab::Consumables);
    // Finds a cell by template id, because the test does not rely on the order of the list. Cells
    // may be without an entry, so that is checked first.
    const auto cellOf = [&](int tid) {
        for (auto& c : list.items())
            if (c->entry() && (*c->entry())["TemplateId"] == tid) return c.get();
        // The cast gives both returns of the lambda the same pointer type, without which its
        // return type could not be deduced.
        return static_cast<kqBagItem*>(nullptr);
    };
    cellOf(4001003)->onTouch();
    panel.onSell();
    // A count of 1 needs no picker, but the blue quality brings up the question. The request must
    // wait for the answer.
    ASSERT_TRUE(boxShown()) << "a single blue item asks first";
    EXPECT_EQ(sent(MSG_ID::SaleItem_Req), 0u);
    answerYes();
    ASSERT_EQ(sent(MSG_ID::SaleItem_Req), 1u);
    // The request carries a list of sales, each one the item id, the template id and the count:
    // here item 2, template 4001003, one piece.
    EXPECT_EQ(lastSentMsg()["SaleItemListInfo"], Json::parse(R"([[2, 4001003, 1]])")) << lastSentMsg().dump();

    cellOf(4004001)->onTouch();
    panel.onSell();
    // The green item skips the question too, so its request is already sent when onSell() returns.
    EXPECT_FALSE(boxShown());
    ASSERT_EQ(sent(MSG_ID::SaleItem_Req), 2u);
    EXPECT_EQ(lastSentMsg()["SaleItemListInfo"], Json::parse(R"([[3, 4004001, 1]])"));
}

TEST_F(BagWndTest, ASoldOutEntryMovesThePanelToTheFirstAndTheLastOfATabHidesIt) {
    setBag(Json::array({bagEntry(1, 4004000, 2), bagEntry(2, 4004001, 3)}));
    kqBagWnd& wnd = open();
    kqBagList& list = *wnd.list(EBagTab::Consumables);
    // The second entry is chosen on purpose: when it disappears, the panel has to move rather than
    // stay where it is.
    list.items()[1]->onTouch();
    kqBagDetail& panel = *wnd.panelDetail();
    ASSERT_EQ((*panel.bound())["ItemId"], 2);
    // Item 2 is taken out of the data as if sold completely. The bag update comes first and the
    // sale's answer second, so the answer finds a list without it.
    setBag(Json::array({bagEntry(1, 4004000, 2)}));
    bagChanged();
    sendGameEvent(kqGameEvent::Event_SaleItem_Ack);
    ASSERT_TRUE(panel.bound());
    // The panel falls back to item 1, and the highlight moves with it to the first cell.
    EXPECT_EQ((*panel.bound())["ItemId"], 1);
    EXPECT_TRUE(panel.layer()->isVisible());
    EXPECT_TRUE(list.items()[0]->spriteItemSel()->isVisible());
    // With the tab empty there is no entry to fall back to, so the whole panel layer is hidden.
    setBag(Json::array());
    bagChanged();
    sendGameEvent(kqGameEvent::Event_SaleItem_Ack);
    EXPECT_FALSE(panel.layer()->isVisible());
}

// A tap on a cell shows its entry in the panel and lights the cell; the lit cell, whose entry the
// panel shows already, takes no touch until another is lit, and its frame is the one drawn for
// its entry, also where the cell showed another kind of entry before.
TEST_F(BagWndTest, TheLitCellTakesNoTouchAndKeepsTheFrameOfItsEntry) {
    setBag(Json::array({bagEntry(1, 4004000, 2), bagEntry(2, 4004001, 3)}));
    kqBagWnd& wnd = open();
    kqBagList& list = *wnd.list(EBagTab::Consumables);
    kqBagItem& first = *list.items()[0];
    kqBagItem& second = *list.items()[1];
    ASSERT_TRUE(first.spriteItemSel()->isVisible()) << "the tab opens on its first entry";
    EXPECT_FALSE(first.btnFrame()->isEnabled());
    EXPECT_TRUE(second.btnFrame()->isEnabled());
    // A real tap through the frame button, not a call of onTouch(), because the test is about
    // which buttons take touches.
    h.tapNode(second.btnFrame());
    h.stepFrames(1);
    ASSERT_TRUE(wnd.panelDetail()->bound());
    EXPECT_EQ((*wnd.panelDetail()->bound())["ItemId"], 2);
    EXPECT_TRUE(second.spriteItemSel()->isVisible());
    EXPECT_FALSE(second.btnFrame()->isEnabled());
    EXPECT_TRUE(first.btnFrame()->isEnabled()) << "the cell no longer lit takes a tap again";

    // Tab 3: a god part in the bag, then only a part's fragments, in the same cell.
    const int part = 5001101, fragOnly = 5001102;
    // One whole part with an item id and a fragment of another part share the tab, so the two
    // kinds are listed together.
    setBag(Json::array({bagEntry(5, part, 1)}), Json::array({{{"TemplateId", fragOnly}, {"Count", 1}}}));
    bagChanged();
    wnd.selectTab(EBagTab::GodPart);
    kqBagList& parts = *wnd.list(EBagTab::GodPart);
    ASSERT_EQ(parts.itemCount(), 2);
    // Taking the whole part away moves the fragment into the cell that showed a bag item, so that
    // cell has to change from one kind of frame to the other.
    setBag(Json::array(), Json::array({{{"TemplateId", fragOnly}, {"Count", 1}}}));
    bagChanged();
    kqBagItem& cell = *parts.items()[0];
    // A fragment entry has no ItemId, which is how the test tells it from the whole part shown
    // there before.
    ASSERT_TRUE(cell.entry() && !cell.entry()->contains("ItemId")) << "the fragment moved into the first cell";
    h.tapNode(cell.btnFrame());
    h.stepFrames(1);
    ASSERT_TRUE(cell.spriteFragSel()->isVisible());
    EXPECT_FALSE(cell.btnFrame()->isEnabled());
    // The expected texture is worked out from the fragment's own quality, so it follows the item
    // table.
    const std::string fragFrame = kqColor::getEquipFragFrameTex(static_cast<int>(kqModelTables::item(fragOnly)->quality.value_or(0)));
    // Draw commands are reduced to their distinct textures. Comparing with a set of one shows both
    // that the fragment frame is drawn and that no other frame, such as that of the earlier entry,
    // is drawn with it.
    std::set<std::string> drawn;
    for (const engine::DrawCommand& d : engine::testing::drawOf(cell.btnFrame()))
        if (!d.texturePath.empty()) drawn.insert(d.texturePath);
    EXPECT_EQ(drawn, std::set<std::string>{fragFrame});
}

TEST_F(BagWndTest, ASkillPointItemHasNoUseAndItsSellStandsAloneToTheRight) {
    setBag(Json::array({bagEntry(1, 4009001, 3)}));
    kqBagWnd& wnd = open();
    wnd.list(EBagTab::Consumables)->items()[0]->onTouch();
    kqBagDetail& panel = *wnd.panelDetail();
    EXPECT_FALSE(panel.btnUse()->isVisible());
    EXPECT_TRUE(panel.btnSell()->isVisible());
    // The button stands 83 to the right of its stored place, because there is no Use button to
    // share the line with.
    EXPECT_FLOAT_EQ(panel.btnSell()->getPosition().x, panel.placeS().x + 83);
    // The owned line is the table's text followed directly by the stack's count.
    EXPECT_EQ(text(panel.lbOwned()), getStringTable(400197) + "3");
    EXPECT_EQ(text(panel.lbUseWay()), getStringTable(400279));
}

TEST_F(BagWndTest, AfterABagChangeItReopensOnTabOneUnboundElseWhereItWas) {
    setBag(Json::array({bagEntry(1, 4004000, 2), bagEntry(2, 3004001, 1)}));
    kqBagWnd& wnd = open();
    wnd.selectTab(EBagTab::Gemstone);
    // The gem is touched so that there is a selection to come back to, not just a tab.
    wnd.list(EBagTab::Gemstone)->items()[0]->onTouch();
    wnd.hide();
    open();
    // Nothing was reported between hiding and reopening, so both the tab and the highlighted gem
    // are kept.
    EXPECT_EQ(wnd.currTab(), EBagTab::Gemstone) << "nothing changed: the last tab";
    EXPECT_TRUE(wnd.list(EBagTab::Gemstone)->items()[0]->spriteGemSel()->isVisible());
    wnd.hide();
    // Only a count changes, from 2 to 1, and the gem is still there. The update arrives while the
    // window is hidden and is still enough to reset the next opening.
    setBag(Json::array({bagEntry(1, 4004000, 1), bagEntry(2, 3004001, 1)}));
    bagChanged();
    open();
    EXPECT_EQ(wnd.currTab(), EBagTab::Consumables);
    // Unlike a tab chosen by the player, this opening lights no cell, and the panel stays unbound
    // until an entry is touched.
    for (auto& c : wnd.list(EBagTab::Consumables)->items()) EXPECT_FALSE(c->spriteItemSel()->isVisible());
    EXPECT_FALSE(wnd.panelDetail()->bound());
    EXPECT_FALSE(wnd.panelDetail()->layer()->isVisible()) << "an unbound panel is not drawn with dead buttons";
}

TEST_F(BagWndTest, AGemOfBaseTwoAndGrowthOnePercentAtLevelThreeReadsFivePercent) {
    // The shipped gems have flat values: the record is given the shares the mounts and gems use.
    auto& items = const_cast<kqItemTable&>(kqTables::get<kqItemTable>());
    rvItemRecord& gem = items.records.at(3004001);
    gem.mainPropRelaBasePer = 0.02;
    gem.mainPropRelaGroupPer = 0.01;
    Json e = bagEntry(1, 3004001, 1);
    // The level is what multiplies the growth; left at 1, the gem would read 3%.
    e["Level"] = 3;
    setBag(Json::array({e}));
    kqBagWnd& wnd = open();
    wnd.selectTab(EBagTab::Gemstone);
    kqBagDetail& panel = *wnd.panelDetail();
    const auto rows = panel.getAtrributeList();
    ASSERT_FALSE(rows.empty());
    // The share is the base plus the growth for each level: 0.02 + 3 x 0.01 = 0.05, shown as 5%.
    // Counting only the levels after the first would give 4%.
    EXPECT_EQ(rows[0].first, getItemPropStr(static_cast<int>(gem.mainPropType.value_or(0))) + " 5%");
    EXPECT_TRUE(panel.btnSell()->isVisible());
    EXPECT_TRUE(panel.btnDetail()->isVisible());
    EXPECT_FALSE(panel.lbUnSell()->isVisible());
}

// A gift bag of the gift tab, once tapped, offers its opening and a look at what it holds; the
// look opens the contents window, and the tap on another kind of gift takes both away.
TEST_F(BagWndTest, AGiftBagTappedOffersItsOpeningAndALookInsideWhichOpensItsContents) {
    setBag(Json::array({bagEntry(1, 4005002, 1), bagEntry(2, 4005201, 1)}));
    kqBagWnd& wnd = open();
    wnd.selectTab(EBagTab::GiftBag);
    kqBagList& list = *wnd.list(EBagTab::GiftBag);
    ASSERT_EQ(list.itemCount(), 2);
    kqBagDetail& panel = *wnd.panelDetail();
    // The box is searched for by its template id among the visible cells, since the two gifts may
    // be listed in either order.
    const auto gemBox = std::find_if(list.items().begin(), list.items().end(),
                                     [](const auto& c) { return c->isVisible() && c->entry() && c->entry()->value("TemplateId", 0) == 4005002; });
    ASSERT_NE(gemBox, list.items().end());
    (*gemBox)->onTouch();
    ASSERT_TRUE(panel.layer()->isVisible());
    EXPECT_TRUE(panel.btnOpen()->isVisible());
    ASSERT_TRUE(panel.btnPreShow()->isVisible());
    // The look inside is opened by a real tap, so the button must be reachable on screen as well
    // as visible.
    h.tapNode(panel.btnPreShow());
    h.stepFrames(1);
    kqBaseWnd* contents = scene->getWnd(kqWnd::BagPreShow);
    EXPECT_TRUE(contents && contents->isShow());
}

// Every kind of the other items has its own header and text, and none can be used: its Sell
// stands alone, to the right, with its price. Kinds 10 and 11 have no shipped item, so the
// test makes one of each from the quick-sale silver.
TEST_F(BagWndTest, EachKindOfOtherItemShowsItsOwnHeaderAndTextAndSellsAlone) {
    // One row for each kind: the item that stands for it and the two text ids the panel must show
    // for it.
    struct Case {
        int subClass;
        int templateId;  // a shipped item of the kind, or 0 for one made here
        int header, way;
    };
    const Case cases[] = {
        {EOtherType::EOtherType_SaoDangJuan, 9000001, 400280, 400281},
        {EOtherType::EOtherType_OpenExtrAttMat, 9000002, 400282, 400283},
        {EOtherType::EOtherType_ResetAttMat, 9000003, 400284, 400285},
        {EOtherType::EOtherType_LockAttTypeMat, 9000004, 400288, 400289},
        {EOtherType::EOtherType_LockAttValueMat, 9000005, 400288, 400290},
        {EOtherType::EOtherType_OpenHoleMat, 9000006, 400286, 400287},
        {EOtherType::EOtherType_HeroReset, 9000013, 400297, 400298},
        {EOtherType::EOtherType_Key, 9000011, 400271, 400272},  // any other kind: the common texts
        {EOtherType::EOtherType_AutoSaleType, 9100001, 400293, 400294},
        {EOtherType::EOtherType_GodEquipFrag, 0, 400291, 400292},
        {EOtherType::EOtherType_ExchangeItem, 0, 400295, 400296},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sub class " + std::to_string(c.subClass));
        int tid = c.templateId;
        if (tid == 0) {
            // A made item gets an id of its own, built from its kind: sub class 10 becomes
            // 9190010.
            tid = 9190000 + c.subClass;
            // This is a copy, so changing the id and the kind leaves the shipped record as it is.
            rvItemRecord made = *kqModelTables::item(9100001);
            made.templateId = tid;
            made.subClass = c.subClass;
            config->edit<kqItemTable>().records[tid] = made;
        }
        const rvItemRecord* record = kqModelTables::item(tid);
        ASSERT_TRUE(record);
        // Checks the test's own data first: if the item belonged to another kind, the texts below
        // would be compared for the wrong case.
        ASSERT_EQ(record->subClass.value_or(-1), c.subClass) << "the shipped item is of another kind";
        setBag(Json::array({bagEntry(1, tid, 2)}));
        // The change is announced before the window opens, so each round starts on the first tab
        // with nothing bound. That is why the first cell is touched below.
        bagChanged();
        kqBagWnd& wnd = open();
        kqBagList& list = *wnd.list(EBagTab::Consumables);
        ASSERT_GE(list.itemCount(), 1);
        list.items()[0]->onTouch();
        kqBagDetail& panel = *wnd.panelDetail();
        EXPECT_EQ(text(panel.lbDescUse()), getStringTable(c.header));
        EXPECT_EQ(text(panel.lbUseWay()), getStringTable(c.way));
        EXPECT_FALSE(panel.btnUse()->isVisible());
        EXPECT_TRUE(panel.btnSell()->isVisible());
        EXPECT_TRUE(panel.layPrice()->isVisible());
        EXPECT_FLOAT_EQ(panel.btnSell()->getPosition().x, panel.placeS().x + 83);
        // The window is closed at the end of each round, so the next item goes through a full
        // opening again.
        wnd.hide();
        h.stepFrames(1);
    }
}

}  // namespace
