// The training hero picker over the shipped layouts, configuration and texts, reached as a
// player reaches it (the training rooms' add button): who each kind of room offers, a pick
// kept across tabs and sent as three whole numbers, the start answer giving the rooms back,
// the modes' labels and prices, and the legion's refusal of a hero at the lord's level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ProgressTimer.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"
#include "game/gamelogic/growth/kqHeroTrainSelectWnd.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class HeroTrainSelectWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 900000;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 0;
        // 1001, 1002 and 1010 are of force, 1003 of strategy, 1006 of stamina.
        struct Hero { int id, level, quality; };
        for (Hero hero : {Hero{1001, 20, 5}, Hero{1002, 25, 5}, Hero{1003, 30, 5}, Hero{1006, 18, 4}, Hero{1010, 22, 4}})
            g_Self->kHeroHandler->setHeroData({{"TemplateId", hero.id}, {"Level", hero.level}, {"Star", 2},
                                               {"Quality", hero.quality}, {"SkillPoint", 6}, {"SkillMaxPoint", 40}, {"Exp", 0}});
        // 1002 trains in personal room 1, 1003 in legion room 2; personal room 3 and legion
        // room 1 are empty.
        (*g_GameData)["TrainRoomInfo"] = Json::parse(R"({"FreeRoomInfo": [3], "TrainingRoomInfo": {"TrainingRoomList": [
            {"Index": 1, "TemplateId": 1002, "TrainMode": 1, "LeftTm": 600}]}})");
        g_Self->kLegionHandler->updateLegionReqData(Json{
            {"LegionInfo", {{"LegionId", 7}, {"LegionLvl", 6}}},
            {"TrainRoomInfo", Json::parse(R"({"FreeRoomInfo": [1], "TrainingRoomInfo": {"TrainingRoomList": [
                {"Index": 2, "TemplateId": 1003, "TrainMode": 2, "LeftTm": 600}]}})")}});
    }
    // The rooms' window, then the add button of its empty room 3.
    kqHeroTrainSelectWnd& openFromRooms() {
        onWndStack([&](kqWndStack& stack) { kqWnd::showHeroTrainNewWnd(stack); });
        h.stepFrames(1);
        rooms = dynamic_cast<kqHeroTrainNewWnd*>(scene->getWnd(kqWnd::HeroTrainNew));
        EXPECT_TRUE(rooms);
        h.tapNode(rooms->item(3)->addButton());
        h.stepFrames(1);
        return picker();
    }
    kqHeroTrainSelectWnd& openForLegion(int room) {
        onWndStack([&](kqWndStack& stack) { kqWnd::showHeroTrainSelectWnd(stack, room, ETrainType::LegionTrain); });
        h.stepFrames(1);
        return picker();
    }
    kqHeroTrainSelectWnd& picker() {
        auto* wnd = dynamic_cast<kqHeroTrainSelectWnd*>(scene->getWnd(kqWnd::SelHeroTrain));
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // The template ids of the shown cards of a tab, in order.
    static std::vector<int> shownHeroes(kqHeroTrainSelectWnd& w, int tab) {
        std::vector<int> ids;
        for (const auto& card : w.list(tab)->items())
            if (card->isVisible()) ids.push_back(card->templateId());
        return ids;
    }
    static kqHeroTrainCard* card(kqHeroTrainSelectWnd& w, int tab, int templateId) {
        for (const auto& c : w.list(tab)->items())
            if (c->isVisible() && c->templateId() == templateId) return c.get();
        return nullptr;
    }
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
    kqHeroTrainNewWnd* rooms = nullptr;
};

TEST_F(HeroTrainSelectWndTest, EachKindOfRoomOffersTheHeroesNotTrainingInOneOfItsKindByQualityThenLevel) {
    kqHeroTrainSelectWnd& w = openFromRooms();
    EXPECT_FALSE(shown(rooms->mainLayer())) << "the rooms step aside for the picker";
    EXPECT_EQ(w.index(), 3);
    EXPECT_EQ(w.currTab(), EHeroTab::All);
    // 1002 trains in a personal room: four heroes, two rows, the second with one card.
    EXPECT_EQ(shownHeroes(w, EHeroTab::All), (std::vector<int>{1003, 1001, 1010, 1006}));
    EXPECT_EQ(w.list(EHeroTab::All)->rowCount(), 2);
    kqHeroTrainCard* first = card(w, EHeroTab::All, 1001);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->barText()->getString(), "6/40");
    EXPECT_FLOAT_EQ(first->bar()->getPercentage(), 15);
    EXPECT_EQ(w.modeLabel(1)->getString(), "2" + getStringTable(400506) + "10" + getStringTable(400507));
    EXPECT_EQ(w.modeLabel(3)->getString(), "10" + getStringTable(400506) + "200" + getStringTable(400507));
    // The strategy tab holds 1003 alone.
    h.tapNode(w.tabButton(EHeroTab::Strategy));
    h.stepFrames(1);
    EXPECT_EQ(shownHeroes(w, EHeroTab::Strategy), std::vector<int>{1003});

    // The same picker for a legion room: 1003 trains in the legion, 1002 no longer counts; the
    // tab last chosen stays, the labels speak of experience.
    w.hide();
    kqHeroTrainSelectWnd& legion = openForLegion(1);
    EXPECT_EQ(legion.currTab(), EHeroTab::Strategy);
    EXPECT_TRUE(shownHeroes(legion, EHeroTab::Strategy).empty());
    h.tapNode(legion.tabButton(EHeroTab::All));
    h.stepFrames(1);
    EXPECT_EQ(shownHeroes(legion, EHeroTab::All), (std::vector<int>{1002, 1001, 1010, 1006}));
    EXPECT_EQ(legion.modeLabel(2)->getString(), "1" + getStringTable(400506) + "200" + getStringTable(400508));
}

TEST_F(HeroTrainSelectWndTest, APickKeptAcrossATabSwitchIsSentAsThreeWholeNumbersAndTheAnswerGivesTheRoomsBack) {
    kqHeroTrainSelectWnd& w = openFromRooms();
    EXPECT_FALSE(shown(w.trainArea())) << "no hero picked, no confirm";
    EXPECT_EQ(w.checkedMode(), 1);
    h.tapNode(card(w, EHeroTab::All, 1001)->button());
    h.stepFrames(1);
    EXPECT_TRUE(shown(card(w, EHeroTab::All, 1001)->checkMark()));
    EXPECT_FALSE(shown(card(w, EHeroTab::All, 1003)->checkMark()));
    ASSERT_TRUE(shown(w.trainArea()));
    // Mode 1 costs 20000 gold, which the player holds.
    EXPECT_EQ(w.costLabel()->getString(), "20000");
    EXPECT_EQ(w.costLabel()->getColor(), (engine::Color3B{255, 255, 255}));
    // The strategy tab has no 1001: no check mark, and the confirm still starts 1001.
    h.tapNode(w.tabButton(EHeroTab::Strategy));
    h.stepFrames(1);
    EXPECT_FALSE(shown(card(w, EHeroTab::Strategy, 1003)->checkMark()));
    EXPECT_TRUE(shown(w.trainArea()));
    h.tapNode(w.confirmButton());
    h.stepFrames(1);
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::HeroTrain_Req});
    EXPECT_EQ(lastSentMsg(), (Json{{"Index", 3}, {"TemplateId", 1001}, {"TrainMode", 1}}));

    answer(MSG_ID::HeroTrain_Ack,
           nettest::retMsg(0, {{"TrainRoomInfo", Json::parse(R"({"FreeRoomInfo": [], "TrainingRoomInfo": {"TrainingRoomList": [
                                   {"Index": 1, "TemplateId": 1002, "TrainMode": 1, "LeftTm": 600},
                                   {"Index": 3, "TemplateId": 1001, "TrainMode": 1, "LeftTm": 7200}]}})")},
                               {"Wealth", {{"MoneyGold", 880000}}}}));
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_TRUE(shown(rooms->mainLayer()));
    EXPECT_TRUE(shown(rooms->item(3)->heroLayer()));
    EXPECT_EQ(rooms->item(3)->templateId(), 1001);
    EXPECT_EQ(bubble->infos, std::vector<std::string>{"2" + getStringTable(400509) + "10" + getStringTable(400510)});
    EXPECT_TRUE(g_Self->kHeroHandler->lastTrainInfo().empty());
}

TEST_F(HeroTrainSelectWndTest, ADearModeBubblesItsMoneyAndEveryOpeningStartsOnModeOneWithNoPick) {
    kqHeroTrainSelectWnd& w = openFromRooms();
    h.tapNode(card(w, EHeroTab::All, 1001)->button());
    h.tapNode(w.modeButton(3));
    h.stepFrames(1);
    EXPECT_EQ(w.checkedMode(), 3);
    EXPECT_EQ(w.costLabel()->getString(), "80");
    EXPECT_EQ(w.costLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    h.tapNode(w.confirmButton());
    h.stepFrames(1);
    EXPECT_EQ(bubble->infos, std::vector<std::string>{*kqAwardHelper::getPayMonetyTex(2).name + getStringTable(400500)});
    EXPECT_TRUE(sentIds().empty());
    // Closing gives the rooms back; the next opening forgets the pick and the mode.
    h.tapNode(w.btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_TRUE(shown(rooms->mainLayer()));
    h.tapNode(rooms->item(3)->addButton());
    h.stepFrames(1);
    EXPECT_EQ(w.checkedMode(), 1);
    EXPECT_EQ(w.curTemplateId(), 0);
    EXPECT_FALSE(shown(w.trainArea()));
}

// The mode checked takes no tap, as it is chosen already: a tap on another checks that one,
// and the first takes taps again.
TEST_F(HeroTrainSelectWndTest, OnlyTheModesNotCheckedTakeATap) {
    kqHeroTrainSelectWnd& w = openFromRooms();
    h.tapNode(card(w, EHeroTab::All, 1001)->button());
    auto takesTaps = [&] {
        std::string s;
        for (int mode = 1; mode <= 3; ++mode) s += w.modeButton(mode)->isEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(w.checkedMode(), 1);
    EXPECT_EQ(takesTaps(), "011");
    h.tapNode(w.modeButton(2));
    EXPECT_EQ(w.checkedMode(), 2);
    EXPECT_EQ(takesTaps(), "101");
}

TEST_F(HeroTrainSelectWndTest, TheLegionRefusesAHeroAtTheLordsLevelAndSendsTheOthersStart) {
    kqHeroTrainSelectWnd& w = openForLegion(1);
    // 1003 trains in the legion already; 1002 at level 25 of the lord's 30 may go.
    (*g_GameData)["BaseInfo"]["Level"] = 25;
    w.selectCard(1002);
    h.tapNode(w.confirmButton());
    h.stepFrames(1);
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(400511)});
    EXPECT_TRUE(sentIds().empty());
    bubble->infos.clear();
    w.selectCard(1001);
    h.tapNode(w.confirmButton());
    h.stepFrames(1);
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LegionTrainingStart_Req});
    EXPECT_EQ(lastSentMsg(), (Json{{"Index", 1}, {"TemplateId", 1001}, {"TrainMode", 1}}));
    EXPECT_EQ(g_Self->kLegionHandler->getLastTrainInfo(), "2" + getStringTable(400509) + "100" + getStringTable(400508));
}

TEST_F(HeroTrainSelectWndTest, AStartForARoomOrModeOutOfRangeIsNotSent) {
    struct Case { int room, mode; };
    for (Case c : {Case{0, 1}, Case{9, 1}, Case{3, 0}, Case{3, 4}}) {
        SCOPED_TRACE(std::to_string(c.room) + "/" + std::to_string(c.mode));
        kqNetMsgHero::HeroTrain_Req(c.room, 1001, c.mode);
    }
    EXPECT_TRUE(sentIds().empty());
    kqNetMsgHero::HeroTrain_Req(8, 1001, 3);
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::HeroTrain_Req});
}

}  // namespace
