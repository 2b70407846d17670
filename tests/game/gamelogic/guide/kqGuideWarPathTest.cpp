// The campaign stage guides of the first two stages over the shipped windows and tables: the
// finger led from the city's menu through the chapter list, the force map, the stage dialog,
// the embattle window and the formation editor to the fight; where they start and when they
// end; the editor's close refused below the heroes a stage needs; a refused fight.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ControlButton.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuidePlotWnd.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_1.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_2.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "native/kqGameCore.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace ELevelMode;

class GuideWarPathTest : public roletest::RoleTest {
protected:
    GuideWarPathTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 1}}})}};
        (*g_GameData)["BaseInfo"]["Level"] = 2;
        (*g_GameData)["BaseInfo"]["Wealth"]["Junling"] = 60 * 360;
        own(3);
        won({});
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // The first n heroes of the shipped table, none in the lineup.
    void own(int n) {
        Json& list = (*g_GameData)["HeroList"]["HeroDataList"];
        list = Json::array();
        for (int i = 0; i < n; ++i) list.push_back({{"TemplateId", kHeroes[i]}, {"Level", 1}, {"Star", 1}, {"FightValue", 100 - i}});
    }
    // The stages of force 1 won, then the campaign entered afresh (the lineup made empty).
    void won(std::initializer_list<int> levels) {
        (*g_GameData)["GameLevelInfo"] = Json::object();
        for (int level : levels) campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 1, level, 3);
        g_Self->kWarPathHandler->onAfterEnterGame();
        lineup().reset();
        lineup().save();
    }
    // The campaign lineup: the embattle window's while it shows, else the handler's.
    kqBaseFormation& lineup() {
        auto* embattle = scene->getWnd<kqEmbattleWnd>(kqWnd::Embattle);
        if (embattle && embattle->isShow()) return *embattle->tmpFormation();
        return *g_Self->kWarPathHandler->curEditFormation();
    }
    // The first n heroes in cells 2 onwards, stored (the embattle window loads the stored one).
    void place(int n) {
        for (int i = 0; i < n; ++i) lineup().replace(2 + i, kHeroes[i]);
        lineup().save();
    }
    template <class T>
    std::unique_ptr<kqGuideBase> make() {
        return kqGuideBase::create<T>();
    }
    kqGuideWnd* overlay() const { return scene->getWnd<kqGuideWnd>(kqWnd::Guide); }
    bool shown(kqWndId id) const {
        const kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    // A tap on the overlay's target, then the guide's tick.
    void tapTarget(kqGuideBase& guide) {
        ASSERT_TRUE(overlay() && overlay()->isShow());
        h.tapNode(overlay()->btnTouchFunc());
        h.stepFrames(1);
        guide.update(0.2);
        h.stepFrames(1);
    }
    void tapAside(kqGuideBase& guide) {
        h.tap({1120, 620});
        h.stepFrames(1);
        guide.update(0.2);
    }
    // The overlay's tap target covers a point of the world.
    bool targetCovers(engine::Vec2 world) const {
        const engine::ControlButton* target = overlay()->btnTouchFunc();
        return target->getBoundingBox().containsPoint(target->getParent()->convertToNodeSpace(world));
    }
    engine::Vec2 finger() const { return overlay()->layerFinger()->getPosition(); }
    engine::Size tapArea() const { return overlay()->btnTouchFunc()->getContentSize(); }
    std::string said() const {
        const kqGuideWnd* o = overlay();
        return o->layerDlg(o->leftShow())->isVisible() ? o->lbDlgContent(o->leftShow())->getString() : "";
    }
    // Leads a guide from its start on the city to its embattle window.
    void toEmbattle(kqGuideBase& guide) {
        ASSERT_TRUE(guide.isCanExec());
        guide.start();
        tapTarget(guide);  // the chapter list
        tapTarget(guide);  // the force map
        if (auto* story = scene->getWnd<kqPlaceholderWnd>(kqWnd::GuidePlot); story && story->isShow()) {
            h.tapNode(story->closeButton());
            h.stepFrames(1);
        }
        tapTarget(guide);  // the stage dialog
        tapTarget(guide);  // the embattle window
        ASSERT_TRUE(shown(kqWnd::Embattle));
    }
    size_t readyRequests() const {
        size_t n = 0;
        for (size_t i = 0; i < transport->sent.size(); ++i) n += transport->msgIdOf(i) == MSG_ID::LevelBattleReady_Req;
        return n;
    }
    static constexpr int kHeroes[] = {1001, 1002, 1003, 1004, 1005};
};

TEST_F(GuideWarPathTest, AStageGuideStartsOnlyOnceItsStageIsReachedAndAPassedStageEndsItAtOnceWithNothingShown) {
    struct Case {
        std::initializer_list<int> won;
        bool canStart;
        bool overAtStart;
    };
    const Case cases[] = {{{}, false, false}, {{10001}, true, false}, {{10001, 10002}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won.size());
        won(c.won);
        std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_2>();
        EXPECT_EQ(guide->isCanExec(), c.canStart);
        if (!c.canStart) continue;
        guide->start();
        EXPECT_EQ(guide->isOver(), c.overAtStart);
        EXPECT_EQ(overlay() && overlay()->isShow(), !c.overAtStart);
        guide->stop();
    }
}

TEST_F(GuideWarPathTest, StageTwoLeadsFromTheMenuThroughTheMapAndDialogToTheEditorWhoseCloseNeedsTwoHeroesThenToTheFight) {
    won({10001});
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_2>();
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    ASSERT_TRUE(overlay() && overlay()->isShow());
    EXPECT_EQ(said(), getStringTable(400138));
    EXPECT_EQ(tapArea(), (engine::Size{200, 100}));
    const kqMainWnd* city = scene->getWnd<kqMainWnd>(kqWnd::Main);
    ASSERT_TRUE(city && city->mainMenu() && city->mainMenu()->menuWarpath());
    const engine::Node& item = *city->mainMenu()->menuWarpath();
    EXPECT_TRUE(targetCovers(item.getParent()->convertToWorldSpace(item.getPosition()))) << "the menu's war-path item";

    tapTarget(*guide);
    EXPECT_TRUE(shown(kqWnd::WarPath));
    EXPECT_EQ(finger(), (engine::Vec2{185, 400}));
    EXPECT_EQ(tapArea(), (engine::Size{150, 280}));
    EXPECT_EQ(said(), "") << "a fresh overlay says nothing";

    tapTarget(*guide);
    EXPECT_FALSE(shown(kqWnd::WarPath));
    ASSERT_TRUE(shown(kqWnd::WarForce));
    EXPECT_EQ(tapArea(), (engine::Size{70, 100})) << "the arrow of stage 2";

    tapTarget(*guide);
    auto* dialog = scene->getWnd<kqLevelWnd>(kqWnd::Level);
    ASSERT_TRUE(dialog && dialog->isShow());
    EXPECT_EQ(finger(), (engine::Vec2{570, 165}));
    EXPECT_EQ(tapArea(), (engine::Size{140, 100}));

    tapTarget(*guide);
    EXPECT_FALSE(dialog->isShow());
    ASSERT_TRUE(shown(kqWnd::Embattle));
    EXPECT_EQ(tapArea(), (engine::Size{100, 100})) << "the lineup lacks heroes: the formation button";

    tapTarget(*guide);
    auto* editor = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
    ASSERT_TRUE(editor && editor->isShow());
    ASSERT_TRUE(overlay()->isShow()) << "the finger on the editor's one-key button";
    EXPECT_EQ(finger(), (engine::Vec2{100, 220}));

    // Closed with one hero in the cells: the bubble, and the editor stays.
    overlay()->hide();
    lineup().replace(5, 1001);
    lineup().save();  // as the editor stores every edit
    g_Bubble->clearLastBubbleText();
    editor->onCloseWnd();
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500006));
    EXPECT_TRUE(editor->isShow());
    EXPECT_FALSE(overlay()->isShow());
    // With two, the finger moves to the fight button under which the editor closes.
    lineup().replace(2, 1002);
    lineup().save();
    editor->onCloseWnd();
    EXPECT_FALSE(editor->isShow());
    ASSERT_TRUE(overlay()->isShow());
    EXPECT_EQ(finger(), (engine::Vec2{570, 190}));
    EXPECT_EQ(tapArea(), (engine::Size{280, 100}));
    EXPECT_EQ(said(), "");

    transport->sent.clear();
    tapTarget(*guide);
    EXPECT_EQ(readyRequests(), 1u) << "the fight button pressed for the player ";
    EXPECT_FALSE(guide->isOver()) << "the battle has not started";
    guide->performEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
    EXPECT_TRUE(guide->isOver());
    EXPECT_FALSE(overlay()->isShow());
}

TEST_F(GuideWarPathTest, TheHeroesTheEditorsCloseNeedsAreTheStagesOrEveryHeroOfAPlayerWhoOwnsFewer) {
    struct Case {
        int owned;
        int placed;
        bool closes;
    };
    for (const Case& c : {Case{3, 1, false}, Case{3, 2, true}, Case{1, 1, true}, Case{1, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.owned) + " owned, " + std::to_string(c.placed) + " placed");
        own(c.owned);
        won({10001});
        std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_2>();
        auto& stage = static_cast<kqGuideWarPathBase&>(*guide);
        place(c.placed);
        g_Bubble->clearLastBubbleText();
        EXPECT_EQ(stage.closeGuideFormation(), c.closes);
        EXPECT_EQ(g_Bubble->lastBubbleText(), c.closes ? "" : getStringTable(500006));
        if (overlay()) overlay()->hide();
    }
}

TEST_F(GuideWarPathTest, StageTwoWithEveryOwnedHeroInTheCellsGoesStraightToTheFight) {
    won({10001});
    place(3);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_2>();
    toEmbattle(*guide);
    EXPECT_EQ(finger(), (engine::Vec2{570, 190}));
    EXPECT_EQ(tapArea(), (engine::Size{280, 100}));
    tapTarget(*guide);
    EXPECT_FALSE(shown(kqWnd::Formation));
    EXPECT_EQ(readyRequests(), 1u);
}

TEST_F(GuideWarPathTest, StageTwoOfferedOverAnotherStagesDialogRefreshesItToItsOwnStage) {
    won({10001});
    kqWnd::showWarForce(*scene, ELevelMode_Normal, 1);
    kqWnd::showLevelDialog(*scene, ELevelMode_Normal, 1, 10001);
    h.stepFrames(1);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_2>();
    ASSERT_TRUE(guide->isCanExec()) << "the force map counts for stage 2";
    guide->start();
    auto* dialog = scene->getWnd<kqLevelWnd>(kqWnd::Level);
    ASSERT_TRUE(dialog && dialog->isShow());
    EXPECT_EQ(dialog->levelId(), 10002);
    EXPECT_EQ(finger(), (engine::Vec2{570, 165}));
}

TEST_F(GuideWarPathTest, AfterARefusedFightATapOffTheTargetEndsTheGuideAndNothingIsStored) {
    won({10001});
    place(3);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_2>();
    toEmbattle(*guide);
    // Before the fight a tap aside only closes the spotlight in.
    tapAside(*guide);
    EXPECT_FALSE(guide->isOver());
    // The lineup emptied under the overlay: the fight is refused.
    lineup().reset();
    transport->sent.clear();
    tapTarget(*guide);
    EXPECT_EQ(readyRequests(), 0u);
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500128));
    // A further tap on the target presses it again and keeps the guide.
    tapTarget(*guide);
    EXPECT_FALSE(guide->isOver());
    tapAside(*guide);
    EXPECT_TRUE(guide->isOver());
    EXPECT_FALSE(kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + "war2"));
}

TEST_F(GuideWarPathTest, ATapAsideWhileTheBattleReadyAnswerIsAwaitedKeepsTheGuide) {
    won({10001});
    place(3);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_2>();
    toEmbattle(*guide);
    tapTarget(*guide);
    ASSERT_EQ(readyRequests(), 1u);
    ASSERT_TRUE(net().isAwaited(net().lastSentRequest()));
    tapAside(*guide);
    EXPECT_FALSE(guide->isOver());
}

TEST_F(GuideWarPathTest, StageOnePlaysThePlotFillsTheLineupWithOneKeyAndRunsUntilTheBattleEnds) {
    (*g_GameData)["BaseInfo"]["Level"] = 1;
    won({});
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_1>();
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    EXPECT_EQ(said(), getStringTable(400134));
    tapTarget(*guide);
    tapTarget(*guide);
    ASSERT_TRUE(shown(kqWnd::WarForce));
    auto* story = scene->getWnd<kqGuidePlotWnd>(kqWnd::GuidePlot);
    ASSERT_TRUE(story && story->isShow()) << "the chapter's plot";
    EXPECT_EQ(story->talkData()["id"], 2);
    EXPECT_FALSE(overlay()->isShow()) << "no overlay over the plot";
    // Its steps, and the tap after the last.
    for (size_t step = 1; step <= story->talkData()["talk"].size(); ++step) {
        EXPECT_FALSE(overlay()->isShow());
        h.tapNode(story->btnTouch());
        h.stepFrames(1);
    }
    EXPECT_FALSE(story->isShow());
    ASSERT_TRUE(overlay()->isShow());
    EXPECT_EQ(tapArea(), (engine::Size{70, 100})) << "stage 1's arrow";
    EXPECT_EQ(said(), "");
    tapTarget(*guide);
    tapTarget(*guide);
    ASSERT_TRUE(shown(kqWnd::Embattle));
    EXPECT_EQ(tapArea(), (engine::Size{100, 100})) << "the one-key button";
    // The tap fills the lineup at once and moves the finger to the fight.
    h.tapNode(overlay()->btnTouchFunc());
    h.stepFrames(1);
    EXPECT_EQ(lineup().getWorkingHeroCount(), 3);
    EXPECT_EQ(finger(), (engine::Vec2{570, 190}));
    tapTarget(*guide);
    EXPECT_EQ(readyRequests(), 1u);
    guide->performEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
    EXPECT_FALSE(guide->isOver()) << "busy through the battle";
    EXPECT_FALSE(overlay()->isShow());
    guide->performEventNotify(kqGameEvent::Event_LevelBattleEnd);
    EXPECT_TRUE(guide->isOver());
}

TEST_F(GuideWarPathTest, ALostFirstStageEndsItsGuideAndTheSecondWaitsForItsStage) {
    (*g_GameData)["BaseInfo"]["Level"] = 1;
    won({});
    // A role that has made its name: the opening and the first city lessons are behind it.
    g_Self->setName("Lưu Bị");
    g_Guide->init();
    g_Guide->setGuideStepPassed(GUIDE_STEP_MAINCITY1);
    g_Guide->setGuideStepPassed(GUIDE_STEP_BUILDING_BAR);
    g_Guide->performGuideById(GUIDE_STEP_WARPATH_1, 0);
    // The tick's time is the program's, kept from the tests before: a first tick on a manager
    // with nothing to start sets it to now, so every tick below ticks.
    kqGuide().update(0);
    auto tick = [this] {
        h.stepFrames(7);
        g_Guide->update(1.0 / 30);
    };
    tick();
    ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_WARPATH_1);
    g_Guide->guideEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
    tick();
    EXPECT_EQ(g_Guide->curGuideId(), GUIDE_STEP_WARPATH_1) << "no other guide while the battle runs";
    g_Guide->guideEventNotify(kqGameEvent::Event_LevelBattleEnd);
    tick();
    EXPECT_EQ(g_Guide->curGuideId(), 0);
    ASSERT_TRUE(g_Guide->stepsPerform().contains(GUIDE_STEP_WARPATH_2));
    EXPECT_EQ(g_Guide->stepsPerform().at(GUIDE_STEP_WARPATH_2), 0);
    tick();
    EXPECT_EQ(g_Guide->curGuideId(), 0) << "stage 10002 is not reached";
}

// A later stage's guide that still runs when its battle ends: it points at the result window.
class BattleEndGuide : public kqGuideWarPathBase {
public:
    static Values stageValues() {
        Values v = kqGuideWarPath_1::stageValues();
        v.battleEndPoint = engine::Vec2{700, 150};
        return v;
    }
    BattleEndGuide() : kqGuideWarPathBase(stageValues()) {}
};

// A battle system standing in that counts its ends.
class EndCountingCombat : public kqCombatSystem {
public:
    void finish() override { ++finishes; }
    int finishes = 0;
};

TEST_F(GuideWarPathTest, AGuideStillRunningAtTheBattlesEndPointsAtTheResultWindowWhoseTapEndsTheBattleOnce) {
    EndCountingCombat combat;
    kqCombatSystem* before = g_CombatSystem;
    g_CombatSystem = &combat;
    won({});
    std::unique_ptr<kqGuideBase> guide = make<BattleEndGuide>();
    auto& stage = static_cast<kqGuideWarPathBase&>(*guide);
    guide->start();
    // No result window yet: the tap's close does nothing.
    stage.closeGuideBattleFightEnd();
    EXPECT_EQ(combat.finishes, 0);
    kqBaseWnd* win = scene->getOrMakeWnd(kqWnd::BalanceWin);
    ASSERT_TRUE(win);
    win->show(scene.get());
    guide->performEventNotify(kqGameEvent::Event_LevelBattleEnd);
    ASSERT_TRUE(overlay()->isShow());
    EXPECT_EQ(finger(), (engine::Vec2{700, 150}));
    EXPECT_EQ(tapArea(), (engine::Size{150, 100}));
    EXPECT_FALSE(overlay()->layerFinger()->isVisible()) << "the finger waits for the window";
    h.stepFrames(40);
    EXPECT_FALSE(overlay()->layerFinger()->isVisible());
    h.stepFrames(8);
    ASSERT_TRUE(overlay()->layerFinger()->isVisible()) << "1.5 s later";
    h.tapNode(overlay()->btnTouchFunc());
    h.stepFrames(1);
    EXPECT_FALSE(win->isShow());
    EXPECT_EQ(combat.finishes, 1);
    EXPECT_FALSE(overlay()->layerFinger()->isVisible());
    EXPECT_TRUE(guide->isOver()) << "as its values say: over at the battle's end";
    stage.closeGuideBattleFightEnd();
    EXPECT_EQ(combat.finishes, 1) << "the battle ends once";
    g_CombatSystem = before;
}

}  // namespace
