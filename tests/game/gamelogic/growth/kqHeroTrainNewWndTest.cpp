// The training rooms over the shipped layouts, configuration and texts: the five room states
// a cell shows, the focus on the server's first room and its scroll, opening a room (asked
// even at 0 gold, refused with a bubble when unaffordable), collecting with the gain hinted,
// and the add button handing over to the hero picker.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class HeroTrainNewWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 900000;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 0;
        for (int id : {1001, 1002, 1015})
            g_Self->kHeroHandler->setHeroData({{"TemplateId", id}, {"Level", 20}, {"Star", 2}, {"Quality", 3}, {"SkillPoint", 5}});
    }
    // Room 1 finished (1015, mode 2), room 2 training (1002, mode 1, 5400 s), room 3 empty.
    static Json midRooms() {
        return Json::parse(R"({"FreeRoomInfo": [3], "TrainingRoomInfo": {"TrainingRoomList": [
            {"Index": 1, "TemplateId": 1015, "TrainMode": 2, "LeftTm": 0},
            {"Index": 2, "TemplateId": 1002, "TrainMode": 1, "LeftTm": 5400}]}})");
    }
    void setRooms(const Json& rooms) { (*g_GameData)["TrainRoomInfo"] = rooms; }
    kqHeroTrainNewWnd& open() {
        kqHeroTrainNewWnd* wnd = nullptr;
        onWndStack([&](kqWndStack& stack) {
            kqWnd::showHeroTrainNewWnd(stack);
            wnd = dynamic_cast<kqHeroTrainNewWnd*>(stack.getWnd(kqWnd::HeroTrainNew));
        });
        h.stepFrames(1);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    bool wndShown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(HeroTrainNewWndTest, EachCellShowsItsRoomsStateAndTheFocusFallsOnTheServersFirstRoom) {
    setRooms(midRooms());
    kqHeroTrainNewWnd& w = open();
    kqHeroTrainNewItem& finished = *w.item(1);
    EXPECT_TRUE(shown(finished.heroLayer()));
    EXPECT_TRUE(shown(finished.finishedMark()));
    EXPECT_FALSE(shown(finished.timeLabel()));
    EXPECT_EQ(finished.templateId(), 1015);
    kqHeroTrainNewItem& training = *w.item(2);
    EXPECT_TRUE(shown(training.timeLabel()));
    EXPECT_EQ(text(training.timeLabel()), "01:30:00");
    EXPECT_FALSE(shown(training.finishedMark()));
    kqHeroTrainNewItem& empty = *w.item(3);
    EXPECT_TRUE(shown(empty.addButton()));
    EXPECT_FALSE(shown(empty.heroLayer()) || shown(empty.lockLayer()) || shown(empty.openLayer()));
    // Room 4 opens at lord level 30 for 150000 gold (affordable: white); room 5 wants 40.
    kqHeroTrainNewItem& openable = *w.item(4);
    EXPECT_TRUE(shown(openable.openLayer()));
    EXPECT_EQ(text(openable.moneyLabel()), "150000");
    EXPECT_EQ(openable.moneyLabel()->getColor(), (engine::Color3B{255, 255, 255}));
    kqHeroTrainNewItem& locked = *w.item(5);
    EXPECT_TRUE(shown(locked.lockLayer()));
    EXPECT_EQ(text(locked.lockText()), getStringTable(400373) + "40)");
    // The focus: room 1, finished, so its collect button, gain and full bar show.
    EXPECT_EQ(w.index(), 1);
    EXPECT_EQ(w.focusedTemplateId(), 1015);
    EXPECT_TRUE(shown(w.detail()) && shown(w.stage()));
    EXPECT_TRUE(shown(w.collectButton()));
    EXPECT_EQ(text(w.gainLabel()), "20");
    EXPECT_FLOAT_EQ(w.bar()->getPercentage(), 100);
    EXPECT_EQ(text(w.skillPointLabel()), "5");
    EXPECT_EQ(finished.seat()->getTexture()->getKey(), "image/herotrain/seat_1.png");
    EXPECT_FALSE(shown(finished.switchMark()));
    EXPECT_TRUE(shown(training.switchMark()));

    // A tap on room 2's hero focuses it: half an hour of two done, no collect yet.
    h.tapNode(training.heroItem()->card()->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(w.index(), 2);
    EXPECT_FALSE(shown(w.collectButton()));
    EXPECT_NEAR(w.bar()->getPercentage(), 25, 0.01);
}

TEST_F(HeroTrainNewWndTest, WithNoHeroTheDetailHidesAndTheStripScrollsOnlyForTheLastThreeRooms) {
    setRooms(Json::parse(R"({"FreeRoomInfo": [1], "TrainingRoomInfo": {"TrainingRoomList": []}})"));
    kqHeroTrainNewWnd& w = open();
    EXPECT_FALSE(shown(w.detail()) || shown(w.stage()));
    const engine::Vec2 start = w.strip()->getContentOffset();
    struct Case { int room; float x; };
    for (Case c : {Case{5, start.x}, Case{7, -1050.0f}}) {
        SCOPED_TRACE(c.room);
        w.strip()->setContentOffset(start);
        setRooms(Json{{"FreeRoomInfo", Json::array()},
                      {"TrainingRoomInfo", {{"TrainingRoomList", {{{"Index", c.room}, {"TemplateId", 1001}, {"TrainMode", 1}, {"LeftTm", 60}}}}}}});
        w.refresh();
        EXPECT_EQ(w.index(), c.room);
        EXPECT_FLOAT_EQ(w.strip()->getContentOffset().x, c.x);
    }
}

TEST_F(HeroTrainNewWndTest, OpeningARoomAsksEvenAtNoCostAndAnUnaffordableOneBubblesAndSendsNothing) {
    setRooms(Json::parse(R"({"FreeRoomInfo": [], "TrainingRoomInfo": {"TrainingRoomList": []}})"));
    kqHeroTrainNewWnd& w = open();
    h.tapNode(w.item(1)->openButton());
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400503));
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt->getString(),
              getStringTable(400236) + "0" + *kqAwardHelper::getPayMonetyTex(1).name + getStringTable(400502));
    answerYes();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::OpenTrainRoom_Req});
    EXPECT_EQ(lastSentMsg()["Index"], 1);
    // The answer refreshes the window and hints the room opened.
    answer(MSG_ID::OpenTrainRoom_Ack,
           nettest::retMsg(0, {{"Index", 1},
                               {"TrainRoomInfo", Json::parse(R"({"FreeRoomInfo": [1], "TrainingRoomInfo": {"TrainingRoomList": []}})")},
                               {"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]}}));
    EXPECT_TRUE(shown(w.item(1)->addButton()));
    h.stepSeconds(2);
    EXPECT_TRUE(shown(w.openHint()));
    EXPECT_EQ(text(w.openHint()), getStringTable(400504) + "1" + getStringTable(400505));

    // Room 7 at lord level 60 costs 1000 diamonds, and the player has none.
    (*g_GameData)["BaseInfo"]["Level"] = 60;
    w.refresh();
    kqHeroTrainNewItem& dear = *w.item(7);
    ASSERT_TRUE(shown(dear.openLayer()));
    EXPECT_EQ(dear.moneyLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    bubble->infos.clear();
    h.tapNode(dear.openButton());
    h.stepFrames(1);
    EXPECT_EQ(bubble->infos, std::vector<std::string>{*kqAwardHelper::getPayMonetyTex(2).name + getStringTable(400500)});
    EXPECT_EQ(sentIds().size(), 1u);
}

TEST_F(HeroTrainNewWndTest, ACollectHintsTheSkillPointsGainedAndTheAddButtonOpensThePicker) {
    setRooms(midRooms());
    kqHeroTrainNewWnd& w = open();
    h.tapNode(w.collectButton());
    h.stepFrames(1);
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::HeroCompleteTrain_Req});
    EXPECT_EQ(lastSentMsg()["Index"], 1);
    // The server pays 20; the hint says what the hero's points rose by.
    Json hero = *g_Self->kHeroHandler->getHeroByTemplateId(1015);
    hero["SkillPoint"] = 25;
    answer(MSG_ID::HeroCompleteTrain_Ack,
           nettest::retMsg(0, {{"TrainRoomInfo", Json::parse(R"({"FreeRoomInfo": [3, 1], "TrainingRoomInfo": {"TrainingRoomList": [
                                   {"Index": 2, "TemplateId": 1002, "TrainMode": 1, "LeftTm": 5400}]}})")},
                               {"DataChange", {{"Hero", {{"Change", {{"HeroDataList", Json::array({hero})}}}}}}}}));
    h.stepFrames(1);
    EXPECT_TRUE(shown(w.finishHint()));
    EXPECT_EQ(text(w.finishHint()), "20");
    EXPECT_EQ(w.index(), 2) << "the focus moves to the first room left";
    EXPECT_TRUE(shown(w.item(1)->addButton()));

    // The empty room's add button hides the window's layer and opens the picker.
    h.tapNode(w.item(1)->addButton());
    h.stepFrames(1);
    EXPECT_FALSE(shown(w.mainLayer()));
    EXPECT_TRUE(wndShown(kqWnd::SelHeroTrain));
}

}  // namespace
