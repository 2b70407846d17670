// The city building guides over the shipped city and its windows: the academy's lesson from the
// new-function banner to the science upgrade, the drill ground to the tower, the palace's and the
// farm's harvest and upgrade, and the god-equipment hall's one look.
#include <gtest/gtest.h>

#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamelogic/city/kqTechWnd_New.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideBuilding.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "tests/game/gamelogic/guide/GuideCityTestSupport.hpp"

namespace {

using guidetest::Json;

// Plays the building guides over the city, feeding them science and building data and checking the
// finger, the text, the windows and the requests after each tap. The helpers write only to the
// shared game data; the handlers take it when the city is entered or when onAfterEnterGame runs
// again, so a change made later needs that call. Most tests drive one guide by hand through the
// fixture's tick, while the last lets a manager choose and start it. Guides that send a request
// need its answer before the next tap can land.
class GuideBuildingTest : public guidetest::GuideCityTest {
protected:
    // Sets the state in which the academy, palace and farm guides can run: science 1001 at level
    // 1, both buildings at level 1 and neither upgrading. The city is not entered yet, so a test
    // can still set its level and change this data first.
    GuideBuildingTest() {
        (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 50000;
        learn(1);
        setBuildings(1, 0, 1, 0);
    }
    // No level leaves the science list empty, which is not the same as level 0, where the entry
    // exists. The whole list is replaced at each call.
    void learn(std::optional<int> level) {
        Json list = Json::array();
        if (level) list.push_back({{"ScienceId", 1001}, {"Level", *level}});
        (*g_GameData)["ScienceInfo"] = Json{{"FightValue", 0}, {"ScienceInfoList", list}};
    }
    // Takes a level and a remaining upgrade time for the palace and then for the farm; a time
    // above 0 means the building is being upgraded. Both entries are written anew at each call.
    void setBuildings(int palace, double palaceLeft, int farm, double farmLeft) {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({
            {{"BuildingId", EBuildingType_MainCity}, {"BuildingLevel", palace}, {"LeftTime", palaceLeft}},
            {{"BuildingId", EBuildingType_Farm}, {"BuildingLevel", farm}, {"LeftTime", farmLeft}}})}};
    }
};

TEST_F(GuideBuildingTest, TheAcademyGuideLeadsFromItsBannerThroughTheMenuToTheUpgradeOfScience1001) {
    // The level is set before the city is entered, so the handlers start with it.
    setLevel(6);
    enterCity();
    kqGuideBuildingSchool& g = make<kqGuideBuildingSchool>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    ASSERT_TRUE(overlayShows());
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen)) << "the guide opens function 4's banner itself";
    EXPECT_TRUE(near(finger(), {570, 300}));
    EXPECT_EQ(said(), getStringTable(600079));

    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen)) << "every window closed";
    EXPECT_TRUE(overlayShows());
    EXPECT_TRUE(near(finger(), {530, 245}));
    EXPECT_EQ(said(), "");

    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::TechMenu));
    EXPECT_TRUE(near(finger(), {465, 370}));

    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::TechMenu));
    auto* tech = scene->getWnd<kqTechWnd_New>(kqWnd::Tech);
    ASSERT_TRUE(tech && tech->isShow());
    EXPECT_EQ(tech->currTab(), ETechTab::Hero);
    EXPECT_TRUE(near(finger(), {327, 202}));
    EXPECT_EQ(said(), getStringTable(600080));

    // Emptied just before the tap, so the list below holds only what this tap sent.
    clearSent();
    tapTarget();
    ASSERT_EQ(sent(), std::vector<int>{MSG_ID::UpgradeScience_Req});
    EXPECT_EQ(lastSentMsg()["ScienceType"], 1001);
    answerOk(MSG_ID::UpgradeScience_Ack);
    EXPECT_TRUE(g.isOver()) << "over as the request leaves";

    // The answer before the manager's tick: the closing word, and a tap hides the overlay.
    g.performEventNotify(kqGameEvent::Event_Science_Upgrade);
    EXPECT_EQ(said(), getStringTable(600081));
    h.stepFrames(1);
    // The guide has been over since its request left, but its closing word is still up; this tap
    // is what takes the overlay away.
    tapAside();
    EXPECT_FALSE(overlayShows());
}

TEST_F(GuideBuildingTest, TheAcademyGuideEndsAtOnceWithoutScience1001AtLevel1AndTheManagerQueuesItAtLevel6) {
    struct Case {
        std::optional<int> level;
        bool runs;
    };
    // The guide runs only if science 1001 is in the list and not above level 1: a missing entry
    // and level 2 end it at its start, while levels 1 and 0 let it run.
    for (const Case& c : {Case{std::nullopt, false}, Case{2, false}, Case{1, true}, Case{0, true}}) {
        SCOPED_TRACE(c.level ? *c.level : -1);
        learn(c.level);
        // The handlers read the science data again here; without this call each pass would still
        // see the former level.
        g_Self->onAfterEnterGame();
        kqGuideBuildingSchool& g = make<kqGuideBuildingSchool>();
        g.start();
        EXPECT_EQ(g.isOver(), !c.runs);
        // Stopped before the next make() frees it, so that no pass inherits a running guide's
        // overlay.
        g.stop();
    }
    // The levels on either side of 6 are refused, so a player who enters at 7 is no longer offered
    // the lesson.
    for (int level : {5, 7}) {
        setLevel(level);
        EXPECT_FALSE(make<kqGuideBuildingSchool>().isCanExec()) << level;
    }
}

TEST_F(GuideBuildingTest, TheAcademyGuideEndsWhereTheScienceWindowShows1001AlreadyRaised) {
    setLevel(6);
    enterCity();
    kqGuideBuildingSchool& g = make<kqGuideBuildingSchool>();
    g.start();
    tapTarget();
    tick();
    tapTarget();
    tick();
    // The science is raised only after the guide has passed its check at the start and opened the
    // menu. The end seen below therefore comes from a second check, made when the science window
    // shows.
    learn(2);
    g_Self->onAfterEnterGame();
    clearSent();
    tapTarget();
    tick();
    EXPECT_TRUE(g.isOver());
    EXPECT_TRUE(shows(kqWnd::Tech)) << "the science window stays open";
    EXPECT_TRUE(sent().empty());
}

TEST_F(GuideBuildingTest, TheDrillGroundGuideOpensTheTowerAndStoresItsEndButATowerPastFloor1EndsItSilently) {
    setLevel(18);
    enterCity();
    kqGuideBuildingBattleDrill& g = make<kqGuideBuildingBattleDrill>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_TRUE(near(finger(), {535, 315}));
    EXPECT_EQ(said(), getStringTable(400163));
    tapTarget();
    tick();
    EXPECT_TRUE(near(finger(), {570, 470}));
    EXPECT_EQ(said(), getStringTable(600090));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Yanwuchang));
    EXPECT_TRUE(near(finger(), {250, 380}));
    EXPECT_EQ(said(), getStringTable(600091));
    EXPECT_FALSE(fingerShows()) << "the finger waits for the second line";
    // There are two lines at this step and the first has no finger. A tap beside the target moves
    // on to the second, and only then is the target offered.
    tapAside();
    EXPECT_EQ(said(), getStringTable(600092));
    EXPECT_TRUE(fingerShows());
    clearSent();
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::Yanwuchang));
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(stored("battledrill"), "1");

    // Stored: over at once. A new player past floor 1: over, nothing stored.
    kqGuideBuildingBattleDrill& again = make<kqGuideBuildingBattleDrill>();
    again.start();
    EXPECT_TRUE(again.isOver());
    // The progress is set back to 0 so that the tower's floor alone can end the next guide. The
    // value must still be 0 afterwards, which shows that this ending writes nothing.
    kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "battledrill", 0);
    g_Self->kFubenHandler->updateFightPataInfo(Json{{"CurLevel", 2}});
    kqGuideBuildingBattleDrill& climbed = make<kqGuideBuildingBattleDrill>();
    climbed.start();
    EXPECT_TRUE(climbed.isOver());
    EXPECT_EQ(stored("battledrill"), "0");
}

TEST_F(GuideBuildingTest, ThePalaceGuideHarvestsTheGoldThenUpgradesThePalaceAndTurnsToTheFarm) {
    setLevel(8);
    enterCity();
    kqGuideBuildingMainCityUp& g = make<kqGuideBuildingMainCityUp>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    EXPECT_EQ(said(), getStringTable(600065));
    EXPECT_FALSE(fingerShows()) << "no target: a tap anywhere goes on";
    // The first step only speaks, so a tap beside any target is enough to go on to the harvest.
    tapAside();
    tick();
    EXPECT_TRUE(near(finger(), {567, 540}));
    clearSent();
    tapTarget();
    ASSERT_EQ(sent(), std::vector<int>{MSG_ID::WealthIncome_Req});
    // The palace harvests money type 1, the farm type 3.
    EXPECT_EQ(lastSentMsg()["MoneyType"], 1);
    answerOk(MSG_ID::WealthIncome_Ack);
    tick();
    EXPECT_TRUE(near(finger(), {567, 480}));
    EXPECT_EQ(said(), getStringTable(600066));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Building));
    EXPECT_TRUE(near(finger(), {490, 185}));
    clearSent();
    tapTarget();
    ASSERT_EQ(sent(), std::vector<int>{MSG_ID::UpgradeBuilding_Req});
    EXPECT_EQ(lastSentMsg()["BuildingId"], EBuildingType_MainCity);
    answerOk(MSG_ID::UpgradeBuilding_Ack);
    // The answer itself closes the building window and brings the closing word, with no tick in
    // between.
    EXPECT_FALSE(shows(kqWnd::Building));
    EXPECT_EQ(said(), getStringTable(600067));
    // Unlike the academy guide, which is over as its request leaves, this one waits for a tap on
    // its closing word.
    EXPECT_FALSE(g.isOver());
    tapAside();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(overlayShows());
}

TEST_F(GuideBuildingTest, TheHarvestGuidesStartFromLevel5WhileTheCityShowsAloneAndEndPastTheirLastLevel) {
    enterCity();
    struct Case {
        int level;
        bool palaceStarts, palaceOver, farmStarts, farmOver;
    };
    // Both guides start from level 5. The palace's last level is 15 and the farm's 20, so at 16
    // the palace guide is over while the farm's still starts, and at 21 both are over. At level 4
    // neither starts, but neither is over: they are still to come.
    const Case cases[] = {
        {4, false, false, false, false}, {5, true, false, true, false},   {15, true, false, true, false},
        {16, false, true, true, false},  {20, false, true, true, false}, {21, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        kqGuideBuildingMainCityUp& palace = make<kqGuideBuildingMainCityUp>();
        EXPECT_EQ(palace.isCanExec(), c.palaceStarts);
        // Read without a start: past its last level a guide counts as over although it never ran.
        // The palace checks must come before the farm guide is made, since make() frees the palace
        // guide.
        EXPECT_EQ(palace.isOver(), c.palaceOver);
        kqGuideBuildingFarm& farm = make<kqGuideBuildingFarm>();
        EXPECT_EQ(farm.isCanExec(), c.farmStarts);
        EXPECT_EQ(farm.isOver(), c.farmOver);
        EXPECT_EQ(farm.preStepId(), GUIDE_STEP_BUILDING_MainCityUp);
    }
    // Back to a level that allows the start, so only the open window can be the reason for the
    // refusal.
    setLevel(8);
    kqWnd::showTechMenuWnd(*scene);
    EXPECT_FALSE(make<kqGuideBuildingMainCityUp>().isCanExec()) << "a window over the city";
}

TEST_F(GuideBuildingTest, ABuildingPastLevel1OrUpgradingEndsItsGuideAtOnce) {
    setLevel(8);
    enterCity();
    struct Case {
        int palace;
        double palaceLeft;
        int farm;
        double farmLeft;
        bool palaceOver, farmOver;
    };
    // A level of 2 or a remaining time above 0 ends the guide of that building only: palace 1 with
    // 30 left ends the palace guide and leaves the farm's running. The last case changes nothing
    // and both run.
    for (const Case& c : {Case{2, 0, 1, 0, true, false}, Case{1, 30, 1, 0, true, false}, Case{1, 0, 2, 0, false, true},
                          Case{1, 0, 1, 5, false, true}, Case{1, 0, 1, 0, false, false}}) {
        setBuildings(c.palace, c.palaceLeft, c.farm, c.farmLeft);
        g_Self->onAfterEnterGame();
        kqGuideBuildingMainCityUp& palace = make<kqGuideBuildingMainCityUp>();
        palace.start();
        EXPECT_EQ(palace.isOver(), c.palaceOver);
        // The palace guide is stopped here because the next make() frees it and the farm guide
        // uses the same overlay.
        palace.stop();
        kqGuideBuildingFarm& farm = make<kqGuideBuildingFarm>();
        farm.start();
        EXPECT_EQ(farm.isOver(), c.farmOver);
        farm.stop();
    }
}

TEST_F(GuideBuildingTest, TheFarmGuideHarvestsTheFoodThenUpgradesTheFarm) {
    setLevel(8);
    enterCity();
    kqGuideBuildingFarm& g = make<kqGuideBuildingFarm>();
    // Started directly, without the palace guide having run: the order of the two is not checked
    // by start(). The first step already has a target, with no opening word to tap away.
    g.start();
    EXPECT_TRUE(near(finger(), {550, 420}));
    clearSent();
    tapTarget();
    ASSERT_EQ(sent(), std::vector<int>{MSG_ID::WealthIncome_Req});
    EXPECT_EQ(lastSentMsg()["MoneyType"], 3);
    answerOk(MSG_ID::WealthIncome_Ack);
    tick();
    EXPECT_EQ(said(), getStringTable(600064));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Building));
    clearSent();
    tapTarget();
    ASSERT_EQ(sent(), std::vector<int>{MSG_ID::UpgradeBuilding_Req});
    EXPECT_EQ(lastSentMsg()["BuildingId"], EBuildingType_Farm);
    answerOk(MSG_ID::UpgradeBuilding_Ack);
    EXPECT_EQ(said(), getStringTable(400147));
    tapAside();
    EXPECT_TRUE(g.isOver());
}

TEST_F(GuideBuildingTest, TheHallGuideStartedWithNothingStoredStoresItsEndAtItsFirstStepAndWaitsForTheTap) {
    // The palace stands at level 10 in this test, unlike the fixture's level 1.
    setBuildings(10, 0, 1, 0);
    enterCity();
    kqGuideBuildingGodEquip& g = make<kqGuideBuildingGodEquip>();
    ASSERT_EQ(stored("godbuilding"), "");
    ASSERT_TRUE(g.isCanExec());
    g.start();
    EXPECT_FALSE(g.isOver()) << "the hall is shown, not skipped";
    ASSERT_TRUE(overlayShows());
    EXPECT_TRUE(near(finger(), {575, 370}));
    EXPECT_EQ(said(), getStringTable(kqGuideBuildingGodEquip::kTextParts));
    // Guards the comparison above, which would also hold if the text were missing and both sides
    // were empty.
    EXPECT_FALSE(said().empty());
    EXPECT_EQ(stored("godbuilding"), "1") << "stored before any tap";
    tick();
    EXPECT_FALSE(g.isOver()) << "it waits for the tap";
    tapTarget();
    // A tap on the target does not end this guide; the tap beside it does.
    EXPECT_FALSE(g.isOver());
    tapAside();
    EXPECT_TRUE(g.isOver());

    // Learnt once, it ends at its start from then on.
    kqGuideBuildingGodEquip& again = make<kqGuideBuildingGodEquip>();
    again.start();
    EXPECT_TRUE(again.isOver());
}

TEST_F(GuideBuildingTest, TheManagerStartsTheAcademyGuideOfAPlayerEnteringAtLevel6) {
    setLevel(6);
    enterCity();
    kqGuide manager;
    manager.init();
    // Flag 1 marks the step as ready to start; the decomposition tests show a step queued with 0,
    // which waits.
    EXPECT_EQ(manager.stepsPerform().at(GUIDE_STEP_BUILDING_SCHOOL), 1);
    // This update gives the manager its starting time. The guide is expected only after the frames
    // below and the second update.
    manager.update(0);
    h.stepFrames(7);
    manager.update(1.0 / 30);
    EXPECT_EQ(manager.curGuideId(), GUIDE_STEP_BUILDING_SCHOOL);
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    // The guide comes from the local manager, not from the fixture's make(), so it is stopped
    // while that manager still exists.
    kqGuideBase* school = manager.getGuideStep(GUIDE_STEP_BUILDING_SCHOOL);
    school->stop();
}

}  // namespace
