// The city window as a whole: the turning map, day and night, the buildings' displays and taps,
// the main menu's and the shortcut bar's level gates, the head panel and the darkening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileUtils.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/city/kqNetMsgBuilding.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Info.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/city/kqMainWnd_Shortcut.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

// Drives the whole city window through its scene. A test changes the player's data, a notice flag
// or the server time, or sends an event, an answer or a touch, then runs a frame and looks at
// nodes, open windows, bubble texts and sent requests. The fixture fills tables and account data
// before the scene is made, so that the first drawing already finds them. Player data, handlers
// and the bubble are global, so each step of a test sees what the steps before it left.
class MainCityTest : public nettest::NetTest {
protected:
    MainCityTest() {
        loadStringTable();
        // The skeletons are found as start-up lets the game find them.
        for (const char* path : game::kResourceSearchPaths) director()->getFileUtils()->addSearchPath(path);
        config = new kqDataConfig();
        // The building table's opening levels and names of the twelve buildings' rows (the
        // airship's row opens at 1 here, so that its own level rule is what a tap meets).
        config->edit<kqBuildingCfg>().rows.resize(14);
        // Entry i belongs to building type i + 1. The third entry, 21, is therefore the opening
        // level of the row named Building3, which the smithy's bubble is checked against.
        const int visible[14] = {1, 1, 21, 6, 4, 18, 13, 1, 18, 1, 1, 30, 1, 1};
        for (int i = 0; i < 14; ++i) {
            config->edit<kqBuildingCfg>().rows[i].set("visibleMax", static_cast<double>(visible[i]));
            config->edit<kqBuildingCfg>().rows[i].set("name", "Building" + std::to_string(i + 1));
        }
        config->put<kqBuildingUpgradeTable>();
        // The record for level 10 matches the palace and the farm, which both stand at level 10 in
        // the building list below.
        kqBuildingUpgradeRecord& up = config->edit<kqBuildingUpgradeTable>().records[10];
        up.curLevel = 10;
        up.mainCityNextMoney = 500;
        up.mainCityNextCD = 600;
        up.farmNextMoney = 500;
        up.farmNextCD = 600;
        config->put<kqRoleLevelTable>();
        // Level 12 asks for 1000 experience, so the 340 set below fill the head panel's bar to 34
        // percent.
        config->edit<kqRoleLevelTable>().records[12] = {12, 1000};
        g_DataConfig = config;
        Json& base = (*g_GameData)["BaseInfo"];
        base["Exp"] = 340;
        base["VipLevel"] = 0;
        base["BaseResInfo"] = Json{{"MaxGold", 1000}, {"MaxFood", 1000}};
        // With nothing gathered and a maximum of 1000, neither gold nor food can be levied until a
        // test raises its amount.
        base["Wealth"]["GoldTm"] = 0;
        base["Wealth"]["FoodTm"] = 0;
        (*g_GameData)["BuildingInfo"] = Json::parse(R"({"BuildingList": [
            {"BuildingId": 1, "BuildingLevel": 10, "LeftTime": 300},
            {"BuildingId": 5, "BuildingLevel": 10, "LeftTime": 0}]})");
        (*g_GameData)["LegionId"] = 0;
        g_Self->onAfterEnterGame();
        // Noon lies well inside the day, so the city is first drawn in daylight.
        g_Self->kSeasonHandler->setServerTime(12 * 3600);

        scene = engine::make<kqMainScene>();
        g_MainScene = scene;
        director()->replaceScene(scene.get());
        scene->showMain();
        city = scene->mainWnd();
        // Showing the city sends the notice request, and this answers it. Emptying the sent list
        // afterwards lets a test compare the list with its own requests alone.
        net().HandlerMsg(nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0)));
        frame();
        transport->sent.clear();
    }
    ~MainCityTest() override {
        // Freed while the fixture's reference still holds the scene, and before the global pointer
        // is cleared.
        scene->free();
        g_MainScene = nullptr;
    }
    // Steps the engine by one frame, then updates the windows by the same 1/30 s. Dots, badges and
    // count-downs take up changed data in that update, so a test calls this between a change and
    // its check.
    void frame() {
        h.stepFrames(1);
        scene->updateWnds(1.0 / 30);
    }
    // Writes the level into the data without sending an event. Level gates read the new value, but
    // a label that is redrawn on an event keeps its old text until that event is sent.
    void setLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    kqMainWnd_Scene& map() { return *city->mainScene(); }
    kqBuilding& building(int type) {
        for (const auto& b : map().buildingHandler()->buildings())
            if (b->buildingType() == type) return *b;
        // Throwing makes a wrong type fail its test at once, where a reference to nothing could
        // not be returned.
        throw std::logic_error("no building");
    }
    // A node counts as on screen only if it and all its ancestors are visible, since hiding a
    // layer leaves its children's own flags set. Null counts as off screen, so a part that was not
    // built passes for a hidden one.
    static bool onScreen(const engine::Node* node) {
        if (!node) return false;
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    std::vector<int> sentIds() const {
        std::vector<int> ids;
        for (size_t i = 0; i < transport->sent.size(); ++i) ids.push_back(transport->msgIdOf(i));
        return ids;
    }
    // The opening bubble: string 400193, the level and the feature's string, without blanks.
    static std::string locked(int level, int stringId) {
        return getStringTable(400193) + std::to_string(level) + getStringTable(stringId);
    }
    // The windows shown now, by class (a placeholder by the class it stands in for).
    std::vector<std::string> shownWindows() const {
        // The main layer itself is left out, so an empty result means that nothing is open over
        // the city. Placeholders are asked first, because their own kind name would not tell which
        // window they stand for.
        std::vector<std::string> names;
        for (kqBaseWnd* w : scene->watchWndList())
            if (auto* p = dynamic_cast<kqPlaceholderWnd*>(w))
                names.push_back(p->className());
            else if (!w->isMainLayer())
                names.push_back(w->kindName());
        return names;
    }

    kqDataConfig* config = nullptr;
    engine::RefPtr<kqMainScene> scene;
    kqMainWnd* city = nullptr;
};

TEST_F(MainCityTest, TheCityIsBuiltWithItsTwelveNamedBuildings) {
    ASSERT_TRUE(city->mainScene() && city->mainInfo() && city->mainMenu() && city->mainShortcut() && city->moneyPanel());
    // Fourteen rows are configured, but the map must hold twelve buildings, so the count does not
    // simply follow the table.
    ASSERT_EQ(map().buildingHandler()->buildings().size(), 12u);
    for (const auto& b : map().buildingHandler()->buildings()) {
        SCOPED_TRACE(b->buildingType());
        ASSERT_TRUE(b->node() && b->anim() && b->btnTouch() && b->spriteBanner());
        auto* name = dynamic_cast<engine::Label*>(b->spriteBanner()->getChildByName("lbName"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->getString(), "Building" + std::to_string(b->buildingType()));
    }
    EXPECT_TRUE(city->mainMenu()->menuPopuped()) << "the display opens with the menu unfolded";
}

TEST_F(MainCityTest, DragsAreClampedAndFlingsAddTheirSpeed) {
    const float x = 600, y = 420;  // on the land, away from the display's controls
    struct Case {
        float from, dx;
        double seconds;
        float whileMoving, afterRelease;
    };
    // A drag turns the land by 0.1 degree per pixel, within -60 to 100: from 50, a drag of 1000
    // would reach 150 and stops at 100. The release adds a little for speed: 300 pixels in 3 s add
    // 1 degree, and the same in 0.2 s add 3. The added turn is thus not in proportion to the
    // speed, which is 15 times higher.
    const Case cases[] = {
        {50, 1000, 3, 100, 100},
        {0, -1000, 3, -60, -60},
        {0, 300, 3, 30, 31},
        {0, 300, 0.2, 30, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // Sets the starting angle without animation, so no case depends on where the one before it
        // ended.
        map().rotateScene(c.from, false);
        ASSERT_TRUE(map().touchBegan(x, y));
        map().touchMoved(x + c.dx, y);
        EXPECT_FLOAT_EQ(map().landAngle(), c.whileMoving);
        // The mountains turn by 0.6 of the land's angle, for example 18 degrees for 30, which
        // gives the view its depth.
        EXPECT_FLOAT_EQ(map().mountainLayer()->getRotation(), c.whileMoving * 0.6f);
        h.stepSeconds(c.seconds);
        map().touchEnded(x + c.dx, y);
        // The turn added on release is animated, so the final angle is read only after this time.
        h.stepSeconds(0.2);
        EXPECT_NEAR(map().landAngle(), c.afterRelease, 0.01);
    }
}

TEST_F(MainCityTest, ATouchOnTheMenuToggleDoesNotTurnTheCity) {
    const engine::Vec2 toggle = city->mainMenu()->menuPop()->convertToWorldSpace(
        {city->mainMenu()->menuPop()->getContentSize().width / 2, city->mainMenu()->menuPop()->getContentSize().height / 2});
    EXPECT_FALSE(map().touchBegan(toggle.x, toggle.y));
    // A move of 300 pixels would turn the land by 30 degrees. It must stay at 0, because the map
    // refused the touch when it began.
    map().touchMoved(toggle.x - 300, toggle.y);
    EXPECT_FLOAT_EQ(map().landAngle(), 0);
}

TEST_F(MainCityTest, NightRunsFromSevenInTheEveningToSixInTheMorning) {
    struct Case {
        int seconds;
        bool night;
    };
    // Both limits belong to the night: 6:00:00 is still dark and 6:00:01 is day, while 18:59:59 is
    // day and 19:00:00 is dark.
    const Case cases[] = {{6 * 3600, true}, {6 * 3600 + 1, false}, {19 * 3600 - 1, false}, {19 * 3600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Adding whole days of 86400 s moves the date but not the time of day.
        g_Self->kSeasonHandler->setServerTime(86400 * 20000 + c.seconds);
        frame();
        EXPECT_EQ(map().curTime(), c.night ? ESceneTime::Night : ESceneTime::Daytime);
        EXPECT_EQ(map().cloudLayer()->isVisible(), !c.night);
        ASSERT_FALSE(map().earthTex().empty());
        const engine::Color3B land = map().earthTex()[0]->getColor();
        EXPECT_EQ(land.r, c.night ? 220 : 255);
        EXPECT_EQ(building(EBuildingType_MainCity).anim()->getColor().r, c.night ? 235 : 255);
    }
}

TEST_F(MainCityTest, CountDownAndLevyBadgeShowFromLevelFour) {
    struct Case {
        int level;
        double foodTm, maxFood;
        bool countDown, badge;
    };
    // The badge needs a fortieth of the maximum: with 1000 that is 25, so 25 shows it and 24 does
    // not. A maximum of 0 would make the limit 0, so the last two rows check that 1 unit shows the
    // badge and 0 units do not. At level 3 both signs stay hidden, although 500 of 1000 would be
    // plenty.
    const Case cases[] = {
        {3, 500, 1000, false, false}, {4, 500, 1000, true, true},  {12, 25, 1000, true, true},
        {12, 24, 1000, true, false},  {12, 1, 0, true, true},      {12, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.foodTm) + "/" + std::to_string(c.maxFood));
        setLevel(c.level);
        (*g_GameData)["BaseInfo"]["Wealth"]["FoodTm"] = c.foodTm;
        (*g_GameData)["BaseInfo"]["BaseResInfo"]["MaxFood"] = c.maxFood;
        frame();
        EXPECT_EQ(onScreen(building(EBuildingType_MainCity).levelup()), c.countDown);
        EXPECT_EQ(onScreen(building(EBuildingType_Farm).levy()), c.badge);
    }
    // The fixture gives the palace 300 s of upgrade time, which reads as five minutes.
    EXPECT_EQ(building(EBuildingType_MainCity).levelup_time()->getString(), "00:05:00");
}

TEST_F(MainCityTest, ATapOnThePalaceWithItsBadgeLeviesGoldAndOpensNothing) {
    (*g_GameData)["BaseInfo"]["Wealth"]["GoldTm"] = 100;
    frame();
    ASSERT_TRUE(building(EBuildingType_MainCity).levyShows());
    building(EBuildingType_MainCity).onTouch();
    // While the badge shows, a tap means collecting: one request goes out, for gold, and the
    // building's window must stay closed.
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::WealthIncome_Req});
    EXPECT_EQ(transport->envelope(0)["Msg"]["MoneyType"], EAwardType_Gold);
    EXPECT_TRUE(shownWindows().empty());

    // Without the badge the palace opens its building window.
    (*g_GameData)["BaseInfo"]["Wealth"]["GoldTm"] = 0;
    frame();
    building(EBuildingType_MainCity).onTouch();
    EXPECT_EQ(shownWindows(), std::vector<std::string>{"kqBuildingWnd"});
}

TEST_F(MainCityTest, TheBuildingsOpeningBubbles) {
    struct Case {
        int building, level;
        std::string bubble;
    };
    // Each level is one below the gate named in the text, such as 17 for 18. The smithy's text is
    // made from its table row, so it carries the row's level 21 and name Building3.
    const Case cases[] = {
        {EBuildingType_Legion, 17, locked(18, 500208)},
        {EBuildingType_WorldArea, 14, locked(15, 500088)},
        {EBuildingType_Rank, 17, locked(18, 600188)},
        {EBuildingType_Smithy, 20, getStringTable(400193) + "21" + getStringTable(400374) + "Building3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        setLevel(c.level);
        // Without this, the bubble of the case before could stand in for one that did not appear.
        g_Bubble->clearLastBubbleText();
        building(c.building).onTouch();
        EXPECT_EQ(g_Bubble->lastBubbleText(), c.bubble);
        EXPECT_TRUE(shownWindows().empty());
    }
    // An empty feature string would appear on both sides of the comparisons above and go
    // unnoticed, so its presence is checked by itself.
    EXPECT_FALSE(getStringTable(500208).empty());
    setLevel(18);
    building(EBuildingType_Legion).onTouch();
    EXPECT_EQ(shownWindows(), std::vector<std::string>{"kqLegionNoWnd"}) << "no legion yet";
}

TEST_F(MainCityTest, TheArenaOpensOnItsRecord) {
    setLevel(13);
    building(EBuildingType_Arena).onTouch();
    // The tap only asks for the record. The window must wait for the answer, so nothing is open
    // yet.
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::ArenaInfo_Req});
    EXPECT_TRUE(shownWindows().empty());
    const Json stored = {{"FormationId", 1}, {"FormationHeroInfo", {{"HeroList", {{{"FormationIndex", 5}, {"TemplateId", 1001}}}}}}};
    net().HandlerMsg(nettest::answerText(MSG_ID::ArenaInfo_Ack,
                                         nettest::retMsg(0, Json{{"ArenaBaseInfo", {{"Rank", 40}}}, {"FormationInfo", stored}})));
    frame();
    EXPECT_EQ(shownWindows(), std::vector<std::string>{"kqArenaWnd"});
}

TEST_F(MainCityTest, TheWorldBuildingAsksForTheMapItHasNot) {
    // Without world data the map cannot be drawn: the building asks for it, and its answer opens it.
    setLevel(15);
    building(EBuildingType_WorldArea).onTouch();
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::WorldMap_Req});
    EXPECT_TRUE(shownWindows().empty());
}

TEST_F(MainCityTest, OnlyTheBuildingLastAskedToRisePlaysTheHammer) {
    // The animation event does not say which building it is for. The buildings compare themselves
    // with this global, so it has to be set before the event is sent.
    g_LastUpgradeReqBuildingType = EBuildingType_Farm;
    g_GameEventMgr->sendEvent(kqGameEvent::Event_BuildingLevelUpAnim);
    frame();
    EXPECT_TRUE(building(EBuildingType_Farm).fxChuizhi()->isVisible());
    EXPECT_FALSE(building(EBuildingType_MainCity).fxChuizhi()->isVisible());
    // The hammer takes 11/12 s and the bounce 0.4 s, about 1.32 s together, so after 1.5 s the
    // building must be back at its normal size.
    h.stepSeconds(1.5);
    frame();
    EXPECT_FALSE(building(EBuildingType_Farm).fxChuizhi()->isVisible());
    EXPECT_FLOAT_EQ(building(EBuildingType_Farm).dummyAnimNode()->getScale(), 1);
}

TEST_F(MainCityTest, TheUpgradeCountDownHidesWhileTheHammerPlaysAndTheBuildingBounces) {
    // The palace's upgrade runs (300 s left): its count-down shows, until the answer's animation.
    kqBuilding& palace = building(EBuildingType_MainCity);
    frame();
    ASSERT_TRUE(palace.levelup());
    EXPECT_TRUE(palace.levelup()->isVisible());
    g_LastUpgradeReqBuildingType = EBuildingType_MainCity;
    g_GameEventMgr->sendEvent(kqGameEvent::Event_BuildingLevelUpAnim);
    frame();
    EXPECT_TRUE(palace.fxChuizhi()->isVisible());
    EXPECT_FALSE(palace.levelup()->isVisible()) << "the hammer plays";
    // 11/12 s of hammer, then the holder grows to 1.15 in 0.25 s and back to 1 in 0.15 s.
    h.stepSeconds(11.0 / 12 + 0.1);
    frame();
    EXPECT_FALSE(palace.fxChuizhi()->isVisible());
    EXPECT_GT(palace.dummyAnimNode()->getScale(), 1.01f);
    EXPECT_FALSE(palace.levelup()->isVisible()) << "the building bounces";
    // Only 0.3 s of the bounce are left at this point, so 0.5 s surely ends it.
    h.stepSeconds(0.5);
    frame();
    EXPECT_FLOAT_EQ(palace.dummyAnimNode()->getScale(), 1);
    EXPECT_TRUE(palace.levelup()->isVisible());
}

TEST_F(MainCityTest, TheUpgradeCountDownStaysHiddenInEveryFrameOfTheUpgradeAnimation) {
    kqBuilding& palace = building(EBuildingType_MainCity);
    frame();
    ASSERT_TRUE(palace.levelup() && palace.levelup()->isVisible());
    g_LastUpgradeReqBuildingType = EBuildingType_MainCity;
    g_GameEventMgr->sendEvent(kqGameEvent::Event_BuildingLevelUpAnim);
    // 11/12 s of hammer and a bounce of 0.4 s: some 40 frames, each checked.
    int frames = 0;
    // The first frame runs before the first check, so the event's effect is looked at from its
    // very first drawing. The loop ends when the holder has no action left, and the limit of 300
    // frames keeps an endless animation from hanging the test.
    for (frame(); frames < 300 && palace.dummyAnimNode()->getNumberOfRunningActions() > 0; ++frames, frame()) {
        SCOPED_TRACE(frames);
        ASSERT_FALSE(palace.levelup()->isVisible())
            << "hammer " << palace.fxChuizhi()->isVisible() << ", scale " << palace.dummyAnimNode()->getScale();
    }
    // About 1.32 s at 30 frames a second make some 40 frames. More than 30 proves that the loop
    // really watched the animation, and fewer than 300 that it ended by itself.
    ASSERT_GT(frames, 30);
    ASSERT_LT(frames, 300);
    EXPECT_FLOAT_EQ(palace.dummyAnimNode()->getScale(), 1);
    EXPECT_TRUE(palace.levelup()->isVisible()) << "shown again after the bounce";
}

TEST_F(MainCityTest, EachBuildingsRedDotFollowsItsOwnSource) {
    using namespace ENoticeEvent;
    struct Case {
        int building;
        int flag;
    };
    // The school is listed twice because either of its two flags alone must light its dot.
    for (const Case c : {Case{EBuildingType_Pub, BarFreeGame}, Case{EBuildingType_School, TechUpgrade},
                         Case{EBuildingType_School, HeroSkillUpgrade}, Case{EBuildingType_Arena, ArenaFreeChallenge}}) {
        SCOPED_TRACE(c.flag);
        frame();
        EXPECT_FALSE(building(c.building).spriteNotify()->isVisible());
        g_Self->kNotifyHandler->setEvent(c.flag, true);
        frame();
        EXPECT_TRUE(building(c.building).spriteNotify()->isVisible());
        // Taken back so that the next case finds its dot dark, which matters for the two rows that
        // share the school.
        g_Self->kNotifyHandler->setEvent(c.flag, false);
    }
    // The airship: the world's new log; the training ground: the tower from level 18.
    g_Self->kWorldHandler->raiseNotice(kqWorldHandler::Notice::Log);
    frame();
    EXPECT_TRUE(building(EBuildingType_WorldArea).spriteNotify()->isVisible());
    EXPECT_FALSE(building(EBuildingType_Smithy).spriteNotify()->isVisible()) << "the furnace never";
}

TEST_F(MainCityTest, TheMenusAndShortcutsLevelGates) {
    kqMainMenu& menu = *city->mainMenu();
    struct Case {
        int level;
        // A pointer to the menu's handler lets one loop press different buttons, each at one level
        // below its gate.
        void (kqMainMenu::*button)();
        std::string bubble;
    };
    const Case cases[] = {
        {14, &kqMainMenu::onWorld, locked(15, 500088)},  {14, &kqMainMenu::onFriend, locked(15, 500010)},
        {17, &kqMainMenu::onTrial, locked(18, 600189)},  {17, &kqMainMenu::onLegion, locked(18, 500208)},
        {4, &kqMainMenu::onTask, locked(5, 500211)},
    };
    for (const Case& c : cases) {
        setLevel(c.level);
        g_Bubble->clearLastBubbleText();
        (menu.*c.button)();
        EXPECT_EQ(g_Bubble->lastBubbleText(), c.bubble) << c.level;
    }
    // Checked once after all the cases, since no window is closed between them: a refused press
    // may show its bubble but must open nothing.
    EXPECT_TRUE(shownWindows().empty());
    setLevel(10);
    g_Bubble->clearLastBubbleText();
    city->mainShortcut()->onXuanShang();
    EXPECT_EQ(g_Bubble->lastBubbleText(), locked(11, 500087));
    setLevel(7);
    city->mainShortcut()->onDaily();
    EXPECT_EQ(g_Bubble->lastBubbleText(), locked(8, 500212));
}

TEST_F(MainCityTest, TheWorldButtonAsksForTheMapWhileNoneIsHeld) {
    setLevel(15);
    transport->sent.clear();
    city->mainMenu()->onWorld();
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::WorldMap_Req}) << "the answer opens the world";
    EXPECT_TRUE(shownWindows().empty());
}

TEST_F(MainCityTest, MailAndTaskDotsWaitForLevelFive) {
    // Both flags are set before the level changes, so the rise from 4 to 5 alone makes the dots
    // appear.
    g_Self->kNotifyHandler->setEvent(ENoticeEvent::MailNew, true);
    g_Self->kNotifyHandler->setEvent(ENoticeEvent::TaskHasAward, true);
    setLevel(4);
    frame();
    EXPECT_FALSE(city->mainMenu()->notifyMail()->isVisible());
    EXPECT_FALSE(city->mainMenu()->notifyTask()->isVisible());
    city->mainMenu()->onMail();
    EXPECT_EQ(shownWindows(), std::vector<std::string>{"kqMailWnd"}) << "mail opens all the same";
    setLevel(5);
    frame();
    EXPECT_TRUE(city->mainMenu()->notifyMail()->isVisible());
    EXPECT_TRUE(city->mainMenu()->notifyTask()->isVisible());
}

TEST_F(MainCityTest, TheCampaignTrialWorldAndLegionDotsFollowTheirSources) {
    kqMainMenu& menu = *city->mainMenu();
    // Level 26 is past the gates of the world and the legion but one below the trial's, so the
    // trial's dot can be tested on both sides of its own gate.
    setLevel(26);
    // The campaign: its notice flag.
    g_Self->kNotifyHandler->setEvent(ENoticeEvent::ForceAward, true);
    frame();
    EXPECT_TRUE(menu.notifyWarpath()->isVisible());
    g_Self->kNotifyHandler->setEvent(ENoticeEvent::ForceAward, false);
    frame();
    EXPECT_FALSE(menu.notifyWarpath()->isVisible());

    // The trial: a trial with fights left, from level 27 only.
    config->put<kqVipLevelDescTable>();
    // VIP level 0 grants two trial fights. One fought leaves one and lights the dot; two fought
    // leave none.
    config->edit<kqVipLevelDescTable>().records[0].maxheroTrialTimes = 2;
    (*g_GameData)["BaseInfo"]["VipLevel"] = 0;
    (*g_GameData)["HeroTrialInfo"] = Json{{"HeroTrialList", {{{"HeroTrialType", 1}, {"CombatCount", 1}}}}};
    frame();
    EXPECT_FALSE(menu.notifyTrial()->isVisible()) << "level 26";
    setLevel(27);
    frame();
    EXPECT_TRUE(menu.notifyTrial()->isVisible());
    (*g_GameData)["HeroTrialInfo"]["HeroTrialList"][0]["CombatCount"] = 2;
    frame();
    EXPECT_FALSE(menu.notifyTrial()->isVisible()) << "no fight left";

    // The world: a new log or a task to take, from level 15.
    g_Self->kWorldHandler->raiseNotice(kqWorldHandler::Notice::Log);
    frame();
    EXPECT_TRUE(menu.notifyWorld()->isVisible());
    setLevel(14);
    frame();
    EXPECT_FALSE(menu.notifyWorld()->isVisible());
    // Taking in a log clears the notice raised above, so the world's dot has no cause left for the
    // rest of the test.
    g_Self->kWorldHandler->updateWorldLogData(nullptr);  // the log came

    // The legion, from level 18 with its data loaded: donations left today (3 in the shipped
    // data), then a treasure opening left (5 a day, from legion level 4).
    setLevel(18);
    frame();
    EXPECT_FALSE(menu.notifyLegion()->isVisible()) << "no legion data";
    // The arguments are the donations a day, the treasure openings a day and the legion level from
    // which the treasure opens, in the order 3, 5, 4.
    menu.setLegionLimits(3, 5, 4);
    kqLegionHandler& legion = *g_Self->kLegionHandler;
    // Two of three donations are made, so one is left. Legion level 3 keeps the treasure out of
    // play for now.
    legion.updateLegionReqData(Json{{"LegionInfo", {{"LegionLvl", 3}}}, {"MyMemberInfo", {{"DonationTimes", 2}}}});
    frame();
    EXPECT_TRUE(menu.notifyLegion()->isVisible()) << "a donation left";
    legion.updateMyMemberInfo(Json{{"DonationTimes", 3}});
    frame();
    EXPECT_FALSE(menu.notifyLegion()->isVisible()) << "three donations and nothing else pending";
    // Four of five openings are used, so one is left, but the legion's level 3 is below the
    // required 4.
    legion.setLegionJumpTreasureState(Json{{"OpenCount", 4}});
    frame();
    EXPECT_FALSE(menu.notifyLegion()->isVisible()) << "the legion is below the treasure's level";
    legion.updateLegionDetailData(Json{{"LegionLvl", 4}});
    frame();
    EXPECT_TRUE(menu.notifyLegion()->isVisible()) << "a treasure opening left";
    // The fifth opening uses up the day's count. As the donations are used up too, no cause for
    // the dot remains.
    legion.setLegionJumpTreasureState(Json{{"OpenCount", 5}});
    frame();
    EXPECT_FALSE(menu.notifyLegion()->isVisible());
    setLevel(17);
    // All three donations are open again, so only the player's level of 17 can be what keeps the
    // dot dark.
    legion.updateMyMemberInfo(Json{{"DonationTimes", 0}});
    frame();
    EXPECT_FALSE(menu.notifyLegion()->isVisible()) << "below the legion's level";
}

TEST_F(MainCityTest, ATowerDoubleDropThatStartsWhileTheCityShowsReachesTheTrialAndTheTrainingGroundWithinAMinute) {
    // The offer opens one second of server time from now, and the city stays on the screen.
    const double now = g_Self->kSeasonHandler->getServerTime();
    (*g_GameData)["DoubleDropInfo"] = Json{
        {"DoubleDropListLen", 1},
        {"DoubleDropList", {{{"StartTime", kqUtil::SprintfDateTimeUtc(now + 1)},
                             {"EndTime", kqUtil::SprintfDateTimeUtc(now + 86400)},
                             {"FubenList", {{{"FubenType", EFuBenType::EPata}}}}}}}};
    kqMainMenu& menu = *city->mainMenu();
    // The badge belongs to the building, which lives as long as the scene, so the plain pointer
    // holds for the whole test.
    const engine::Sprite* badge = building(EBuildingType_BattleDrill).bgDouble().get();
    ASSERT_NE(badge, nullptr);
    // Draws the state before the offer starts, so that the later change can only come from the
    // passing of time.
    frame();
    EXPECT_EQ(menu.trialSequence(), "mm_trial");
    EXPECT_FALSE(badge->isVisible());
    // Sixty seconds after the offer opened, frame by frame.
    for (int i = 0; i < 61 * 30; ++i) frame();
    EXPECT_EQ(menu.trialSequence(), "mm_trial_double");
    EXPECT_TRUE(badge->isVisible());
}

TEST_F(MainCityTest, TheHeadPanel) {
    kqMainWnd_Info& info = *city->mainInfo();
    EXPECT_EQ(info.name()->getString(), "Lưu Bị");
    EXPECT_EQ(info.level()->getString(), "12");
    EXPECT_EQ(info.lbExp()->getString(), "340/1000");
    EXPECT_FLOAT_EQ(info.exppre()->getPercentage(), 34);
    EXPECT_EQ(info.vipLevel()->getString(), "0");
    // A level without a row needs nothing: the bar is full.
    (*g_GameData)["BaseInfo"]["Level"] = 13;
    // The head panel is redrawn on this event; the new level in the data alone would leave the old
    // text.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_BaseInfo);
    // The need is shown as 0 and must not be divided by: 340 of 0 counts as a full bar.
    EXPECT_EQ(info.lbExp()->getString(), "340/0");
    EXPECT_FLOAT_EQ(info.exppre()->getPercentage(), 100);
}

TEST_F(MainCityTest, DarkeningKeepsWhatTheCoveringWindowAsks) {
    // The first argument is false and the head layer goes; the second is true and the money panel
    // stays.
    city->onDark(false, true);
    EXPECT_FALSE(onScreen(city->headLayer()));
    EXPECT_TRUE(onScreen(city->moneyPanel()->node().get()));
    EXPECT_FALSE(onScreen(city->shortcutLayer()));
    EXPECT_FALSE(onScreen(city->popupMenuDummyMain()));
    // The dark layer must itself be on screen, so it cannot lie under one of the layers that are
    // hidden.
    EXPECT_TRUE(onScreen(city->darkLayer()));
    // The menu is hidden through its parent node, not folded, so it comes back as the player left
    // it.
    EXPECT_TRUE(city->mainMenu()->menuPopuped()) << "the menu keeps its state";
    city->onLight();
    EXPECT_TRUE(onScreen(city->headLayer()));
    EXPECT_TRUE(onScreen(city->moneyPanel()->node().get()));
    EXPECT_TRUE(onScreen(city->shortcutLayer()));
    EXPECT_FALSE(onScreen(city->darkLayer()));
}

TEST_F(MainCityTest, TurningToABuildingTurnsTheLand) {
    // False turns the land at once, so the angle is read with no time between. The call with true
    // below is animated and needs the 0.2 s.
    g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_Farm, false);
    EXPECT_FLOAT_EQ(map().landAngle(), 96);
    g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_Legion, true);
    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(map().landAngle(), -60);
}

}  // namespace

namespace {

TEST_F(MainCityTest, TheHighlightFollowsTheFingerOnTheBuilding) {
    kqBuilding& palace = building(EBuildingType_MainCity);
    const engine::Size size = palace.btnTouch()->getContentSize();
    // The middle of the touch area in world coordinates. It is worked out from the node, so it
    // holds wherever the map has placed the palace.
    const engine::Vec2 on = palace.btnTouch()->convertToWorldSpace({size.width / 2, size.height / 2});
    map().touchBegan(on.x, on.y);
    EXPECT_TRUE(palace.spriteHighlight()->isVisible());
    EXPECT_FALSE(building(EBuildingType_Farm).spriteHighlight()->isVisible());
    map().touchMoved(on.x + 400, on.y + 400);
    EXPECT_FALSE(palace.spriteHighlight()->isVisible()) << "slid off";
    // The finger is brought back to the palace before it is lifted, so the highlight going dark is
    // due to the lift and not to the finger being elsewhere.
    map().touchMoved(on.x, on.y);
    map().touchEnded(on.x, on.y);
    EXPECT_FALSE(palace.spriteHighlight()->isVisible()) << "lifted";
}

TEST_F(MainCityTest, ALevyAnswerPlaysTheEffectOfTheBuildingLevied) {
    // The answer carries the new wealth but not which kind was levied. That is known only from
    // this request, so it has to be made first for the farm's effect to play.
    kqNetMsgBuilding::WealthIncome_Req(EAwardType_Food);
    net().HandlerMsg(nettest::answerText(MSG_ID::WealthIncome_Ack, nettest::retMsg(0, Json::parse(R"({"Wealth": {
        "MoneyDiamond": 100, "MoneyGold": 1000, "Food": 1500, "Junling": 3600, "FoodTm": 0}})"))));
    // Stops the test if an effect node is missing, since the checks below would otherwise reach
    // through null.
    ASSERT_TRUE(building(EBuildingType_Farm).harvestFxNode() && building(EBuildingType_MainCity).levyFxNode());
    EXPECT_TRUE(building(EBuildingType_Farm).harvestFxNode()->isVisible());
    EXPECT_FALSE(building(EBuildingType_MainCity).levyFxNode()->isVisible());
}

TEST_F(MainCityTest, TheTutorialsPlacesOfTheMenuAndTheShortcuts) {
    kqMainMenu& menu = *city->mainMenu();
    // At 1136 x 640 the fitting leaves x as it is (less 240 x the rounding of 16:9).
    const float shift = static_cast<float>(240 * (1.777 - 1136.0 / 640));
    EXPECT_NEAR(menu.getMainMenuPos(1).x, menu.menuTask()->getPositionX() - shift, 0.01);
    EXPECT_FLOAT_EQ(menu.getMainMenuPos(1).y, 110);
    // A place without an item still passes through the same fitting, so its x is -0.48 and not
    // exactly 0.
    EXPECT_NEAR(menu.getMainMenuPos(4).x, -shift, 0.01) << "no item: the point (0, 0)";
    EXPECT_FLOAT_EQ(menu.getMainMenuPos(7).y, menu.menuWarpath()->getPositionY() + 110);
    kqMainWnd_Shortcut& bar = *city->mainShortcut();
    EXPECT_NEAR(bar.getShortcutMenuPos(2).x, bar.btnActivity()->getPositionX() - shift, 0.01);
    // The bar's items lie in a layer of their own, so the layer's height is part of the place
    // returned.
    EXPECT_FLOAT_EQ(bar.getShortcutMenuPos(2).y, city->shortcutLayer()->getPositionY() + 55);
}

TEST_F(MainCityTest, TheWelfareButtonCarriesItsDotAndGlowWhileAWelfareAwardIsReady) {
    kqMainWnd_Shortcut& bar = *city->mainShortcut();
    ASSERT_TRUE(bar.btnActivity() && bar.notifyActivity());
    // Today's sign-in not done is a welfare award, from the welfare's level on.
    (*g_GameData)["SignDaysInfo"]["SignedToday"] = 0;
    // One level below the gate, with the award already waiting, so the level alone must hold back
    // the dot and the glow.
    setLevel(OPEN_ACTIVITY_LEVEL - 1);
    bar.onFrameUpdate();
    EXPECT_FALSE(bar.notifyActivity()->isVisible());
    // The glow may not have been made before it is first needed, so a null pointer counts as dark
    // too. Once it has been lit it must exist, and is then only hidden.
    EXPECT_TRUE(!bar.fxActivity() || !bar.fxActivity()->isVisible());
    setLevel(OPEN_ACTIVITY_LEVEL);
    bar.onFrameUpdate();
    EXPECT_TRUE(bar.notifyActivity()->isVisible());
    ASSERT_NE(bar.fxActivity(), nullptr);
    EXPECT_TRUE(bar.fxActivity()->isVisible());
    // As a child of the button, the glow moves and hides together with it.
    EXPECT_EQ(bar.fxActivity()->getParent(), bar.btnActivity());
    EXPECT_TRUE(bar.btnActivity()->isVisible()) << "the button shows at every level";
    setLevel(OPEN_ACTIVITY_LEVEL - 1);
    bar.onFrameUpdate();
    EXPECT_FALSE(bar.notifyActivity()->isVisible());
    EXPECT_FALSE(bar.fxActivity()->isVisible());
}

TEST_F(MainCityTest, TheChatButtonsTagStaysDarkWhenChatArrivesAndItsTouchOpensTheChat) {
    ASSERT_TRUE(city->btnChat() && city->notifyChat());
    const auto push = [&] {
        // A chat line comes as a push, so it enters by the socket's message handler and not as the
        // answer to a request.
        net().wsOnMessage(nettest::answerText(
            MSG_ID::WS_Chat_Ntf, Json{{"WS_ChatList", {{{"ChatType", 1}, {"ChatMsg", "xin chào"}, {"SenderName", "Tên"}}}}}));
        frame();
    };
    // The first push comes while no ticker runs, the second with one, so both ways in which the
    // tag is decided are covered.
    push();
    EXPECT_FALSE(city->notifyChat()->isVisible());
    // With the broadcast ticker running the tag shows the handler's flag, which no line sets.
    g_BubbleBroadcast = kqBubble_Broadcast::create();
    push();
    frame();
    EXPECT_FALSE(g_Self->kChatHandler->newChatContent());
    EXPECT_FALSE(city->notifyChat()->isVisible()) << "a line came while the chat was closed: still dark";
    // The ticker is held in a global, so it is released before the test ends and does not reach
    // the next one.
    kqBubble_Broadcast::releaseTicker(g_BubbleBroadcast);

    h.tapNode(city->btnChat());
    const kqBaseWnd* chat = kqWndStack::runningWnd(kqWnd::Chat);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isShow());
}

}  // namespace
