// The quick links over the shipped data: each name's level gate and its toast, the city turned
// to a building, the window or request each link leads to, and the names that lead nowhere.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/city/kqTaskWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnds.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class QuickLinkTest : public roletest::RoleTest {
protected:
    // The building list is in the game data before onAfterEnterGame() and showMain() run. The six
    // buildings are all at level 10 with no time left to wait.
    QuickLinkTest() {
        Json buildings = Json::array();
        for (int id : {1, 2, 4, 5, 6, 7}) buildings.push_back({{"BuildingId", id}, {"BuildingLevel", 10}, {"LeftTime", 0}});
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", buildings}};
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
        g_QuickLink = kqQuickLink::create();
    }
    // The fixture owns the global it made in its constructor, and resets it so that no dangling
    // pointer is left for the next test.
    ~QuickLinkTest() override {
        delete g_QuickLink;
        g_QuickLink = nullptr;
    }
    void setLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    // A window that was not made yet gives null, which counts as not shown.
    bool shown(kqWndId id) const {
        const kqBaseWnd* wnd = scene->getWnd(id);
        return wnd && wnd->isShow();
    }
    float angle() const { return scene->mainWnd()->mainScene()->landAngle(); }
    // Builds the expected refusal from three parts. For the arena these are text 400193, then
    // "13", then text 400741.
    std::string locked(int level, int text) { return getStringTable(400193) + std::to_string(level) + getStringTable(text); }
};

TEST_F(QuickLinkTest, AFeatureBelowItsLevelIsRefusedWithItsToastAndAtItsLevelOpens) {
    struct Case {
        const char* link;
        int openLevel;
        int text;
        // Empty for a link that only sends a request; such a case is judged by its messages alone.
        std::optional<kqWndId> wnd;  // the window it opens
        std::vector<int> requests;   // the requests it sends, in order
    };
    const Case cases[] = {
        {"Arena", 13, 400741, std::nullopt, {MSG_ID::ArenaInfo_Req}},
        {"School", 6, 400704, kqWnd::Tech, {}},
        {"MainTask", 5, 500211, kqWnd::Task, {MSG_ID::MainTaskData_Req}},
        {"WorldMap", 15, 500088, std::nullopt, {MSG_ID::WorldMap_Req}},
        {"WorldTask", 15, 500088, std::nullopt, {MSG_ID::WorldMap_Req}},
        {"YanWuChang", 18, 400742, kqWnd::Yanwuchang, {}},
        {"BaGuaZhen", 28, 400743, kqWnd::YuanZheng, {MSG_ID::BgzEventInfo_Req, MSG_ID::YuanZhengInfo_Req}},
        {"HeroTrial", 27, 400746, kqWnd::HeroTrial, {}},
        {"HeroTrain", 16, 600203, kqWnd::HeroTrainNew, {}},
    };
    // The messages must match exactly and in order, and the window must show if the case names
    // one. The last condition makes a case with neither window nor request fail instead of passing
    // unnoticed.
    auto opened = [&](const Case& c) {
        const std::vector<int> sent = sentIds();
        return sent == c.requests && (!c.wnd || shown(*c.wnd)) && (c.wnd || !c.requests.empty());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // A window, message or toast left by the former case could satisfy this one's checks, so
        // these are cleared first.
        scene->hideAll();
        transport->sent.clear();
        g_Bubble->clearLastBubbleText();
        g_Self->kTaskHandler->newTaskStateNotify();
        // Tests both sides of the gate. The arena, with level 13, is refused at 12 with a toast
        // naming 13, and opens at 13 itself.
        setLevel(c.openLevel - 1);
        EXPECT_FALSE(g_QuickLink->execLink(c.link));
        EXPECT_EQ(lastBubble(), locked(c.openLevel, c.text));
        EXPECT_TRUE(transport->sent.empty());
        if (c.wnd) {
            EXPECT_FALSE(shown(*c.wnd)) << "nothing opens below the level";
        }
        g_Bubble->clearLastBubbleText();
        // Nothing but the level changes between the two calls, so the gate alone explains the
        // different result.
        setLevel(c.openLevel);
        EXPECT_TRUE(g_QuickLink->execLink(c.link));
        EXPECT_EQ(lastBubble(), "");
        EXPECT_TRUE(opened(c));
    }
}

TEST_F(QuickLinkTest, ABuildingLinkTurnsTheCityAndOpensTheBuildingOnlyOnceItIsVisible) {
    // The farm is visible from level 4.
    setLevel(3);
    // The result is true although no window opens: at level 3 the link still turns the city
    // towards the farm. True therefore does not mean that the building was opened.
    EXPECT_TRUE(g_QuickLink->execLink("Farm"));
    EXPECT_FLOAT_EQ(angle(), 96);
    EXPECT_FALSE(shown(kqWnd::Building));
    setLevel(4);
    EXPECT_TRUE(g_QuickLink->execLink("Farm"));
    EXPECT_TRUE(shown(kqWnd::Building));
    scene->hideAll();
    // Level 13 is the arena's gate; one level lower the link would be refused.
    setLevel(13);
    EXPECT_TRUE(g_QuickLink->execLink("Arena"));
    // The city stood at 96 for the farm, so 0 is a real turn back and not just the starting angle.
    EXPECT_FLOAT_EQ(angle(), 0) << "the arena stands at 0";
    EXPECT_TRUE(g_QuickLink->execLink("Bar"));
    EXPECT_FLOAT_EQ(angle(), 34);
    EXPECT_TRUE(shown(kqWnd::Pub));
}

TEST_F(QuickLinkTest, TheLegionLinkAsksForTheLegionOnlyOfAMember) {
    setLevel(18);
    EXPECT_TRUE(g_QuickLink->execLink("Legion"));
    EXPECT_TRUE(shown(kqWnd::LegionNo));
    // The messages are not cleared in this test, so the list grows. The later comparison thus also
    // shows that a member's link does not ask for the legion list again.
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::LegionList_Req}) << "only the no-legion window's first page";
    (*g_GameData)["LegionId"] = 7;
    EXPECT_TRUE(g_QuickLink->execLink("LegionDonation"));
    EXPECT_EQ(sentIds(), (std::vector<int>{MSG_ID::LegionList_Req, MSG_ID::LegionInfo_Req}));
}

TEST_F(QuickLinkTest, NamesWithoutARowAndACityWithoutBuildingsLeadNowhereSilently) {
    // Higher than each level gate in the first test, the highest of which is 28, so a refusal here
    // does not come from the level.
    setLevel(40);
    // The last name differs from the working "Arena" only in its first letter, which shows that
    // names are matched with regard to case.
    for (const char* link : {"", "SoalDecompose", "Activity", "Campaign", "GemCompose", "StuffCompose", "WarPathNightmare",
                             "arena"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(g_QuickLink->execLink(link));
        EXPECT_EQ(lastBubble(), "");
    }
    // A name that works under the same conditions, so the refusals above are due to the names and
    // not to the set-up.
    EXPECT_TRUE(g_QuickLink->execLink("Formation"));
    EXPECT_TRUE(shown(kqWnd::Formation));
    (*g_GameData)["BuildingInfo"] = Json::object();
    // With no building list the hero link fails even at level 40, and its window stays closed.
    EXPECT_FALSE(g_QuickLink->execLink("HeroList"));
    EXPECT_FALSE(shown(kqWnd::Hero));
}

}  // namespace
