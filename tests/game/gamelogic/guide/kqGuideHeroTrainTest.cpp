// The training-room, hero-trial and expedition lessons over the shipped windows, tables and
// texts: the road from the academy to room 1's hero picker, with the room-opening request that
// the server refuses or never answers; the trial lesson from its banner to the trial window and
// its stored end; the expedition from its banner through the drill ground, open or closed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/campaign/kqHeroTrialWnd.hpp"
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"
#include "game/gamelogic/growth/kqHeroTrainSelectWnd.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideHeroTrain.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideYuanZheng.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

using lessontest::Json;

// Positions are compared within half a unit on each axis, so float rounding passes. The test is
// strict: 200.4 against 200 matches, 200.5 does not.
bool near(engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

// The constructor leaves no room open or in training and holds heroes 1021 and 2007. The trial,
// manager and expedition tests start from this state too, so a change here reaches them all.
class TrainLessonTest : public lessontest::LessonTest {
protected:
    TrainLessonTest() {
        setRooms(Json::array(), Json::array());
        setHero(1021, 16);
        setHero(2007, 16);
    }
    // This writes only the game data; it sends no message and raises no event. Both lists are
    // replaced whole: setRooms([1], []) leaves room 1 free and drops whatever was training before.
    void setRooms(Json free, Json training) {
        (*g_GameData)["TrainRoomInfo"] = {{"FreeRoomInfo", std::move(free)},
                                          {"TrainingRoomInfo", {{"TrainingRoomList", std::move(training)}}}};
    }
    // The near checks compare coordinates only, so this is what tells a finger that stands
    // somewhere from one the player can see.
    bool fingerShows() const { return roletest::RoleTest::onScreen(overlay()->spriteFinger()); }
    // The training lesson at its step 4: the finger on room 1's open button.
    kqGuideHeroTrain& atRoomOne() {
        // The level has to be set before isCanExec is asked, because the lesson refuses below 16.
        setLevel(16);
        auto& g = make<kqGuideHeroTrain>();
        // EXPECT is used throughout this helper because gtest's ASSERT macros need a function
        // returning void. A failed check here is recorded and the walk goes on.
        EXPECT_TRUE(g.isCanExec());
        g.start();
        // The first step has no target, so a tap aside moves it on. The next two taps go through
        // the finger, first on the academy and then in the tech menu, with a tick after each so
        // that the following step can show.
        tapAside();
        tick();
        tapTarget();
        tick();
        tapTarget();
        tick();
        EXPECT_TRUE(shows(kqWnd::HeroTrainNew));
        EXPECT_TRUE(near(finger(), {200, 145}));
        // The list is emptied so that tests count only what is sent from room 1's button on.
        transport->sent.clear();
        return g;
    }
    // The room-opening answer, then the event as the manager hands it on.
    void roomOneOpened() {
        // The game data is changed first because the answer below copies TrainRoomInfo out of it.
        // The other way round, the answer would carry the old rooms.
        setRooms(Json::array({1}), Json::array());
        answer(MSG_ID::OpenTrainRoom_Ack,
               nettest::retMsg(0, {{"Index", 1}, {"TrainRoomInfo", (*g_GameData)["TrainRoomInfo"]}}));
        // The frame runs between the answer and the event, so the lesson hears of the opening only
        // after the answer has had its turn.
        h.stepFrames(1);
        // No manager runs in the tests that use this helper, so the event is handed straight to
        // the lesson in made, if there is one.
        if (made) made->performEventNotify(kqGameEvent::Event_HeroTrainOpen);
    }
};

// Each tapTarget depends on the finger placed by the step before, so the first failed position is
// the one to look at; the later failures usually follow from it.
TEST_F(TrainLessonTest, TheTrainingLessonLeadsFromTheAcademyToRoomOneAndLeavesHero1021ChosenInItsPicker) {
    setLevel(16);
    auto& g = make<kqGuideHeroTrain>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(said(), getStringTable(600048));
    EXPECT_FALSE(fingerShows()) << "no target: a tap anywhere goes on";
    EXPECT_TRUE(overlay()->layerBlack()->isVisible());

    tapAside();
    tick();
    EXPECT_TRUE(near(finger(), {530, 245}));
    EXPECT_TRUE(fingerShows());
    EXPECT_EQ(said(), getStringTable(600049));

    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::TechMenu));
    EXPECT_TRUE(near(finger(), {635, 370}));
    EXPECT_FALSE(adviserShown());

    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::HeroTrainNew));
    EXPECT_TRUE(near(finger(), {200, 145}));
    EXPECT_EQ(said(), getStringTable(600050));

    // Cleared right before the tap, so the single request counted below can only come from it.
    transport->sent.clear();
    tapTarget();
    const std::vector<Json> opened = sentOf(MSG_ID::OpenTrainRoom_Req);
    ASSERT_EQ(opened.size(), 1u) << "sent at the tap, with no price check or confirmation";
    EXPECT_EQ(opened[0]["Index"], 1);
    EXPECT_FALSE(boxShown());
    roomOneOpened();
    // The event alone moves the finger, from y 145 to y 170 in the same room. There is no tick in
    // between.
    EXPECT_TRUE(near(finger(), {200, 170}));
    EXPECT_EQ(said(), getStringTable(400137));

    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::TechMenu));
    auto* picker = scene->getWnd<kqHeroTrainSelectWnd>(kqWnd::SelHeroTrain);
    ASSERT_TRUE(picker && picker->isShow());
    // The picker must open for the room the lesson has just opened, hence index 1.
    EXPECT_EQ(picker->index(), 1);
    EXPECT_EQ(picker->trainType(), ETrainType::HeroTrain);
    auto* rooms = scene->getWnd<kqHeroTrainNewWnd>(kqWnd::HeroTrainNew);
    ASSERT_TRUE(rooms);
    EXPECT_FALSE(rooms->mainLayer()->isVisible()) << "the training window's layer is hidden under the picker";
    // The expected point comes from the helper, not from fixed numbers, because it depends on the
    // heroes in the list.
    EXPECT_TRUE(near(finger(), kqGuideHelper::getHeroTrainListMousePos(1021)));

    tapTarget();
    // Choosing the hero and showing the next step both happen within the tap, so no tick is needed
    // before these checks.
    EXPECT_EQ(picker->curTemplateId(), 1021);
    EXPECT_TRUE(roletest::RoleTest::onScreen(picker->trainArea())) << "the training modes show";
    EXPECT_TRUE(near(finger(), {100, 100}));
    EXPECT_EQ(said(), getStringTable(600051));
    EXPECT_FALSE(g.isOver());
    h.stepFrames(1);
    tapAside();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(picker->isShow()) << "the player chooses a mode and confirms";
    // With nothing stored, it is the state of room 1 that keeps a finished lesson from running
    // again: once the room is open, a new lesson is over in start().
    EXPECT_EQ(stored("herotrain"), std::nullopt) << "the lesson keeps no progress";
}

// Only the opening event moves this step on. A refusal leaves the lesson where it was, so the
// count of requests goes 1, 2 and then stays at 2 when the tap beside the finger ends it.
TEST_F(TrainLessonTest, ARefusedOrLostRoomRequestKeepsTheFingerATapOnItAsksAgainATapBesideItEnds) {
    auto& g = atRoomOne();
    tapTarget();
    // Refused: the spinner goes, no event comes.
    answer(MSG_ID::OpenTrainRoom_Ack, nettest::retMsg(1));
    h.stepFrames(1);
    // The tick shows that passing time does not move the step on either.
    tick();
    EXPECT_TRUE(near(finger(), {200, 145}));
    EXPECT_TRUE(fingerShows());
    tapTarget();
    EXPECT_EQ(sentOf(MSG_ID::OpenTrainRoom_Req).size(), 2u);
    // The second request is answered too, so that no spinner is left to take the tap beside the
    // finger.
    answer(MSG_ID::OpenTrainRoom_Ack, nettest::retMsg(1));
    h.stepFrames(1);
    EXPECT_FALSE(g.isOver());
    tapAside();
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(sentOf(MSG_ID::OpenTrainRoom_Req).size(), 2u);
    EXPECT_EQ(stored("herotrain"), std::nullopt);
}

TEST_F(TrainLessonTest, TheTrainingLessonEndsWhereRoomOneIsOpenOrTakenAndWaitsForItsLevelAndAFreeCity) {
    // Room 1 open (free or training) at the start: over, nothing shown.
    for (bool training : {false, true}) {
        SCOPED_TRACE(training);
        setLevel(16);
        if (training)
            setRooms(Json::array(), Json::array({{{"Index", 1}, {"TemplateId", 2007}, {"LeftTm", 600}}}));
        else
            setRooms(Json::array({1}), Json::array());
        auto& g = make<kqGuideHeroTrain>();
        g.start();
        // The lesson is over within start() itself, before any tick or tap.
        EXPECT_TRUE(g.isOver());
        EXPECT_FALSE(overlayShown());
    }
    setRooms(Json::array(), Json::array());
    setLevel(15);
    // A new lesson is made for each question, so no answer can lean on the state of an earlier
    // one.
    EXPECT_FALSE(make<kqGuideHeroTrain>().isCanExec());
    setLevel(40);
    EXPECT_TRUE(make<kqGuideHeroTrain>().isCanExec()) << "no upper level";
    // The tech menu blocks the start, unlike the force map, over which the lesson may start and
    // which it then closes.
    onWndStack([](kqWndStack& stack) { kqWnd::showTechMenuWnd(stack); });
    EXPECT_FALSE(make<kqGuideHeroTrain>().isCanExec()) << "a window over the city";

    // Room 1 taken between the opening and the picker: the lesson ends without the picker.
    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    // This walk needs the empty rooms set above. With room 1 still open, the lesson would be over
    // at its start and never reach the button.
    auto& g = atRoomOne();
    tapTarget();
    roomOneOpened();
    // Only the data changes here, with no event, so the lesson has to look at the room again when
    // the finger is tapped.
    setRooms(Json::array(), Json::array({{{"Index", 1}, {"TemplateId", 2007}, {"LeftTm", 600}}}));
    tapTarget();
    tick();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(shows(kqWnd::SelHeroTrain));
}

TEST_F(TrainLessonTest, TheTrainingLessonStartedOverTheForceMapClosesItAndTurnsTheCityToTheAcademy) {
    setLevel(16);
    onWndStack([](kqWndStack& stack) { kqWnd::showWarForce(stack, 1, 1); });
    ASSERT_TRUE(shows(kqWnd::WarForce));
    auto& g = make<kqGuideHeroTrain>();
    // The force map does not count as a window in the way. The lesson may start over it and closes
    // it on the way to the academy step.
    ASSERT_TRUE(g.isCanExec());
    g.start();
    tapAside();
    tick();
    EXPECT_FALSE(shows(kqWnd::WarForce));
    EXPECT_TRUE(near(finger(), {530, 245}));
}

TEST_F(TrainLessonTest, WithoutHero1021ThePickersFingerStandsAfterTheLastCardAndItsTapStillShowsTheModes) {
    // The constructor gave the player hero 1021, so the whole list is emptied and two other heroes
    // are added.
    g_Self->kHeroHandler->setHeroList({{"HeroDataList", Json::array()}});
    setHero(2007, 16);
    setHero(2015, 16);
    auto& g = atRoomOne();
    tapTarget();
    roomOneOpened();
    tapTarget();
    tick();
    auto* picker = scene->getWnd<kqHeroTrainSelectWnd>(kqWnd::SelHeroTrain);
    ASSERT_TRUE(picker && picker->isShow());
    // The helper still returns a point for a hero who is not held, and the finger goes there.
    EXPECT_TRUE(near(finger(), kqGuideHelper::getHeroTrainListMousePos(1021)));
    tapTarget();
    // The chosen id comes from the lesson and not from a card: 1021 becomes current although the
    // player holds only 2007 and 2015.
    EXPECT_EQ(picker->curTemplateId(), 1021);
    EXPECT_TRUE(roletest::RoleTest::onScreen(picker->trainArea())) << "the modes show all the same";
    for (const auto& card : picker->list(1)->items())
        EXPECT_FALSE(roletest::RoleTest::onScreen(card->checkMark())) << "no card marked";
    EXPECT_FALSE(g.isOver());
}

TEST_F(TrainLessonTest, TheTrialLessonLeadsFromItsBannerThroughTheDrillGroundToTheTrialsAndStoresOneThere) {
    setLevel(27);
    (*g_GameData)["HeroTrialInfo"] = Json::object();
    // The emptied HeroTrialInfo above is what makes the trial window ask the server later on. The
    // one request counted below depends on it.
    auto& g = make<kqGuideHeroTrial>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    // The banner is up as soon as start() returns, without a tick.
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_TRUE(near(finger(), {575, 315}));
    EXPECT_EQ(said(), getStringTable(400185));

    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen));
    EXPECT_TRUE(near(finger(), {570, 470}));
    EXPECT_FALSE(adviserShown());

    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Yanwuchang));
    EXPECT_TRUE(near(finger(), {550, 380}));

    // Nothing is stored up to this tap. A lesson left before its last step therefore leaves no
    // mark that it was done.
    EXPECT_EQ(stored("herotrial"), std::nullopt);
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::Yanwuchang));
    EXPECT_TRUE(shows(kqWnd::HeroTrial));
    EXPECT_EQ(sentOf(MSG_ID::HeroTrialInfo_Req).size(), 1u) << "no trials held: the handler asks for them";
    EXPECT_EQ(stored("herotrial"), "1") << "stored as the last step shows";
    EXPECT_EQ(said(), getStringTable(600116));
    EXPECT_FALSE(fingerShows());
    // Today's trials come; the window shows them (the spinner took the taps till then).
    answer(MSG_ID::HeroTrialInfo_Ack,
           nettest::retMsg(0, {{"LastUpdateTm", g_Self->kSeasonHandler->getServerTime()},
                               {"HeroTrialList", Json::array({{{"HeroTrialType", 1}, {"CombatCount", 0}}})}}));
    h.stepFrames(1);
    auto* trials = scene->getWnd<kqHeroTrialWnd>(kqWnd::HeroTrial);
    ASSERT_TRUE(trials && trials->isShow());
    // The answer lists type 1 with no combats and is stamped with the current server time, so
    // trial 1 is enabled. Type 2 is not in the list and stays disabled.
    EXPECT_TRUE(trials->trial(1).button->isEnabled()) << "today's trial shows open";
    EXPECT_FALSE(trials->trial(2).button->isEnabled());
    tapAside();
    // The last step has a second line: the tap swaps text 600116 for 400186 and does not end the
    // lesson yet.
    EXPECT_EQ(said(), getStringTable(400186));
    EXPECT_FALSE(g.isOver());
    // The number of closing taps is not fixed here. The loop stops once the overlay is gone, and
    // if three taps are not enough the checks below fail.
    for (int i = 0; i < 3 && overlayShown(); ++i) tapAside();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(shows(kqWnd::HeroTrial));

    // Stored: over at once after a later login.
    auto& again = make<kqGuideHeroTrial>();
    // The level is still 27, so it is the stored 1 that ends this second lesson.
    again.start();
    EXPECT_TRUE(again.isOver());
    EXPECT_FALSE(overlayShown());
}

TEST_F(TrainLessonTest, TheTrialLessonRunsAtLevel27Only) {
    // Both neighbours of 27 are tried, since this lesson needs the exact level where the training
    // lesson has only a floor.
    for (int level : {26, 27, 28, 40}) {
        setLevel(level);
        EXPECT_EQ(make<kqGuideHeroTrial>().isCanExec(), level == 27) << level;
    }
}

// Adds a clock and the walk to the drill ground. Whether the expedition opens depends on the hour,
// so tests call at() before they walk.
class ExpeditionLessonTest : public TrainLessonTest {
protected:
    // A whole number of days in seconds, so the argument of at() is the time since the day began:
    // at(12 * 3600) sets 1728043200.
    static constexpr double kDay = 20000 * 86400.0;
    void at(double seconds) { g_Self->kSeasonHandler->setServerTime(kDay + seconds); }
    kqGuideYuanZheng& atDrillGround() {
        setLevel(28);
        auto& g = make<kqGuideYuanZheng>();
        EXPECT_TRUE(g.isCanExec());
        g.start();
        EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
        EXPECT_TRUE(near(finger(), {570, 300}));
        EXPECT_EQ(said(), getStringTable(600117));
        // This banner leads straight to the drill ground; the trial lesson has a step in the city
        // in between.
        tapTarget();
        tick();
        EXPECT_FALSE(shows(kqWnd::NewFuncOpen));
        EXPECT_TRUE(shows(kqWnd::Yanwuchang));
        EXPECT_TRUE(near(finger(), {900, 410}));
        EXPECT_EQ(said(), getStringTable(600118));
        // Cleared so that what follows counts only what the tap on the expedition sends, which in
        // the closed hours must be nothing.
        transport->sent.clear();
        return g;
    }
};

TEST_F(ExpeditionLessonTest, TheExpeditionLessonOpensTheExpeditionFromTheDrillGroundAndEndsAtTheNextTap) {
    at(12 * 3600);
    auto& g = atDrillGround();
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::Yanwuchang));
    EXPECT_TRUE(shows(kqWnd::YuanZheng));
    EXPECT_EQ(sentOf(MSG_ID::YuanZhengInfo_Req).size(), 1u);
    EXPECT_EQ(sentOf(MSG_ID::BgzEventInfo_Req).size(), 1u);
    // Stored as the last step shows, before the closing tap.
    EXPECT_EQ(stored("yuanzheng"), "1");
    EXPECT_EQ(said(), getStringTable(600122));
    EXPECT_FALSE(fingerShows());
    h.stepFrames(1);
    EXPECT_FALSE(g.isOver());
    // The lesson does not wait for the data; the tap waits for the spinner only.
    answer(MSG_ID::YuanZhengInfo_Ack, nettest::retMsg(0, {{"YuanZhengBaseInfo", {{"ResetCount", 0}}}}));
    answer(MSG_ID::BgzEventInfo_Ack, nettest::retMsg(0, {{"EventId", 1}}));
    h.stepFrames(1);
    tapTarget();
    tick();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(shows(kqWnd::YuanZheng)) << "the expedition stays usable";
    EXPECT_EQ(sentOf(MSG_ID::YuanZhengInfo_Req).size(), 1u) << "the closing tap opened nothing again";
}

TEST_F(ExpeditionLessonTest, InTheClosedHoursTheLessonSaysItsLineOverTheBubbleStoresOneAndEnds) {
    at(4 * 3600);
    auto& g = atDrillGround();
    tapTarget();
    tick();
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500004)});
    EXPECT_FALSE(shows(kqWnd::YuanZheng));
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(said(), getStringTable(600122));
    // The closed hours use the lesson up: 1 is stored although the expedition never opened, and a
    // stored lesson ends at its next start.
    EXPECT_EQ(stored("yuanzheng"), "1");
    h.stepFrames(1);
    tapAside();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(overlayShown());
}

TEST_F(ExpeditionLessonTest, AnExpeditionLessonStoredDoneEndsAtItsStartAndOnlyLevel28Starts) {
    // The lesson itself stores 1, but 2 must count as done as well, so a check for exactly 1 would
    // not do.
    for (int value : {1, 2}) {
        store("yuanzheng", value);
        setLevel(28);
        auto& g = make<kqGuideYuanZheng>();
        g.start();
        EXPECT_TRUE(g.isOver()) << value;
        EXPECT_FALSE(overlayShown());
    }
    for (int level : {27, 29}) {
        setLevel(level);
        EXPECT_FALSE(make<kqGuideYuanZheng>().isCanExec()) << level;
    }
}

// The manager holds the three lessons, queues each at its level and chains the trial lesson to
// the expedition's, which then waits for its function.
TEST_F(TrainLessonTest, TheManagerQueuesTheLessonsAtTheirLevelsAndTheTrialsEndQueuesTheExpeditionWaiting) {
    // queued maps a step id to its state in the queue: 1 for a step that may run, 0 for one that
    // still waits.
    struct Case {
        int level;
        std::map<int, int> queued;
    };
    for (const Case& c : {Case{16, {{GUIDE_STEP_OPEN_HEROTRAIN, 1}}}, Case{27, {{GUIDE_STEP_HEROTRIAL, 1}}},
                          Case{28, {{GUIDE_STEP_025_YUANZHENG, 1}}}, Case{29, {{GUIDE_STEP_HEROBACK, 0}}}}) {
        // Level and name are set before init(), because the queue is read straight after it, with
        // no update between. Each case has its own manager, so nothing queued carries over.
        setLevel(c.level);
        g_Self->setName("Tào Tháo");
        kqGuide manager;
        manager.init();
        EXPECT_EQ(manager.stepsPerform(), c.queued) << c.level;
    }
    setLevel(27);
    g_Self->setName("Tào Tháo");
    kqGuide manager;
    manager.init();
    // The casts check that each id is bound to its lesson class, not merely that some step is
    // registered under it.
    EXPECT_TRUE(dynamic_cast<kqGuideHeroTrain*>(manager.getGuideStep(GUIDE_STEP_OPEN_HEROTRAIN)));
    EXPECT_TRUE(dynamic_cast<kqGuideYuanZheng*>(manager.getGuideStep(GUIDE_STEP_025_YUANZHENG)));
    manager.update(0);
    h.stepFrames(7);
    manager.update(1.0 / 30);
    ASSERT_EQ(manager.curGuideId(), GUIDE_STEP_HEROTRIAL);
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    // The trial lesson is ended by hand, which spares the walk through its windows; the manager
    // only needs to see it over.
    manager.getGuideStep(GUIDE_STEP_HEROTRIAL)->markOver();
    h.stepFrames(7);
    manager.update(1.0 / 30);
    // The level is still 27, so the expedition is here through the chain from the trial lesson and
    // not through its own level of 28.
    EXPECT_EQ(manager.stepsPerform(), (std::map<int, int>{{GUIDE_STEP_025_YUANZHENG, 0}}));
    EXPECT_NE(manager.curGuideId(), GUIDE_STEP_025_YUANZHENG) << "it waits for its function's flag";
}

}  // namespace
