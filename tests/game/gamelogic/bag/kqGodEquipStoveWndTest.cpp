// The god-equipment part window over the shipped layout, tables and texts, opened from the
// detail's slots as a player does: a part held shows the equip button alone and fitting it
// closes the window and lights the detail's dot when it was the last one; a part of exactly
// enough fragments composes (green, "Ghép") and comes back with the equip button while the
// slot reads held; one fragment short goes where to obtain them; the attribute lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipStoveWnd.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The record is at quality 2 because SetUp takes its parts from the recipe that leaves grade 2;
// with another quality the slots would ask for other parts than those in the bag. The parts are
// moved in, so the argument is spent.
Json stoveGod(Json parts) {
    return {{"TemplateId", 1}, {"Level", 5}, {"Exp", 0}, {"Quality", 2}, {"Force", 100}, {"Intelligence", 10},
            {"Tili", 10}, {"FightValue", 500}, {"EquipPartsInfo", {{"EquipPartList", std::move(parts)}}}};
}
// Slots count from 1 while the recipe's parts count from 0, so slot 1 goes with need[0] and slot 4
// with need[3].
Json stoveFitted(int slot, int part) { return {{"PartType", slot}, {"TemplateId", part}, {"AttrType", 1}, {"AttrValue", 24}}; }

// The four slots start in four different states, so a test picks its case by the slot it opens: 2
// for a part held, 3 for exactly enough fragments, 4 for one too few.
class GodEquipStoveTest : public roletest::RoleTest {
protected:
    // The data is filled before any window is built, since the windows draw from g_GameData when
    // they open.
    void SetUp() override {
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        // The table keeps part ids as doubles, hence the cast. The recipe must exist and have at
        // least four parts, as need[3] is read below.
        for (double p : **kqTables::get<kqGodEquipTable>().getRecord(1)->partsToLeaveGrade(2))
            need.push_back(static_cast<int>(p));
        // Slot 1 fitted, slot 2 held, slot 3 20 of 20 fragments, slot 4 19 of 20.
        setGod(stoveGod(Json::array({stoveFitted(1, need[0])})));
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"ItemId", 8801}, {"TemplateId", need[1]}, {"Count", 1}}});
        (*g_GameData)["BagInfo"]["EquipFragInfo"]["EquipFragList"] =
            Json::array({{{"TemplateId", need[2]}, {"Count", 20}}, {{"TemplateId", need[3]}, {"Count", 19}}});
    }
    // The whole entry is replaced, so the list length of 1 has to agree with the single record put
    // in the list.
    void setGod(Json record) {
        (*g_GameData)["GodEquipsInfo"] = {{"TemplateId", 1}, {"GodEquipListLen", 1}, {"GodEquipList", Json::array({record})}};
    }
    // The detail of god equipment 1, then a tap on slot i.
    kqGodEquipStoveWnd* openSlot(int i) {
        // The detail is opened once per test and kept, so a second openSlot presses a slot of the
        // same window and only the part window opens anew.
        if (!detail) {
            onWndStack([](kqWndStack& stack) { kqWnd::showGodEquipDetail(stack, 1); });
            h.stepFrames(1);
            detail = scene->getWnd<kqGodEquipDetailWnd>(kqWnd::GodEquipDetail);
        }
        // The caller counts slots from 1 as the server's PartType does, the vector from 0.
        kqGodEquipSlot& slot = *detail->slots()[static_cast<size_t>(i - 1)];
        // The three handlers run with no frame between them, so the press is a tap; frames stepped
        // between the first two would make it a long press, which shows the tip and opens nothing.
        slot.onTouchDown();
        slot.onTouch();
        slot.onTouchEnd();
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqGodEquipStoveWnd>(kqWnd::GodEquipStove);
        // A fatal ASSERT cannot be used in a function that returns a value, so the tests check the
        // returned pointer themselves before using it.
        EXPECT_TRUE(wnd && wnd->isShow());
        // Whatever opening the windows sent is dropped, so sentOf counts only what the test's own
        // taps send.
        transport->sent.clear();
        return wnd;
    }
    // Gives the message bodies in the order they were sent; a test checks the size before it reads
    // the first.
    std::vector<Json> sentOf(int msgId) const {
        std::vector<Json> out;
        for (size_t k = 0; k < transport->sent.size(); ++k)
            if (transport->msgIdOf(k) == msgId) out.push_back(transport->envelope(k)["Msg"]);
        return out;
    }
    // Part ids in slot order: the part of slot i is need[i - 1].
    std::vector<int> need;
    // Null until the first openSlot, so a test may use it only after that call.
    kqGodEquipDetailWnd* detail = nullptr;
};

// The tap sends one request and closes the window at once; the slot and the dot change only when
// the answer arrives.
TEST_F(GodEquipStoveTest, AHeldPartShowsOnlyTheEquipButtonWhichFitsItClosesAndTheLastFittedLightsTheDot) {
    kqGodEquipStoveWnd* wnd = openSlot(2);
    ASSERT_TRUE(wnd);
    EXPECT_EQ(wnd->index(), 2);
    EXPECT_EQ(wnd->itemTemplateId(), need[1]);
    EXPECT_TRUE(wnd->btnEquip()->isVisible());
    EXPECT_FALSE(wnd->btnFormula()->isVisible());
    EXPECT_FALSE(wnd->composePanel()->isVisible());
    EXPECT_EQ(wnd->lbCount()->getString(), getStringTable(400197) + "1");
    h.tapNode(wnd->btnEquip());
    EXPECT_FALSE(wnd->isShow()) << "fitting closes the window";
    const auto sent = sentOf(MSG_ID::AddGodEquipParts_Req);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["TemplateId"], 1);
    EXPECT_EQ(sent[0]["PartType"], 2);
    EXPECT_EQ(sent[0]["PartTid"], need[1]);
    // ItemId names the bag entry (8801) and PartTid the kind of part; the request needs both.
    EXPECT_EQ(sent[0]["ItemId"], 8801);
    // The answer with every part fitted: the slot fitted, the quality-up's dot lit.
    EXPECT_FALSE(detail->notifyTag()->isVisible());
    // The answer carries all four parts though one was asked for, which completes the recipe in
    // one step. The test leaves the god-equipment data in g_GameData alone here, so the slot and
    // the dot can change only through the handling of the answer.
    const Json all = stoveGod(Json::array({stoveFitted(1, need[0]), stoveFitted(2, need[1]), stoveFitted(3, need[2]), stoveFitted(4, need[3])}));
    answer(MSG_ID::AddGodEquipParts_Ack, nettest::retMsg(0, {{"GodEquipInfo", all}}));
    h.stepFrames(1);
    EXPECT_TRUE(detail->slots()[1]->equiped());
    EXPECT_TRUE(detail->notifyTag()->isVisible());
}

// Slot 3 sits on the boundary: 20 held of 20 needed must count as enough.
TEST_F(GodEquipStoveTest, ExactlyEnoughFragmentsComposeAndTheWindowComesBackWithTheEquipButtonAndTheSlotHeld) {
    kqGodEquipStoveWnd* wnd = openSlot(3);
    ASSERT_TRUE(wnd);
    EXPECT_FALSE(wnd->btnEquip()->isVisible());
    ASSERT_TRUE(wnd->btnFormula()->isVisible());
    h.tapNode(wnd->btnFormula());
    EXPECT_TRUE(wnd->composePanel()->isVisible());
    // The two panels stand side by side while composing; closing the second moves the first from x
    // 378 back to 568.
    EXPECT_EQ(wnd->detailPanel()->getPosition(), (engine::Vec2{378, 320}));
    EXPECT_EQ(wnd->composePanel()->getPosition(), (engine::Vec2{761, 320}));
    EXPECT_FALSE(wnd->btnClose()->isVisible());
    EXPECT_EQ(wnd->lbFrags()->getString(), "20/20");
    EXPECT_EQ(wnd->lbFrags()->getColor(), FONT_COLOR_GREEN);
    EXPECT_EQ(wnd->btnCompose()->getTitleForState(engine::ControlState::Normal), getStringTable(400465));
    const std::string name = kqTables::get<kqItemTable>().getRecord(need[2])->name;
    // The part's name stands twice in the sentence, after the count and at its end.
    EXPECT_EQ(wnd->lbSentence()->getString(), "20" + getStringTable(400462) + name + getStringTable(400463) + name);
    EXPECT_EQ(detail->slots()[2]->lbCount()->getString(), "20/20");
    h.tapNode(wnd->btnCompose());
    kqBaseWnd* compose = scene->getWnd(kqWnd::FragCompose);
    ASSERT_TRUE(compose && compose->isShow());
    // The flag is set by the tap that opens the compose window; the test with 19 fragments expects
    // it to stay false.
    EXPECT_TRUE(g_Self->kGodEquipHandler->composeReq());
    // The compose answer: the part in the bag, the fragments spent.
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"].push_back({{"ItemId", 8802}, {"TemplateId", need[2]}, {"Count", 1}});
    (*g_GameData)["BagInfo"]["EquipFragInfo"]["EquipFragList"][0]["Count"] = 0;
    // The event is raised by hand, so the bag and the fragments must be changed before it: the
    // windows redraw inside this call, with no frame stepped.
    sendGameEvent(kqGameEvent::Event_GodEquipFragCompose_Ack);
    EXPECT_FALSE(wnd->composePanel()->isVisible());
    EXPECT_EQ(wnd->detailPanel()->getPosition(), (engine::Vec2{568, 320}));
    EXPECT_TRUE(wnd->btnClose()->isVisible());
    EXPECT_TRUE(wnd->btnEquip()->isVisible());
    EXPECT_FALSE(wnd->btnFormula()->isVisible());
    // Fragments are now 0 of 20, yet no count shows: a part in the bag takes precedence over its
    // fragments.
    EXPECT_FALSE(detail->slots()[2]->lbCount()->isVisible()) << "the slot reads held";
    EXPECT_FALSE(detail->slots()[2]->hint()->isGray());
}

// With 19 of 20 the same button gets another title and another target, so the colour, the title
// and the window opened are checked together.
TEST_F(GodEquipStoveTest, OneFragmentShortIsRedAndItsButtonGoesWhereToObtainThem) {
    kqGodEquipStoveWnd* wnd = openSlot(4);
    ASSERT_TRUE(wnd);
    h.tapNode(wnd->btnFormula());
    EXPECT_EQ(wnd->lbFrags()->getString(), "19/20");
    EXPECT_EQ(wnd->lbFrags()->getColor(), FONT_COLOR_RED);
    EXPECT_EQ(wnd->btnCompose()->getTitleForState(engine::ControlState::Normal), getStringTable(400464));
    h.tapNode(wnd->btnCompose());
    kqBaseWnd* way = scene->getWnd(kqWnd::FragGetWay);
    ASSERT_TRUE(way && way->isShow());
    // Null means the compose window was never even built, which is stricter than finding it
    // hidden.
    EXPECT_EQ(scene->getWnd(kqWnd::FragCompose), nullptr);
    EXPECT_FALSE(g_Self->kGodEquipHandler->composeReq());
    // A new opening starts from the part alone.
    wnd->hide();
    // The compose panel was opened above; the new opening must not inherit it from the same
    // window.
    wnd = openSlot(4);
    EXPECT_FALSE(wnd->composePanel()->isVisible());
}

TEST_F(GodEquipStoveTest, TheMainAttributeIsAGreenLineAndEachSubAttributeAWhiteOne) {
    const rvItemRecord& part = *kqTables::get<kqItemTable>().getRecord(need[1]);
    kqGodEquipStoveWnd* wnd = openSlot(2);
    // The sub attributes are optional in the table, and the next check dereferences them.
    ASSERT_TRUE(wnd && part.subPropValue);
    // One line for the main attribute and one for each sub value: two sub values would make three
    // lines.
    ASSERT_EQ(wnd->shownLines(), 1 + part.subPropValue->size());
    EXPECT_EQ(wnd->lines()[0]->lbAttributName()->getString(),
              getItemPropStr(static_cast<int>(part.mainPropType.value_or(0))) + "+" +
                  std::to_string(static_cast<int>(part.mainPropValue.value_or(0))));
    EXPECT_EQ(wnd->lines()[0]->lbAttributName()->getColor(), FONT_COLOR_GREEN);
    EXPECT_EQ(wnd->lines()[1]->lbAttributName()->getColor(), FONT_COLOR_WHITE);
    // Without sub attributes the part shows its main line alone.
    config->edit<kqItemTable>().records.at(need[1]).subPropValue.reset();
    // The lines are filled at opening, so the window is hidden and opened again to read the edited
    // table. Lines left from the first opening must not be counted.
    wnd->hide();
    wnd = openSlot(2);
    EXPECT_EQ(wnd->shownLines(), 1u);
}

}  // namespace
