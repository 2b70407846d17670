// The training rooms over the shipped layouts, configuration and texts: the five room states
// a cell shows, the focus on the server's first room and its scroll, opening a room (asked
// even at 0 gold, refused with a bubble when unaffordable), collecting with the gain hinted,
// and the add button handing over to the hero picker; the stage's hero acting in turns, the
// room numbers in digits and the strip's pulsing end hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Renderer.hpp"
#include "engine/Texture.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Skeleton.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/widgets/effect/kqEffectUIPlayWnd.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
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

// A picture that carries words (its other facing beside it, for when it is shown mirrored) is
// read: in none of the five states a room shows does anything else of its cell (the lock, the
// price, the open or add button, the seat) lie over the words of the room or of its lock.
TEST_F(HeroTrainNewWndTest, NothingOfARoomLiesOverThePictureWordsItShows) {
    setRooms(midRooms());
    kqHeroTrainNewWnd& w = open();
    const std::vector<engine::DrawCommand> drawn = h.draw();
    auto inCell = [](const engine::Node* node, const engine::Node* cell) {
        for (; node; node = node->getParent())
            if (node == cell) return true;
        return false;
    };
    auto draws = [](const engine::DrawCommand& c) {
        return c.kind != engine::DrawCommand::Kind::Rect && c.color.a > 0 && c.texturePath.find("transparent") == std::string::npos;
    };
    auto hasWords = [](const engine::DrawCommand& c) {
        return c.kind == engine::DrawCommand::Kind::Image && !c.texturePath.empty() &&
               engine::Director::getInstance()->getFileUtils()->isFileExist(engine::Texture::mirrorTwinPath(c.texturePath));
    };
    for (int n = 1; n <= 5; ++n) {
        const kqHeroTrainNewItem* cell = w.item(n);
        ASSERT_TRUE(cell);
        for (size_t i = 0; i < drawn.size(); ++i) {
            // The seat's hero is a card of its own, its level and stars on its portrait's corners.
            if (!inCell(drawn[i].node, cell) || inCell(drawn[i].node, cell->heroLayer()) || !draws(drawn[i]) || !hasWords(drawn[i]))
                continue;
            for (size_t k = i + 1; k < drawn.size(); ++k) {
                const engine::Rect over = drawn[k].worldRect.intersection(drawn[i].worldRect);
                if (inCell(drawn[k].node, cell) && draws(drawn[k]) && over.size.width * over.size.height > 4)
                    ADD_FAILURE() << "room " << n << ": " << (drawn[k].kind == engine::DrawCommand::Kind::Text ? drawn[k].text : drawn[k].texturePath)
                                  << " lies over the words of " << drawn[i].texturePath;
            }
        }
    }
}

// The focused room's detail stands above the strip of rooms at every frame: it hides no room's
// number or top.
TEST_F(HeroTrainNewWndTest, TheDetailLiesOverNoRoom) {
    setRooms(midRooms());
    kqHeroTrainNewWnd& w = open();
    ASSERT_TRUE(shown(w.detail()) && w.detail()->getChildByTag(0) && w.strip());
    const engine::Rect panel = w.detail()->getChildByTag(0)->getWorldBoundingBox();
    for (int n = 1; n <= 6; ++n) {
        const engine::Rect room = w.item(n)->getWorldBoundingBox().intersection(w.strip()->getWorldBoundingBox());
        const engine::Rect over = panel.intersection(room);
        EXPECT_LE(over.size.width * over.size.height, 0) << "room " << n;
    }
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
    // The success effect plays at once.
    h.stepFrames(1);
    auto* effects = scene->getWnd<kqEffectUIPlayWnd>(kqWnd::EffectUIPlay);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->effect().count(UI_EFFECT_ACTIVE_SUC), 1u);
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
    // The strip scrolled so that room 7 shows.
    w.strip()->setContentOffset({-2 * kqHeroTrainNewItem::kWidth, 0});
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

TEST_F(HeroTrainNewWndTest, TheStageShowsTheFocusedHeroActingInTurnsAndTheRoomNumbersAreDigits) {
    setRooms(midRooms());
    kqHeroTrainNewWnd& w = open();
    // Each room's number and the focused room's in the detail are bitmap digits at half size,
    // the layout's labels hidden beneath them.
    for (int n : {1, 4, 8}) {
        SCOPED_TRACE(n);
        engine::LabelAtlas* digits = w.item(n)->numberDigits();
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->getString(), std::to_string(n));
        EXPECT_FLOAT_EQ(digits->getScale(), 0.5f);
    }
    ASSERT_NE(w.detailDigits(), nullptr);
    EXPECT_EQ(w.detailDigits()->getString(), "1");
    EXPECT_TRUE(shown(w.detailDigits()));
    // Room 1's hero (Lưu Bị, 1015) on the stage, mirrored at 1.5: idle, then the attack and the
    // three skills, each 1.5 s after the one before, and round again.
    kqUIAnimation2* hero = w.stageHero();
    ASSERT_TRUE(hero && hero->skeleton);
    EXPECT_NE(hero->skeletonFile.find("character_liubei"), std::string::npos);
    EXPECT_FLOAT_EQ(hero->getScaleX(), -1.5f);
    EXPECT_FLOAT_EQ(hero->getScaleY(), 1.5f);
    const auto playing = [&] {
        engine::TrackEntry* entry = hero->skeleton->getCurrent(0);
        return entry ? entry->getAnimationName() : std::string("<none>");
    };
    h.stepSeconds(0.1);
    EXPECT_EQ(playing(), "phyattack");
    for (const char* next : {"skill1", "skill2", "skill3", "phyattack"}) {
        h.stepSeconds(kqHeroTrainNewWnd::kShowPause);
        EXPECT_EQ(playing(), next);
    }
    // Focusing room 2 puts its hero (1002) on the stage instead, its show from the start.
    h.tapNode(w.item(2)->heroItem()->card()->btnTouch());
    h.stepSeconds(0.1);
    EXPECT_EQ(w.detailDigits()->getString(), "2");
    EXPECT_EQ(hero->skeletonFile.find("character_liubei"), std::string::npos);
    EXPECT_EQ(playing(), "phyattack");
}

TEST_F(HeroTrainNewWndTest, TheStripsEndHintsPulseAndShowWhileRoomsLieBeyondThem) {
    setRooms(midRooms());
    kqHeroTrainNewWnd& w = open();
    ASSERT_TRUE(w.hintLeft() && w.hintRight());
    // Eight rooms of 150 in a view of 900: at the start only the right end has more.
    EXPECT_FALSE(w.hintLeft()->isVisible());
    EXPECT_TRUE(w.hintRight()->isVisible());
    w.strip()->setContentOffset({-300, 0});
    EXPECT_TRUE(w.hintLeft()->isVisible());
    EXPECT_FALSE(w.hintRight()->isVisible());
    // Up to full in 1 s, down to 20 in 0.7 s, over and over: in 5.1 s (three rounds) it
    // comes down to 20 and back up more than once.
    int low = 255, high = 0, lows = 0;
    bool atLow = false;
    for (int frame = 0; frame < 153; ++frame) {  // at 30 frames a second
        h.stepFrames(1);
        const int opacity = w.hintLeft()->getOpacity();
        low = std::min(low, opacity);
        high = std::max(high, opacity);
        if (opacity <= 25 && !atLow) ++lows;
        atLow = opacity <= 25;
    }
    EXPECT_LE(low, 25);
    EXPECT_GE(high, 250);
    EXPECT_GE(lows, 2);
}

}  // namespace
