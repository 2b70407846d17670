// The stand-in started at a stage of the game, entered as a player enters: the client's model
// shows what the stage holds, what opens at its level opens, and the client's server clock
// reads the stand-in's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamelogic/city/kqBuilding.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerClock.hpp"
#include "tests/support/HeldServerClock.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using kqserver::Json;

// Starts from the test base's default options and replaces three of them. An absent level or clock
// is assigned too, so it clears any value those defaults may carry and does not fall back to it.
kqserver::GameServer::Options staged(const std::string& stage, std::optional<int> level = std::nullopt,
                                     std::optional<long long> clock = std::nullopt) {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.stage = stage;
    options.roleLevel = level;
    options.clockAt = clock;
    return options;
}

// Inherits the base's constructors, so each fixture below picks its stage, level and clock just by
// passing the options that staged() builds. The helpers are static and read the client's globals,
// so they reflect whatever the client shows at the moment of the call.
class StagedClientTest : public e2etest::ClientServerTest {
protected:
    using e2etest::ClientServerTest::ClientServerTest;
    // The server clock is one shared object for the whole process. Without this reset, a time set
    // by one test would still be in force for the next one run in the same process.
    ~StagedClientTest() override { kqserver::ServerClock::shared().reset(); }

    // The windows shown over the city, by kind (a placeholder by the class it stands for).
    static std::vector<std::string> shownWindows() {
        std::vector<std::string> names;
        // No city scene yet means an empty list, so the helper can be polled while the client is
        // still on its way in.
        if (!g_MainScene) return names;
        // The placeholder check comes first, so a placeholder is listed even if it sits on the
        // main layer. Other windows are listed only when they are off that layer.
        for (kqBaseWnd* w : g_MainScene->watchWndList())
            if (auto* p = dynamic_cast<kqPlaceholderWnd*>(w))
                names.push_back(p->className());
            else if (!w->isMainLayer())
                names.push_back(w->kindName());
        return names;
    }
    static bool shows(const std::string& kind) {
        for (const std::string& n : shownWindows())
            if (n == kind) return true;
        return false;
    }
    // Gives the first building of the type, or null while the city or its scene does not exist or
    // when none matches. The building handler keeps ownership, so the pointer must not outlive the
    // scene.
    static kqBuilding* building(int type) {
        kqMainWnd* city = g_MainScene ? g_MainScene->mainWnd() : nullptr;
        if (!city || !city->mainScene()) return nullptr;
        for (const auto& b : city->mainScene()->buildingHandler()->buildings())
            if (b->buildingType() == type) return b.get();
        return nullptr;
    }
    // Counts the entries of the equip list, and gives 0 when the list is not an array.
    static size_t bagCount() {
        const Json& list = (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"];
        return list.is_array() ? list.size() : 0;
    }
};

// One row of expected values for a stage. The digits in the star fields are campaign stage ids,
// force times 10000 plus place, so 30014 is place 14 of force 3. The elite field is read in mode
// 2, the others in mode 1.
struct StageCase {
    const char* stage;
    int level;
    long long legionId;
    size_t bag;
    int stars10001, eliteStars10003, stars30014;
};

class StageEntryTest : public StagedClientTest, public ::testing::WithParamInterface<StageCase> {
protected:
    // GetParam() can be called this early because gtest sets the parameter before it constructs
    // the fixture.
    StageEntryTest() : StagedClientTest(staged(GetParam().stage)) {}
};

TEST_P(StageEntryTest, TheClientsModelShowsWhatTheStageHolds) {
    const StageCase& c = GetParam();
    ASSERT_TRUE(enter()) << lastBubble();
    ASSERT_TRUE(g_Self && g_GameData);
    EXPECT_EQ(g_Self->getLevel(), c.level);
    EXPECT_EQ((*g_GameData)["LegionId"], c.legionId);
    EXPECT_EQ(bagCount(), c.bag);
    ASSERT_TRUE(g_Self->kWarPathHandler);
    EXPECT_EQ(g_Self->kWarPathHandler->getLevelStar(1, 1, 10001), c.stars10001);
    EXPECT_EQ(g_Self->kWarPathHandler->getLevelStar(2, 1, 10003), c.eliteStars10003);
    EXPECT_EQ(g_Self->kWarPathHandler->getLevelStar(1, 3, 30014), c.stars30014);
}

// The stage name becomes the test's suffix, so it must stay alphanumeric and unique. The mid row,
// for example, expects level 30, legion 7, 36 bag entries and 3, 3 and 2 stars.
INSTANTIATE_TEST_SUITE_P(Stages, StageEntryTest,
                         ::testing::Values(StageCase{"early", 12, 0, 32, 0, 3, 0}, StageCase{"mid", 30, 7, 36, 3, 3, 2},
                                           StageCase{"late", 60, 9, 21, 3, 3, 3}),
                         [](const auto& info) { return std::string(info.param.stage); });

class MidStageTest : public StagedClientTest {
protected:
    MidStageTest() : StagedClientTest(staged("mid")) {}
};

TEST_F(MidStageTest, TheLegionBuildingOpensTheRolesLegionAndTheArenaAndWorldOpenTheirWindows) {
    ASSERT_TRUE(enter()) << lastBubble();
    kqBuilding* legion = building(EBuildingType_Legion);
    ASSERT_TRUE(legion);
    legion->onTouch();
    // The touch only sends the request. The handler holds the legion once the answer has been
    // pumped through, so its data must not be read before this wait.
    ASSERT_TRUE(pumpUntil([&] { return g_Self->kLegionHandler->hasLegion(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::LegionInfo_Req), 1u);
    EXPECT_EQ(g_Self->kLegionHandler->legionData().at("LegionInfo").at("LegionName"), "Thục Hán");

    // Taken with the legion already answered, as the base for both counts below. If it is 1, the
    // arena must bring it to at least 2 and the world to at least 3.
    const size_t before = shownWindows().size();
    building(EBuildingType_Arena)->onTouch();
    ASSERT_TRUE(pumpUntil([&] { return shows("kqArenaWnd"); })) << lastBubble();
    EXPECT_GT(shownWindows().size(), before);
    g_MainScene->mainWnd()->mainMenu()->onWorld();
    EXPECT_TRUE(pumpUntil([&] { return shownWindows().size() > before + 1; })) << lastBubble();
}

TEST_F(MidStageTest, TheLegionLinkWithNoLegionHeldAsksForTheLegionAloneAndOpensNothingBeforeItsAnswer) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    // Lets the requests of the way in finish, so that neither they nor their answers are mistaken
    // for the link's doing.
    ASSERT_TRUE(pumpUntil([] { return !g_NetMsgHandler->awaitsAnswers(); }));
    ASSERT_FALSE(g_Self->kLegionHandler->hasLegion());
    const size_t sentBefore = server->requests().size();
    const std::vector<std::string> before = shownWindows();
    ASSERT_TRUE(g_QuickLink && g_QuickLink->execLink("Legion"));
    // No frame is pumped between the link and this line, so the comparison sees only what execLink
    // did within its own call.
    EXPECT_EQ(shownWindows(), before) << "nothing opens before the answer";
    ASSERT_TRUE(pumpUntil([&] { return shows("kqLegionSceneWnd"); })) << lastBubble();
    // What the link sent, up to the answer that opened the legion's window.
    std::vector<int> sent;
    // Notice requests are left out because they may fall in the same span. Of the rest, only the
    // first is pinned to the legion request; others may follow it.
    for (size_t i = sentBefore; i < server->requests().size(); ++i)
        if (server->requests()[i].msgId != MSG_ID::GetNotice_Req) sent.push_back(server->requests()[i].msgId);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), MSG_ID::LegionInfo_Req);
    EXPECT_EQ(requestsOf(MSG_ID::LegionInfo_Req), 1u);
}

TEST_F(MidStageTest, TheLegionDotLightsWhileADonationOfTheDayIsLeftAndGoesAtTheThird) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    kqMainMenu& menu = *g_MainScene->mainWnd()->mainMenu();
    kqLegionHandler& legion = *g_Self->kLegionHandler;
    kqNetMsgLegion::LegionInfo_Req();
    ASSERT_TRUE(pumpUntil([&] { return legion.hasLegion(); })) << lastBubble();
    // A pending hero training would be another matter for the legion, so it is ruled out before
    // the dot is read against donations alone.
    ASSERT_FALSE(legion.hasHeroTrainState());
    for (int done = 0; done < 3; ++done) {
        SCOPED_TRACE(done);
        ASSERT_EQ(legion.legionData()["MyMemberInfo"]["DonationTimes"], done);
        // Gives the menu frames in which to bring the dot up to date with the count. The passes
        // read it at 0, 1 and 2 donations, and the check after the loop at 3.
        h.stepFrames(2);
        EXPECT_TRUE(menu.notifyLegion()->isVisible()) << "a donation of the day left";
        kqNetMsgLegionActivity::LegionDonation_Req(1);
        // Waits for the model's count and not just for the request to go out, since the next pass
        // asserts that count at its start.
        ASSERT_TRUE(pumpUntil([&] { return legion.legionData()["MyMemberInfo"]["DonationTimes"] == done + 1; }))
            << lastBubble();
    }
    h.stepFrames(2);
    EXPECT_FALSE(menu.notifyLegion()->isVisible()) << "three donations and nothing else pending";
}

TEST_F(MidStageTest, ForcesOneAndTwoAreWonInNormalModeSoTheEliteModeIsOpen) {
    ASSERT_TRUE(enter()) << lastBubble();
    kqWarPathHandler& campaign = *g_Self->kWarPathHandler;
    // Every stage of forces 1 and 2, the boss stages among them; elite opens with 20015's star.
    for (int force : {1, 2})
        for (int place = 1; place <= 15; ++place)
            EXPECT_EQ(campaign.getLevelStar(1, force, force * 10000 + place), 3) << force << " " << place;
    // Place 12 has a star and place 15 has none, which puts the role's progress inside force 3.
    EXPECT_GT(campaign.getLevelStar(1, 3, 30012), 0);
    EXPECT_EQ(campaign.getLevelStar(1, 3, 30015), 0) << "force 3's last stage is the current one";
}

class RoleLevelTest : public StagedClientTest {
protected:
    // The level given here replaces the stage's own, which is 12 for early in the table above.
    RoleLevelTest() : StagedClientTest(staged("early", 18)) {}
};

TEST_F(RoleLevelTest, LevelEighteenOnEarlyOpensTheTrialAndTheLegion) {
    ASSERT_TRUE(enter()) << lastBubble();
    EXPECT_EQ(g_Self->getLevel(), 18);
    g_MainScene->mainWnd()->mainMenu()->onLegion();
    // Early holds no legion, so the menu leads to the window for roles without one.
    EXPECT_TRUE(pumpUntil([&] { return shows("kqLegionNoWnd"); })) << lastBubble();
    g_MainScene->mainWnd()->mainMenu()->onTrial();
    // The trial's window is not named but counted: the legion window still open plus one more
    // makes two.
    EXPECT_TRUE(pumpUntil([&] { return shownWindows().size() >= 2; })) << lastBubble();
}

// ---- the clock -------------------------------------------------------------------------------

// The stand-in's clock held where the test set it, so that the way in reads it the same
// however long a loaded machine takes.
class ClockAtElevenThirtyTest : public StagedClientTest, kqtest::HeldServerClock {
protected:
    // The held clock is the second base, so it is destroyed before StagedClientTest, whose reset
    // of the shared clock therefore comes last.
    ClockAtElevenThirtyTest()
        : StagedClientTest(staged("early", std::nullopt, kqserver::ServerClock::parseGameTime("2027-01-05 11:30:00"))) {}
};

TEST_F(ClockAtElevenThirtyTest, TheCitysServerClockReadsTheStandInsAndAsksNoDailyRefresh) {
    ASSERT_TRUE(enter()) << lastBubble();
    const double now = g_Self->kSeasonHandler->getServerTime();
    EXPECT_EQ(kqUtil::SprintfHHMM(now), "11:30");
    EXPECT_FALSE(g_Self->kSeasonHandler->isNight());
    // The condition is never true, so this runs for the full length of the wait, and its false
    // result is expected and ignored.
    pumpUntil([] { return false; });  // some 13 s of the game's clock
    EXPECT_EQ(requestsOf(MSG_ID::DailyRefresh_Req), 0u) << "not five seconds after entering";
}

class ClockBeforeFiveTest : public StagedClientTest, kqtest::HeldServerClock {
protected:
    // Twenty seconds before five leaves room for the way in to finish on the early side of the
    // hour.
    ClockBeforeFiveTest()
        : StagedClientTest(staged("early", std::nullopt, kqserver::ServerClock::parseGameTime("2027-01-06 04:59:40"))) {}
};

TEST_F(ClockBeforeFiveTest, TheDailyRefreshIsAskedForAtFiveOhOhFive) {
    ASSERT_TRUE(enter()) << lastBubble();
    // Held through the way in, the stand-in's clock then runs on as the client's does.
    kqserver::ServerClock::shared().release();
    // The clock reads a little after 04:59:40 (the way in took some frames).
    auto clock = [] { return kqUtil::SprintfHHMMSS(g_Self->kSeasonHandler->getServerTime()); };
    // Times are compared as text, which follows the order of the clock because each field has two
    // digits. If the way in had already passed five, the test would stop here.
    ASSERT_LT(clock(), "05:00:00");
    // 30 s of frames at most: the way in left some 20 s to go.
    for (int frames = 0; clock() < "05:00:04"; ++frames) {
        ASSERT_LT(frames, 900) << "the clock never reached 05:00:04: " << clock();
        h.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Checked after each frame, including the one that ends the loop, so a request sent too
        // early fails with the time at which it was seen.
        ASSERT_EQ(requestsOf(MSG_ID::DailyRefresh_Req), 0u) << clock();
    }
    EXPECT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::DailyRefresh_Req) == 1; })) << clock();
    // Together with the loop this brackets the request: none by the time 05:00:04 was first read,
    // and the clock at 05:00:05 or later once it was seen.
    EXPECT_GE(clock(), "05:00:05");
}

}  // namespace
