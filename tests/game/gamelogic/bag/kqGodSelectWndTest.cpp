// The god-equipment picker over the shipped layouts and tables, opened as the lineup windows
// open it: the chosen, owned and unowned marks, a tap that changes only the choice of its
// lineup's kind (the battle one from the embattle window, the arena defence's from the arena
// defence editor), the chosen one that closes without the event, the unowned one's bubble, and
// a touch beside the 840-wide strip.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodSelectWnd.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

Json pickerGod(int id, int level) {
    return {{"TemplateId", id}, {"Level", level}, {"Exp", 0}, {"Quality", 1}, {"Force", 10}, {"Intelligence", 10},
            {"Tili", 10}, {"FightValue", 50}, {"EquipPartsInfo", {{"EquipPartList", Json::array()}}}};
}

// The player owns pieces 2 (level 7) and 4 (level 3) and has 2 chosen for battle, so the strip
// holds a chosen, an owned and an unowned piece at once. The changes counter tells a real change
// of choice from a mere closing.
class GodSelectTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["GodEquipsInfo"] = {{"TemplateId", 2}, {"GodEquipListLen", 2}, {"GodEquipList", Json::array({pickerGod(2, 7), pickerGod(4, 3)})}};
        // Set before the listener below is registered, so whatever this call sends is not counted
        // and changes is still 0 when a test begins.
        g_Self->kGodEquipHandler->setCurGodEquipId(2);
        if (g_GameEventMgr)
            g_GameEventMgr->registerEvent(&events, [this] { ++changes; }, kqGameEvent::Event_Embattle_GodEquipChange);
    }
    // The listener captures this and is keyed by a member node, so it has to leave the manager
    // before the fixture is destroyed.
    void TearDown() override {
        if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(&events, kqGameEvent::Event_Embattle_GodEquipChange);
    }
    kqGodSelectWnd& open(int type) {
        onWndStack([type](kqWndStack& stack) { kqWnd::showEmbattleGodSelect(stack, type); });
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqGodSelectWnd>(kqWnd::GodSelect);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // An absent, hidden or textureless mark gives an empty key, so comparing with an empty string
    // checks that no mark can be seen.
    static std::string markOf(const kqGodSelectItem& item) {
        engine::Sprite* s = item.stateMark();
        return s && s->isVisible() && s->getTexture() ? s->getTexture()->getKey() : "";
    }
    gametest::RecordingBubble* bubble = nullptr;
    // Declared before events, which binds to *eventsHolder: members are initialised in the order
    // of their declaration.
    engine::RefPtr<engine::Node> eventsHolder = engine::make<engine::Node>();
    engine::Node& events = *eventsHolder;
    int changes = 0;
};

TEST_F(GodSelectTest, FromTheEmbattleWindowTheMarksFollowTheBattleChoiceAndATapChangesOnlyIt) {
    // The defence starts on the same piece as the battle, 2. After the tap the battle has 4 and
    // the defence must still have 2, so a tap that wrote both would show.
    g_Self->kArenaHandler->updateArenaRoleInfoData({{"Rank", 12}, {"GodEquipId", 2}});
    kqGodSelectWnd& wnd = open(0);
    // The cells are counted from 0 and the ids from 1: items[0] is piece 1, items[1] is piece 2
    // and items[3] is piece 4.
    const auto& items = wnd.items();
    EXPECT_EQ(wnd.strip()->getContentSize().width, 840);
    EXPECT_EQ(markOf(*items[1]), kqGodSelectItem::kChosenMark);
    EXPECT_EQ(markOf(*items[3]), "") << "owned, not chosen";
    EXPECT_EQ(markOf(*items[0]), kqGodSelectItem::kUnownedMark);
    EXPECT_EQ(items[1]->lbLevel()->getString(), "7");
    EXPECT_FALSE(items[0]->lbLevel()->isVisible());
    EXPECT_EQ(items[3]->lbName()->getString(), kqTables::get<kqGodEquipTable>().getRecord(4)->name);
    h.tapNode(items[3]->button());
    EXPECT_EQ(g_Self->kGodEquipHandler->curGodEquipId(), 4);
    EXPECT_EQ(kqRecord::intNumber(*g_Self->kArenaHandler->arenaBaseInfo(), "GodEquipId"), 2) << "the defence's stays";
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(wnd.isShow());
}

TEST_F(GodSelectTest, TheChosenOneClosesWithoutTheEventAndOneNotOwnedBubblesAndStaysOpen) {
    kqGodSelectWnd& wnd = open(0);
    h.tapNode(wnd.items()[0]->button());
    EXPECT_EQ(bubble->infos.back(),
              getStringTable(600169) + kqTables::get<kqGodEquipTable>().getRecord(1)->name + getStringTable(500126));
    EXPECT_TRUE(wnd.isShow());
    EXPECT_EQ(g_Self->kGodEquipHandler->curGodEquipId(), 2);
    h.tapNode(wnd.items()[1]->button());
    EXPECT_FALSE(wnd.isShow());
    // Covers both taps: neither the refusal nor the tap on the chosen piece counted a change.
    EXPECT_EQ(changes, 0);
}

TEST_F(GodSelectTest, ATouchBesideTheStripClosesItOneOnItDoesNot) {
    kqGodSelectWnd& wnd = open(0);
    const engine::Vec2 centre = engine::testing::Harness::centerOf(wnd.strip());
    h.tap({centre.x, centre.y + 60});
    EXPECT_TRUE(wnd.isShow()) << "on the strip, between the cells' pictures";
    // Half of 840 is 420, so 430 from the centre lies 10 past the right edge.
    h.tap({centre.x + 430, centre.y});
    EXPECT_FALSE(wnd.isShow()) << "just beside the 840-wide strip";
}

TEST_F(GodSelectTest, FromTheArenaDefenceEditorTheMarkFollowsTheDefencesChoiceAndATapChangesOnlyThat) {
    // Here the two choices differ, 4 for the defence and 2 for the battle, so a mark read from the
    // wrong lineup would stand on the wrong cell.
    g_Self->kArenaHandler->updateArenaRoleInfoData({{"Rank", 12}, {"BestRank", 9}, {"HeadIconId", 1}, {"GodEquipId", 4}});
    kqGodSelectWnd& wnd = open(FormationType_Arena_Shield);
    EXPECT_EQ(markOf(*wnd.items()[3]), kqGodSelectItem::kChosenMark);
    EXPECT_EQ(markOf(*wnd.items()[1]), "") << "the battle choice is not the defence's";
    // The tap moves the defence from 4 to 2. The battle has 2 already, so the one change counted
    // below is the defence's.
    h.tapNode(wnd.items()[1]->button());
    EXPECT_EQ(kqRecord::intNumber(*g_Self->kArenaHandler->arenaBaseInfo(), "GodEquipId"), 2);
    EXPECT_EQ(g_Self->kGodEquipHandler->curGodEquipId(), 2) << "unchanged";
    EXPECT_EQ(changes, 1);
    // Opened again from the embattle window: the battle choice is marked.
    kqGodSelectWnd& again = open(0);
    EXPECT_EQ(markOf(*again.items()[1]), kqGodSelectItem::kChosenMark);
}

}  // namespace
