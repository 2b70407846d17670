// The gem picker over the shipped layouts, tables and texts: the grid's rows by the shape's gems
// (kept rows stay out of a shorter list), the tab of the hole's shape, the empty hint, and a
// fitting tap that sends the mode's request for the piece where it lies and closes the picker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Label.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGemsSelectWnd.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Each stack gets the next item id from firstId, so the second of a default set is item 101. The
// counts rise from 1, so the stacks are not identical.
Json gems(int templateId, int stacks, long long firstId = 100) {
    Json out = Json::array();
    for (int i = 0; i < stacks; ++i)
        out.push_back({{"ItemId", firstId + i}, {"TemplateId", templateId}, {"Count", 1 + i}, {"Level", 1}, {"Quality", 1}});
    return out;
}

class GemsSelectWndTest : public roletest::RoleTest {
protected:
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    // Without a hero the piece counts as lying in the bag, and with one it counts as worn by that
    // hero. The hole is number 2 of piece 7; held is the gem already in the hole, 0 for none.
    kqGemsSelectWnd& open(int shape, int status = kqWnd::kGemInsert, Json hero = Json(), int held = 0) {
        const Json piece = {{"ItemId", 7}, {"TemplateId", 1001013}, {"Count", 1}};
        onWndStack([&](kqWndStack& stack) {
            kqWnd::showGemsSelect(stack, {{"HoleShape", shape}, {"TemplateId", held}}, hero, piece, 2, status);
        });
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqGemsSelectWnd>(kqWnd::GemsSelect);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Counts visible cards only, as cards from a longer list may still be there but hidden.
    static size_t shown(const kqGemsList& list) {
        return static_cast<size_t>(
            std::count_if(list.items().begin(), list.items().end(), [](const auto& c) { return c->isVisible(); }));
    }
};

TEST_F(GemsSelectWndTest, RowsFollowTheShapesGemsFiveARowAndKeptRowsStayOutOfAShorterList) {
    struct Case {
        int stacks;
        // Rows are the stacks divided by five, rounded up: 6 gives 2 and 12 gives 3. The cases
        // after 12 shrink the list, which is what tests that kept rows stay hidden.
        size_t rows, cards;
    } cases[] = {{5, 1, 5}, {6, 2, 6}, {12, 3, 12}, {3, 1, 3}, {0, 0, 0}};
    kqGemsSelectWnd* wnd = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stacks);
        setBag(gems(3004001, c.stacks));
        wnd = &open(1);
        const kqGemsList& list = wnd->list(1);
        EXPECT_EQ(list.rowCount(), c.rows);
        EXPECT_EQ(shown(list), c.cards);
        EXPECT_EQ(wnd->layerTishi()->isVisible(), c.stacks == 0) << "the empty hint";
        wnd->hide();
    }
    EXPECT_EQ(wnd->list(1).keptRows(), 3u) << "the rows of the twelve are kept for later";
    EXPECT_EQ(wnd->title()->getString(), getStringTable(kqGemsSelectWnd::kStrTitle));
}

TEST_F(GemsSelectWndTest, TheHolesShapeChoosesTheTabAndEveryTabMayBeBrowsed) {
    Json bag = gems(3004001, 2, 100);
    // The second lot starts at item id 200, so its ids do not clash with those of the first.
    for (const Json& g : gems(3007001, 3, 200)) bag.push_back(g);
    setBag(bag);
    // The hole's shape, 4, opens the tab with the three gems of 3007001, though tab 1 has gems
    // too.
    kqGemsSelectWnd& wnd = open(4);
    EXPECT_EQ(wnd.currTab(), 4);
    EXPECT_EQ(shown(wnd.list(4)), 3u);
    wnd.selectTab(1);
    EXPECT_EQ(wnd.currTab(), 1);
    EXPECT_EQ(shown(wnd.list(1)), 2u);
    EXPECT_FALSE(wnd.layerTishi()->isVisible());
    // The bag is not empty, but this tab is, so the hint depends on the tab shown and not on the
    // bag as a whole.
    wnd.selectTab(3);
    EXPECT_TRUE(wnd.layerTishi()->isVisible()) << "no round-cut gem held";
    wnd.hide();
    // The picker was closed on tab 3. Reopening it must follow the hole's shape again and not that
    // last tab.
    EXPECT_EQ(open(4).currTab(), 4) << "whatever tab was open before";
}

TEST_F(GemsSelectWndTest, AFittingTapSendsTheModesRequestForThePieceWhereItLiesAndCloses) {
    struct Case {
        const char* name;
        int status;
        bool worn;
        int msgId;
        Json slot;
    } cases[] = {
        {"insert into a worn piece", kqWnd::kGemInsert, true, MSG_ID::EquipGemInsert_Req,
         {{"BagType", EBagType::EBagType_HeroEquip}, {"BagParam", 1001}, {"ItemId", 7}}},
        {"change in a bag piece", kqWnd::kGemChange, false, MSG_ID::EquipGemChange_Req,
         {{"BagType", EBagType::EBagType_NormalBag}, {"BagParam", -1}, {"ItemId", 7}}},
    };
    setBag(gems(3004001, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A worn piece is found by its hero, so BagParam carries the hero's template id, 1001. A
        // bag piece has no hero, and BagParam is -1.
        const Json hero = c.worn ? Json{{"TemplateId", 1001}} : Json();
        // Changing needs a gem already in the hole, so that case passes 3004002, while inserting
        // starts from an empty hole.
        kqGemsSelectWnd& wnd = open(1, c.status, hero, c.status == kqWnd::kGemChange ? 3004002 : 0);
        // The second card is tapped, so the request must name item 101. A request that took the
        // first gem regardless would carry 100.
        wnd.list(1).items()[1]->btnTouchCallback();
        ASSERT_EQ(sentIds().back(), c.msgId);
        EXPECT_EQ(lastSentMsg()["GemSlot"], 101);
        EXPECT_EQ(lastSentMsg()["HoleIndex"], 2);
        EXPECT_EQ(lastSentMsg()["EquipSlot"], c.slot);
        // The picker closes as soon as the request goes out, without an answer from the server.
        EXPECT_FALSE(wnd.isShow());
    }
}

}  // namespace
