// A tap on a building of the city that the player's level has not opened yet, as a player taps
// it against the stand-in at the early stage's level 12: the bubble names the level that opens
// it, and nothing opens.
#include <gtest/gtest.h>

#include <string>

#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqBuilding.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class LockedBuildingTest : public e2etest::ClientServerTest {
protected:
    static kqBuilding* building(int type) {
        for (const auto& b : g_MainScene->mainWnd()->mainScene()->buildingHandler()->buildings())
            if (b->buildingType() == type) return b.get();
        return nullptr;
    }
    static size_t windowsOverTheCity() {
        size_t n = 0;
        for (const kqBaseWnd* wnd : g_MainScene->watchWndList())
            if (!wnd->isMainLayer()) ++n;
        return n;
    }
};

TEST_F(LockedBuildingTest, ATapOnALockedBuildingBubblesTheLevelThatOpensIt) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    const std::string opens = getStringTable(400193), of = getStringTable(400374);
    struct Case {
        int type;
        std::string bubble;
    };
    const Case cases[] = {
        {EBuildingType_Smithy, opens + "21" + of + "Lò Luyện]"},
        {EBuildingType_BattleDrill, opens + "18" + of + "Diễn Võ Trường]"},
        {EBuildingType_Arena, opens + "13" + of + "Đấu Trường]"},
        {EBuildingType_Legion, opens + "18" + getStringTable(500208)},
        {EBuildingType_Rank, opens + "18" + getStringTable(600188)},
    };
    h.stepFrames(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        kqBuilding* b = building(c.type);
        ASSERT_TRUE(b && b->btnTouch());
        // The player turns the city until the building faces them, then taps it.
        g_Self->kBuildingHandler->rotateToBuilding(c.type, false);
        h.stepFrames(10);
        g_Bubble->clearLastBubbleText();
        h.tapNode(b->btnTouch());
        h.stepFrames(10);
        EXPECT_EQ(lastBubble(), c.bubble);
        EXPECT_EQ(windowsOverTheCity(), 0u);
    }
}

TEST_F(LockedBuildingTest, TheFarmLeviesItsFoodThenItsNextTapOpensItsWindow) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    kqBuilding* farm = building(EBuildingType_Farm);
    ASSERT_TRUE(farm && farm->btnTouch());
    g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_Farm, false);
    h.stepFrames(10);
    const size_t levies = requestsOf(MSG_ID::WealthIncome_Req);
    h.tapNode(farm->btnTouch());
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::WealthIncome_Req) > levies; }));
    ASSERT_TRUE(pumpUntil([] { return !g_NetMsgHandler->awaitsAnswers(); }));
    h.stepFrames(30);
    // The rewards popup of the levy goes at the next touch, which it takes; the tap after it
    // finds the farm with its store empty and opens its window.
    h.tap({20, 20});
    h.stepFrames(10);
    EXPECT_FALSE(farm->levyShows());
    h.tapNode(farm->btnTouch());
    h.stepFrames(30);
    auto* wnd = g_MainScene->getWnd(kqWnd::Building);
    EXPECT_TRUE(wnd && wnd->isShow());
}

}  // namespace
