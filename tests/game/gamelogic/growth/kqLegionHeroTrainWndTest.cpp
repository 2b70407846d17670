// The legion's training rooms over the shipped layouts, legion game configuration and texts:
// rooms the server does not list locked by the legion level of their row and never priced, the
// detail's level instead of skill points, the configured experience hinted on a collect, the
// scroll of the last rooms, and the add button handing over to the picker of the legion kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/growth/kqHeroTrainSelectWnd.hpp"
#include "game/gamelogic/growth/kqLegionHeroTrainWnd.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Drives the rooms' window through the legion handler: a test lists rooms with setRooms, shows
// them with open, then taps, or hands in a server answer. The bubble recorder and the hero data
// are set anew before each test.
class LegionHeroTrainWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 900000;
        // All three stand at level 20, under the lord's 30, so the legion does not refuse them for
        // their level; the same 20 is read back as "lv.20" in the detail.
        for (int id : {1001, 1002, 1015})
            g_Self->kHeroHandler->setHeroData({{"TemplateId", id}, {"Level", 20}, {"Star", 2}, {"Quality", 3}, {"Exp", 10}});
    }
    // A legion of level 6: rooms 1 to 3 open, room 1 finished (1015, mode 3), room 2
    // training (1002, mode 1, an hour left), room 3 empty.
    static Json level6Rooms() {
        // Rooms 4 to 10 stand in neither list, and that is what the window shows as locked.
        return Json::parse(R"({"FreeRoomInfo": [3], "TrainingRoomInfo": {"TrainingRoomList": [
            {"Index": 1, "TemplateId": 1015, "TrainMode": 3, "LeftTm": 0},
            {"Index": 2, "TemplateId": 1002, "TrainMode": 1, "LeftTm": 3600}]}})");
    }
    // Changes the handler's data only, so a test whose window is already open calls refresh
    // afterwards. The legion level stays 6 whatever rooms are passed.
    void setRooms(const Json& rooms) {
        g_Self->kLegionHandler->updateLegionReqData(Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", 6}}}, {"TrainRoomInfo", rooms}});
    }
    // Call setRooms first: the window takes its rooms, and the room it focuses on, from the
    // handler as it opens. The frame step comes before the window is looked up.
    kqLegionHeroTrainWnd& open() {
        onWndStack([&](kqWndStack& stack) { kqWnd::showLegionHeroTrainWnd(stack); });
        h.stepFrames(1);
        auto* wnd = dynamic_cast<kqLegionHeroTrainWnd*>(scene->getWnd(kqWnd::LegionHeroTrain));
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    // Null counts as not shown, so false covers both a hidden node and one that does not exist.
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(LegionHeroTrainWndTest, RoomsTheServerDoesNotListAreLockedByTheirLegionLevelAndNoneHasAPrice) {
    setRooms(level6Rooms());
    kqLegionHeroTrainWnd& w = open();
    // Ten rooms exist whatever the server lists; asking for an eleventh gives null.
    ASSERT_TRUE(w.item(10));
    EXPECT_FALSE(w.item(11));
    // The level a lock names follows the room: 4 reads 8, 10 reads 20, and room 3 further down
    // reads 6, twice the room number each time.
    struct Case { int room; std::string level; };
    for (const Case& c : {Case{4, "8"}, Case{10, "20"}}) {
        SCOPED_TRACE(c.room);
        EXPECT_TRUE(shown(w.item(c.room)->lockLayer()));
        EXPECT_EQ(text(w.item(c.room)->lockText()), getStringTable(400498) + c.level + getStringTable(400476));
    }
    // Covers finished, training, empty and locked rooms alike, as rooms 1 to 3 are each in a
    // different state and the rest are locked.
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(shown(w.item(n)->openLayer())) << "room " << n;
    EXPECT_TRUE(shown(w.item(1)->finishedMark()));
    EXPECT_EQ(text(w.item(2)->timeLabel()), "01:00:00");
    EXPECT_TRUE(shown(w.item(3)->addButton()));
    // Room 3 of a legion of level 4 is not listed: its lock reads level 6.
    setRooms(Json::parse(R"({"FreeRoomInfo": [1, 2], "TrainingRoomInfo": {"TrainingRoomList": []}})"));
    // The handler still says legion level 6 here, yet room 3 locks: being left out of the lists
    // decides it, not the level.
    w.refresh();
    EXPECT_EQ(text(w.item(3)->lockText()), getStringTable(400498) + "6" + getStringTable(400476));
    // No room holds a hero any more, so there is nothing to detail.
    EXPECT_FALSE(shown(w.detail()));
}

TEST_F(LegionHeroTrainWndTest, TheDetailShowsTheLevelAndACollectHintsTheModesConfiguredExperience) {
    struct Case { int mode; std::string exp; };
    for (const Case& c : {Case{1, "100"}, Case{2, "200"}, Case{3, "2000"}}) {
        SCOPED_TRACE(c.mode);
        // Room 2 is the only one with a hero, so the window opens focused on it, and no time left
        // makes it ready to collect.
        setRooms(Json{{"FreeRoomInfo", Json::array()},
                      {"TrainingRoomInfo", {{"TrainingRoomList", {{{"Index", 2}, {"TemplateId", 1015}, {"TrainMode", c.mode}, {"LeftTm", 0}}}}}}});
        kqLegionHeroTrainWnd& w = open();
        EXPECT_EQ(w.index(), 2);
        EXPECT_EQ(text(w.skillPointLabel()), "lv.20");
        ASSERT_TRUE(shown(w.collectButton()));
        EXPECT_EQ(text(w.gainLabel()), c.exp);
        EXPECT_EQ(w.gainIcon()->getTexture()->getKey(), "image/hero/exp.png");
        // Sent messages pile up across the passes, while the check below expects exactly one id.
        transport->sent.clear();
        h.tapNode(w.collectButton());
        h.stepFrames(1);
        ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LegionTrainingEnd_Req});
        EXPECT_EQ(lastSentMsg(), (Json{{"Index", 2}}));
        // The hero gained 7 experience, whatever the mode says: the hint keeps to the mode.
        Json hero = *g_Self->kHeroHandler->getHeroByTemplateId(1015);
        // Works on a copy, so the handler's own hero keeps its old experience until the answer
        // brings the change. In the first pass Exp goes from 10 to 17, and the hint must still
        // read 100, not 7.
        hero["Exp"] = hero["Exp"].get<double>() + 7;
        answer(MSG_ID::LegionTrainingEnd_Ack,
               nettest::retMsg(0, {{"TrainRoomInfo", Json::parse(R"({"FreeRoomInfo": [2], "TrainingRoomInfo": {"TrainingRoomList": []}})")},
                                   {"DataChange", {{"Hero", {{"Change", {{"HeroDataList", Json::array({hero})}}}}}}}}));
        h.stepFrames(1);
        EXPECT_TRUE(shown(w.finishHint()));
        EXPECT_EQ(text(w.finishHint()), c.exp);
        EXPECT_TRUE(shown(w.item(2)->addButton()));
        EXPECT_FALSE(shown(w.detail()));
        // Closes the window so that the next mode is read by a fresh opening.
        w.hide();
    }
}

TEST_F(LegionHeroTrainWndTest, AFocusOnRoomNineOrTenLeavesTheStripWhereItIs) {
    setRooms(level6Rooms());
    kqLegionHeroTrainWnd& w = open();
    // Kept as a copy, since the strip moves during the test; rooms 9 and 10 are compared with it
    // rather than with a fixed number.
    const engine::Vec2 start = w.strip()->getContentOffset();
    struct Case { int room; float x; };
    // Room 7 is the counterpart: its focus does move the strip, to -1050, which shows that the
    // unchanged offset of 9 and 10 is not just a strip that never scrolls.
    for (Case c : {Case{9, start.x}, Case{10, start.x}, Case{7, -1050.0f}}) {
        SCOPED_TRACE(c.room);
        // Puts the strip back before each focus, so that no case starts from where the one before
        // left it.
        w.strip()->setContentOffset(start);
        setRooms(Json{{"FreeRoomInfo", Json::array()},
                      {"TrainingRoomInfo", {{"TrainingRoomList", {{{"Index", c.room}, {"TemplateId", 1001}, {"TrainMode", 1}, {"LeftTm", 60}}}}}}});
        w.refresh();
        EXPECT_EQ(w.index(), c.room);
        EXPECT_FLOAT_EQ(w.strip()->getContentOffset().x, c.x);
    }
}

TEST_F(LegionHeroTrainWndTest, TheAddButtonOpensTheLegionPickerAndAStartAnswerGivesTheRoomsBack) {
    setRooms(level6Rooms());
    kqLegionHeroTrainWnd& w = open();
    h.tapNode(w.item(3)->addButton());
    h.stepFrames(1);
    // Only the main layer goes; the window itself stays, and the same reference is checked again
    // once the picker closes.
    EXPECT_FALSE(shown(w.mainLayer()));
    auto* picker = dynamic_cast<kqHeroTrainSelectWnd*>(scene->getWnd(kqWnd::SelHeroTrain));
    ASSERT_TRUE(picker && picker->isShow());
    EXPECT_EQ(picker->trainType(), ETrainType::LegionTrain);
    EXPECT_EQ(picker->index(), 3);
    picker->selectCard(1001);
    h.tapNode(picker->confirmButton());
    h.stepFrames(1);
    // The legion kind sends its own message id, where the picker for a personal room sends
    // HeroTrain_Req.
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LegionTrainingStart_Req});
    answer(MSG_ID::LegionTrainingStart_Ack,
           nettest::retMsg(0, {{"TrainRoomInfo", Json::parse(R"({"FreeRoomInfo": [], "TrainingRoomInfo": {"TrainingRoomList": [
                                   {"Index": 1, "TemplateId": 1015, "TrainMode": 3, "LeftTm": 0},
                                   {"Index": 2, "TemplateId": 1002, "TrainMode": 1, "LeftTm": 3600},
                                   {"Index": 3, "TemplateId": 1001, "TrainMode": 1, "LeftTm": 7200}]}})")},
                               {"Wealth", {{"MoneyGold", 0}}}}));
    h.stepFrames(1);
    EXPECT_FALSE(picker->isShow());
    EXPECT_TRUE(shown(w.mainLayer()));
    EXPECT_EQ(w.item(3)->templateId(), 1001);
    // Mode 1 again: the 2 matches the 7200 seconds left in the answer, and 100 is the experience
    // the detail names for that mode.
    EXPECT_EQ(bubble->infos, std::vector<std::string>{"2" + getStringTable(400509) + "100" + getStringTable(400508)});
}

}  // namespace
