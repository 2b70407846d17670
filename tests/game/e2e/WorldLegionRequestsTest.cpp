// The world map, the legion, its battle and its bosses against the stand-in server's fixture:
// each family's requests in a table, the client's mirror following what the server did.
#include <gtest/gtest.h>

#include <functional>

#include "game/gamecore/kqLegionBattleHandler.hpp"
#include "game/gamecore/kqLegionBossHandler.hpp"
#include "game/gamecore/kqLegionHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqWorldHandler.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBoss.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/FeatureRequestsSupport.hpp"

namespace {

using standin::Json;

class WorldLegionRequestsTest : public standin::FeatureTest {
public:
    WorldLegionRequestsTest() { begin(); }
    kqWorldHandler& world() { return *g_Self->kWorldHandler; }
    kqLegionHandler& legion() { return *g_Self->kLegionHandler; }
    const Json& serverMap() { return serverPart("World")["Map"]; }
    double legionId() { return game().value("LegionId", 0.0); }
};

TEST_F(WorldLegionRequestsTest, TheHeldMapFollowsTheServersForEachWorldRequest) {
    struct Case {
        const char* name;
        std::function<void()> send;
        std::function<void(WorldLegionRequestsTest&)> check;
    };
    const Case cases[] = {
        {"the map", [] { g_Self->kWorldHandler->openWorld(); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.world().worldData(), t.serverMap());
             EXPECT_EQ(t.ui.opened.back(), kqFeatureWnd::World);
         }},
        {"an area opened", [] { kqNetMsgWorld::OpenArea_Req(2); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.world().worldData()["OpenAreaInfo"], Json::array({1, 2}));
             EXPECT_EQ(t.wealth("Food"), t.serverWealth()["Food"].get<double>());
         }},
        {"an area's box", [] { kqNetMsgWorld::GetAreaAward_Req(1); },
         [](WorldLegionRequestsTest& t) {
             ASSERT_FALSE(t.ui.popups.empty());
             EXPECT_EQ(t.ui.popups.back().front().awardNum, 1000);
             EXPECT_EQ(GetAreaAwardAckData["AreaId"], 1);
         }},
        {"a harvest", [] { kqNetMsgWorld::GainResource_Req(101); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.ui.popups.back().front().awardNum, 500);
             EXPECT_EQ(GainResourceAckData["OccupyRes"]["NodeId"], 101);
         }},
        {"a rob point let go", [] { kqNetMsgWorld::GiveupRandResource_Req(1); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_TRUE(t.world().worldData()["AreaRandResInfo"]["AreaRandResList"].empty());
         }},
        {"the log", [] { kqNetMsgWorld::GetWorldLog_Req(); },
         [](WorldLegionRequestsTest& t) { EXPECT_EQ(t.world().getWorldLogData().size(), 1u); }},
        {"an area it cannot open", [] { kqNetMsgWorld::OpenArea_Req(99); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_TRUE(t.refusedWith(1003));
             EXPECT_EQ(t.world().worldData()["OpenAreaInfo"].size(), 2u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        flush();
        c.check(*this);
    }
}

TEST_F(WorldLegionRequestsTest, ALegionIsFoundJoinedServedAndLeft) {
    struct Case {
        const char* name;
        std::function<void()> send;
        std::function<void(WorldLegionRequestsTest&)> check;
    };
    const Case cases[] = {
        {"the first page", [] { kqNetMsgLegion::LegionList_Req(1); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.legion().PageCount, 1);
             EXPECT_EQ(t.legion().PageCountMax, 1);
             EXPECT_EQ(t.legion().getLegionListData(1).size(), 2u);
         }},
        {"joining legion 7", [] { kqNetMsgLegion::LegionJoin_Req(7); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.legionId(), 7);
             EXPECT_EQ(t.legion().LegionData["LegionInfo"]["LegionName"], "Thục Hán");
         }},
        {"a gold donation", [] { kqNetMsgLegionActivity::LegionDonation_Req(1); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.legion().LegionData["MyMemberInfo"]["Contribution"], 10);
             EXPECT_EQ(t.wealth("MoneyGold"), t.serverWealth()["MoneyGold"].get<double>());
         }},
        {"the daily award", [] { kqNetMsgLegionActivity::LegionDailyAward_Req(); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.ui.popups.back().front().awardNum, 20000);
             EXPECT_EQ(t.legion().LegionData["MyMemberInfo"]["DailyAwardState"], 1);
         }},
        {"the bosses", [] { g_Self->kLegionBossHandler->openLegionBoss(); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(g_Self->kLegionBossHandler->legionBossInfo["LegionBossList"].size(), 2u);
             EXPECT_EQ(t.ui.opened.back(), kqFeatureWnd::LegionBoss);
         }},
        {"the legion battle",
         [] {
             // Within the battle's days: the sign-up window.
             g_Self->kSeasonHandler->setServerTime(100000);
             g_Self->kLegionBattleHandler->openLegionBattle();
         },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(g_Self->kLegionBattleHandler->LegionFightStateInfo["State"], 0);
             EXPECT_EQ(t.ui.opened.back(), kqFeatureWnd::LegionBattleSign);
         }},
        {"leaving", [] { kqNetMsgLegion::LegionQuit_Req("tt"); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.legionId(), 0);
             EXPECT_TRUE(t.legion().LegionData.is_null());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        flush();
        c.check(*this);
    }
}

}  // namespace
