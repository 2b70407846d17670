// The sweep, elite and treasure-choice guides over the shipped stage dialog, chapter list and
// lineup window: where each starts and where its level range ends it unseen, what the adviser
// says, the stored mark, and what a mark stored before does at the start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWarPathModes.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"
#include "tests/game/gamelogic/guide/GuideCityTestSupport.hpp"

namespace {

using guidetest::Json;
using namespace ELevelMode;

// Drives one guide at a time over real windows. A test writes won stages and a level into
// g_GameData, has the campaign handler take them in again, opens a window and then asks the guide
// whether it can start, runs it and reads whether it is over and what it stored. The records have
// to be complete before the handler is entered again, and the window has to be open before the
// guide is expected to start.
class GuideWarPathModesTest : public guidetest::GuideCityTest {
protected:
    // Both records are in place before the city is entered: no stage won and an empty god
    // equipment list, on which the last test relies.
    GuideWarPathModesTest() {
        (*g_GameData)["GameLevelInfo"] = Json::object();
        (*g_GameData)["GodEquipsInfo"] = Json{{"GodEquipListLen", 0}, {"GodEquipList", Json::array()}};
        enterCity();
    }
    // This body runs before the base fixture is torn down, so a guide left running, for instance
    // by a failed ASSERT, is stopped while the scene still exists.
    ~GuideWarPathModesTest() override {
        if (made && made->isGuiding()) made->stop();
    }
    // The first n stages of a force won in normal mode with the stars given.
    void won(int force, int n, int stars = 3) {
        // Stage ids are force * 10000 + stage, so force 2 with n 15 writes 20001 to 20015, and n 0
        // writes nothing. Records already there are not removed; a test that needs fewer stages
        // empties GameLevelInfo first.
        for (int stage = 1; stage <= n; ++stage)
            campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, force, force * 10000 + stage, stars);
    }
    // Called after every change of the won stages, so that the handler works out the campaign
    // position from the new records.
    void reenterCampaign() {
        g_Self->kWarPathHandler->init();
        g_Self->kWarPathHandler->onAfterEnterGame();
    }
public:
    // Hides each window a case may have opened, so the next case's start test is not answered by a
    // window left from the last one.
    void closeAll() {
        for (kqWndId id : {kqWnd::Level, kqWnd::WarPath, kqWnd::WarForce, kqWnd::Embattle}) kqGuideSteps::hideWnd(id);
    }
    // The openers are public because the plain lambdas in the stored-mark test call them through a
    // reference to this class, which protected access would refuse even inside a test derived from
    // it. The force comes from the id: 10003 / 10000 is 1.
    void openDialog(int levelId) {
        onWndStack([levelId](kqWndStack& s) { kqWnd::showLevelDialog(s, ELevelMode_Normal, levelId / 10000, levelId); });
        h.stepFrames(1);
    }
    void openList() {
        onWndStack([](kqWndStack& s) { kqWnd::showWarPath(s, ELevelMode_Normal); });
        h.stepFrames(1);
    }
    void openLineup(int levelId) {
        onWndStack([levelId](kqWndStack& s) { kqWnd::showEmbattleLevel(s, ELevelMode_Normal, levelId / 10000, levelId); });
        h.stepFrames(1);
    }
};

// --- the sweep -----------------------------------------------------------------------------

TEST_F(GuideWarPathModesTest, TheSweepGuideStartsOnAStageDialogShowingItsSweepButtonWithinLevels5To20) {
    // Stages 10001 to 10003 get three stars and 10006 only two, so the cases cover a stage that
    // shows the sweep button and two that do not.
    won(1, 3);
    campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 1, 10006, 2);
    struct Case {
        int level, stage;
        bool starts, over;
    };
    // Levels 5 and 20 are the inclusive ends of the range. Too low a level or a missing button
    // only holds the guide back, while level 21 ends it for good.
    const std::vector<Case> cases = {
        {5, 10003, true, false},   {20, 10003, true, false},  {4, 10003, false, false},
        {12, 10002, false, false}, {12, 10006, false, false}, {21, 10003, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " stage " + std::to_string(c.stage));
        setLevel(c.level);
        reenterCampaign();
        kqGuideWarPath_Saodang& g = make<kqGuideWarPath_Saodang>();
        EXPECT_FALSE(g.isCanExec()) << "no dialog";
        openDialog(c.stage);
        auto* dialog = scene->getWnd<kqLevelWnd>(kqWnd::Level);
        ASSERT_TRUE(dialog && dialog->isShow());
        EXPECT_EQ(dialog->btnSweep()->isVisible(), c.stage == 10003) << "the sweep button on a three-star hero stage";
        EXPECT_EQ(g.isCanExec(), c.starts);
        // The guide was never started here, so at level 21 it is over without having shown
        // anything.
        EXPECT_EQ(g.isOver(), c.over);
        closeAll();
    }
}

TEST_F(GuideWarPathModesTest, TheSweepGuideSaysItsThreeLinesWithoutAFingerAndTheTapAfterThemStoresItRead) {
    setLevel(12);
    won(1, 3);
    reenterCampaign();
    openDialog(10003);
    kqGuideWarPath_Saodang& g = make<kqGuideWarPath_Saodang>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    ASSERT_TRUE(overlayShows());
    EXPECT_FALSE(fingerShows());
    EXPECT_TRUE(near(finger(), {555, 430}));
    // Each line must be showing before its tap. The third tap still leaves the guide running with
    // nothing stored; the fourth, after the loop, ends it.
    for (int text : {600129, 600130, 600131}) {
        EXPECT_EQ(said(), getStringTable(text));
        EXPECT_FALSE(said().empty());
        EXPECT_FALSE(fingerShows());
        tapAside();
        tick();
        EXPECT_FALSE(g.isOver());
    }
    EXPECT_EQ(stored("saodang"), "");
    tapAside();
    tick();
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(stored("saodang"), "1");
    EXPECT_TRUE(shows(kqWnd::Level)) << "the dialog stays; the sweep is the player's";
}

TEST_F(GuideWarPathModesTest, EachGuideWithAMarkStoredBeforeStoresOneAndEndsAtItsStartShowingNothing) {
    // Level 15 lies in all three level ranges, and two whole forces won both star stage 20015 and
    // make 30001 the current stage, so only the stored mark can cut the guides short.
    setLevel(15);
    won(1, 15);
    won(2, 15);
    reenterCampaign();
    struct Case {
        const char* section;
        std::unique_ptr<kqGuideBase> (*create)();
        void (*open)(GuideWarPathModesTest&);
    };
    const std::vector<Case> cases = {
        {"saodang", &kqGuideBase::create<kqGuideWarPath_Saodang>, [](GuideWarPathModesTest& t) { t.openDialog(10003); }},
        {"jingying", &kqGuideBase::create<kqGuideWarPath_Jingying>, [](GuideWarPathModesTest& t) { t.openList(); }},
        {"changegod", &kqGuideBase::create<kqGuideWarPath_ChangeGod>, [](GuideWarPathModesTest& t) { t.openLineup(30001); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // The mark is written as 2 so that the 1 found afterwards proves the start stored it anew.
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + c.section, 2);
        c.open(*this);
        made = c.create();
        // A stored mark does not hold the guide back: it still passes the start test and ends
        // inside start.
        ASSERT_TRUE(made->isCanExec());
        made->start();
        EXPECT_TRUE(made->isOver());
        EXPECT_FALSE(overlayShows());
        EXPECT_EQ(stored(c.section), "1");
        closeAll();
    }
}

// --- the elite mode ------------------------------------------------------------------------

TEST_F(GuideWarPathModesTest, TheEliteGuideNeedsStage20015StarredAndTheListAloneWithinLevels10To25) {
    struct Case {
        const char* what;
        int level;
        bool starred, mapOver;
        bool starts, over;
    };
    const std::vector<Case> cases = {
        {"starred", 10, true, false, true, false},     {"at 25", 25, true, false, true, false},
        {"not starred", 15, false, false, false, false}, {"below", 9, true, false, false, false},
        {"a map over it", 15, true, true, false, false}, {"past", 26, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (*g_GameData)["GameLevelInfo"] = Json::object();
        // This builds on emptied records because won only adds: otherwise the unstarred case would
        // keep 20015 from the cases before it.
        won(1, 15);
        // With 14 stages the last one won is 20014, so 20015 has no stars.
        won(2, c.starred ? 15 : 14);
        setLevel(c.level);
        reenterCampaign();
        openList();
        if (c.mapOver) onWndStack([](kqWndStack& s) { kqWnd::showWarForce(s, ELevelMode_Normal, 1); });
        h.stepFrames(1);
        kqGuideWarPath_Jingying& g = make<kqGuideWarPath_Jingying>();
        EXPECT_EQ(g.isCanExec(), c.starts);
        EXPECT_EQ(g.isOver(), c.over);
        closeAll();
    }
}

TEST_F(GuideWarPathModesTest, TheEliteGuidesTapSwitchesTheListToEliteAndTheNextTapStoresItRead) {
    setLevel(12);
    won(1, 15);
    won(2, 15);
    reenterCampaign();
    openList();
    auto* list = scene->getWnd<kqWarPathWnd>(kqWnd::WarPath);
    ASSERT_EQ(list->levelMode(), ELevelMode_Normal);
    kqGuideWarPath_Jingying& g = make<kqGuideWarPath_Jingying>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    ASSERT_TRUE(overlayShows());
    EXPECT_TRUE(near(finger(), {600, 115}));
    EXPECT_TRUE(fingerShows());
    EXPECT_EQ(said(), getStringTable(600127));
    EXPECT_FALSE(said().empty());

    // Pressing the target switches the list itself. The guide then says a second line without a
    // finger, and only a tap aside ends and stores it.
    tapTarget();
    tick();
    EXPECT_EQ(list->levelMode(), ELevelMode_Elite);
    EXPECT_EQ(said(), getStringTable(600128));
    EXPECT_FALSE(said().empty());
    EXPECT_FALSE(fingerShows());
    EXPECT_FALSE(g.isOver());
    EXPECT_EQ(stored("jingying"), "");
    tapAside();
    tick();
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(stored("jingying"), "1");
}

TEST_F(GuideWarPathModesTest, AListAlreadyInEliteModeStoresTheEliteGuideReadWithoutShowingIt) {
    setLevel(12);
    won(1, 15);
    won(2, 15);
    reenterCampaign();
    openList();
    // Switched before the guide is made: the start test still passes, but start finds nothing left
    // to teach.
    scene->getWnd<kqWarPathWnd>(kqWnd::WarPath)->setMode(ELevelMode_Elite);
    kqGuideWarPath_Jingying& g = make<kqGuideWarPath_Jingying>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(overlayShows());
    EXPECT_EQ(stored("jingying"), "1");
}

// --- the treasure choice -------------------------------------------------------------------

TEST_F(GuideWarPathModesTest, TheTreasureGuideStartsOnTheLineupOnlyWhileStage30001IsCurrentAndIsOverOnceItIsBehind) {
    struct Case {
        const char* what;
        int level;
        int wonForces;    // forces 1 to n won whole
        int wonOfNext;    // stages won of the force after them
        bool starts, over;
    };
    // Two forces won and none of the next make 30001 current; one more stage makes it 30002, which
    // ends the guide. With one force and three stages the player is still in force 2, so the guide
    // waits without being over.
    const std::vector<Case> cases = {
        {"30001 current", 15, 2, 0, true, false},  {"at 30", 30, 2, 0, true, false},
        {"30002 current", 20, 2, 1, false, true},  {"force 4", 20, 3, 0, false, true},
        {"force 2", 20, 1, 3, false, false},       {"below 15", 14, 2, 0, false, false},
        {"past 30", 31, 2, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (*g_GameData)["GameLevelInfo"] = Json::object();
        for (int f = 1; f <= c.wonForces; ++f) won(f, 15);
        won(c.wonForces + 1, c.wonOfNext);
        setLevel(c.level);
        reenterCampaign();
        kqGuideWarPath_ChangeGod& g = make<kqGuideWarPath_ChangeGod>();
        // Outside levels 15 to 30 this early question is skipped, so those guides are first asked
        // with the lineup open.
        if (c.level >= 15 && c.level <= 30) EXPECT_FALSE(g.isCanExec()) << "no lineup window";
        // The lineup is opened for 10001 although the guide is about 30001: the campaign position
        // decides, not the battle being prepared.
        openLineup(10001);
        EXPECT_EQ(g.isCanExec(), c.starts) << "whatever battle the lineup prepares";
        EXPECT_EQ(g.isOver(), c.over);
        closeAll();
    }
}

TEST_F(GuideWarPathModesTest, TheTreasureGuidesTapPressesTheTreasureButtonAndStoresItReadEvenWithoutGodEquipment) {
    setLevel(15);
    won(1, 15);
    won(2, 15);
    reenterCampaign();
    openLineup(30001);
    kqGuideWarPath_ChangeGod& g = make<kqGuideWarPath_ChangeGod>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    ASSERT_TRUE(overlayShows());
    // At the treasure button's place, and the lineup's own treasure button under the fingertip
    // and under the ring 50 below it.
    const engine::ControlButton* button = scene->getWnd<kqEmbattleWnd>(kqWnd::Embattle)->btnGodEquip();
    ASSERT_TRUE(button);
    EXPECT_TRUE(near(finger(), kqGuideHelper::getChangeGodBtnPos()));
    // The points are in the overlay layer's coordinates and the hit test takes world ones, hence
    // the conversion. With the finger at (x, y) the second point is (x, y - 50).
    for (engine::Vec2 p : {finger(), engine::Vec2{finger().x, finger().y - 50}}) {
        const engine::Vec2 world = overlay()->layer()->convertToWorldSpace(p);
        EXPECT_TRUE(button->isTouchInside(world)) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(fingerShows());
    EXPECT_EQ(overlay()->btnTouchFunc()->getContentSize().width, 100);
    EXPECT_EQ(said(), getStringTable(600134));
    EXPECT_FALSE(said().empty());
    // Cleared first, so the text read after the tap can only come from that tap.
    g_Bubble->clearLastBubbleText();
    tapTarget();
    EXPECT_EQ(lastBubble(), getStringTable(500131)) << "the treasure button's own answer";
    // The empty god equipment list makes the button answer with a bubble, yet the lesson still
    // counts as read.
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(stored("changegod"), "1");
}

}  // namespace
