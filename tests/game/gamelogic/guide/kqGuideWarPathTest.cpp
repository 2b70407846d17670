// The campaign stage guides over the shipped windows and tables: the finger led from the city's
// menu through the chapter list, the force map, the stage dialog, the embattle window and the
// formation editor to the fight; where they start and when they end; the editor's close
// refused below the heroes a stage needs; a refused fight; what each later stage says and does
// its own way.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
#include "game/gamelogic/guide/kqGuideWarPath_3.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_4.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_6.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_9.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_10.hpp"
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

// --- the later stages ---------------------------------------------------------------------------

// Stages 1 to n - 1 of force 1 won: stage n current.
std::vector<int> stagesBefore(int stage) {
    std::vector<int> levels;
    for (int s = 1; s < stage; ++s) levels.push_back(10000 + s);
    return levels;
}

class LaterStageTest : public GuideWarPathTest {
protected:
    LaterStageTest() {
        own(4);
        for (const char* section : {"war3", "war4", "war6", "war9", "war10"}) forgetStored(section);
    }
    void wonBefore(int stage) {
        const std::vector<int> levels = stagesBefore(stage);
        (*g_GameData)["GameLevelInfo"] = Json::object();
        for (int level : levels) campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 1, level, 3);
        g_Self->kWarPathHandler->onAfterEnterGame();
        lineup().reset();
        lineup().save();
    }
    static void forgetStored(const std::string& section) {
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + section, "");
    }
    static std::optional<std::string> stored(const std::string& section) {
        std::optional<std::string> v = kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + section);
        if (v && v->empty()) return std::nullopt;
        return v;
    }
    // A guide of a later stage, by its stage number.
    std::unique_ptr<kqGuideBase> makeStage(int stage) {
        switch (stage) {
            case 3: return make<kqGuideWarPath_3>();
            case 4: return make<kqGuideWarPath_4>();
            case 6: return make<kqGuideWarPath_6>();
            case 9: return make<kqGuideWarPath_9>();
            default: return make<kqGuideWarPath_10>();
        }
    }
    // The guide stopped and every campaign window closed: the city shows again.
    void backToCity(kqGuideBase& guide) {
        guide.stop();
        for (kqWndId id : {kqWnd::Formation, kqWnd::Embattle, kqWnd::Level, kqWnd::WarForce, kqWnd::WarPath})
            if (kqBaseWnd* w = scene->getWnd(id); w && w->isShow()) w->hide();
        scene->showMain();
        h.stepFrames(1);
        ASSERT_TRUE(scene->isShowMain());
    }
    void showForceMap(bool withDialog) {
        kqWnd::showWarForce(*scene, ELevelMode_Normal, 1);
        if (withDialog) kqWnd::showLevelDialog(*scene, ELevelMode_Normal, 1, 10001);
        h.stepFrames(1);
    }
};

TEST_F(LaterStageTest, TheManagerMakesTheGuidesOfStagesThreeFourAndSixAndNoneOfNineAndTen) {
    g_Guide->init();
    EXPECT_TRUE(dynamic_cast<kqGuideWarPath_3*>(g_Guide->getGuideStep(GUIDE_STEP_WARPATH_3)));
    EXPECT_TRUE(dynamic_cast<kqGuideWarPath_4*>(g_Guide->getGuideStep(GUIDE_STEP_WARPATH_4)));
    EXPECT_TRUE(dynamic_cast<kqGuideWarPath_6*>(g_Guide->getGuideStep(GUIDE_STEP_WARPATH_6)));
    EXPECT_FALSE(g_Guide->getGuideStep(GUIDE_STEP_WARPATH_9));
    EXPECT_FALSE(g_Guide->getGuideStep(GUIDE_STEP_WARPATH_10));
}

TEST_F(LaterStageTest, EachLaterStageStartsFromTheCityWithItsOwnWordsAtTheMenuAndAtTheMap) {
    struct Case {
        int stage;
        int opening;
        std::optional<int> atMap;  // none: the map step says nothing
    };
    const Case cases[] = {{3, 400142, 600061}, {4, 400143, 400143}, {6, 400148, {}}, {9, 400155, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        wonBefore(c.stage);
        std::unique_ptr<kqGuideBase> guide = makeStage(c.stage);
        ASSERT_TRUE(guide->isCanExec());
        guide->start();
        ASSERT_TRUE(overlay() && overlay()->isShow());
        EXPECT_EQ(said(), getStringTable(c.opening));
        EXPECT_EQ(tapArea(), (engine::Size{200, 100})) << "the war-path item";
        tapTarget(*guide);
        EXPECT_EQ(finger(), (engine::Vec2{185, 400}));
        tapTarget(*guide);
        ASSERT_TRUE(shown(kqWnd::WarForce));
        EXPECT_EQ(tapArea(), (engine::Size{70, 100})) << "the stage's arrow";
        EXPECT_EQ(said(), c.atMap ? getStringTable(*c.atMap) : "");
        tapTarget(*guide);
        auto* dialog = scene->getWnd<kqLevelWnd>(kqWnd::Level);
        ASSERT_TRUE(dialog && dialog->isShow());
        EXPECT_EQ(dialog->levelId(), 10000 + c.stage);
        backToCity(*guide);
    }
}

TEST_F(LaterStageTest, OnTheForceMapStageThreeWaitsForTheCityWhileFourAndSixBeginAtTheMapOrAtTheirOwnDialog) {
    struct Case {
        int stage;
        bool withDialog;
        bool starts;
        std::string says;
    };
    const Case cases[] = {{3, false, false, ""},
                          {4, false, true, getStringTable(400143)},
                          {6, false, true, getStringTable(400148)},
                          {4, true, true, ""},
                          {6, true, true, ""},
                          {9, false, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + (c.withDialog ? " with the dialog" : ""));
        wonBefore(c.stage);
        showForceMap(c.withDialog);
        ASSERT_FALSE(scene->isShowMain());
        std::unique_ptr<kqGuideBase> guide = makeStage(c.stage);
        EXPECT_EQ(guide->isCanExec(), c.starts);
        if (c.starts) {
            guide->start();
            ASSERT_TRUE(overlay() && overlay()->isShow());
            EXPECT_EQ(said(), c.says);
            if (c.withDialog) {
                auto* dialog = scene->getWnd<kqLevelWnd>(kqWnd::Level);
                ASSERT_TRUE(dialog && dialog->isShow());
                EXPECT_EQ(dialog->levelId(), 10000 + c.stage) << "refreshed to the guide's own stage";
                EXPECT_EQ(finger(), (engine::Vec2{570, 165}));
            } else {
                EXPECT_EQ(tapArea(), (engine::Size{70, 100})) << "the stage's arrow";
            }
        }
        backToCity(*guide);
    }
}

TEST_F(LaterStageTest, StageFoursFightFingerSpeaksOnlyAfterTheFormationEditor) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "after the editor" : "straight to the fight");
        wonBefore(4);
        if (!editor) place(4);
        std::unique_ptr<kqGuideBase> guide = makeStage(4);
        toEmbattle(*guide);
        if (editor) {
            tapTarget(*guide);
            auto* formation = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
            ASSERT_TRUE(formation && formation->isShow());
            overlay()->hide();
            place(2);
            formation->onCloseWnd();
            ASSERT_FALSE(formation->isShow());
        }
        ASSERT_TRUE(overlay()->isShow());
        EXPECT_EQ(finger(), (engine::Vec2{570, 190}));
        EXPECT_EQ(said(), editor ? getStringTable(400144) : "");
        backToCity(*guide);
    }
}

TEST_F(LaterStageTest, TheEditorsCloseNeedsTwoHeroesForStageSixAndThreeWithItsOwnBubbleForStageNine) {
    struct Case {
        int stage;
        int placed;
        bool closes;
        int bubble;
    };
    const Case cases[] = {{6, 1, false, 500006}, {6, 2, true, 0}, {9, 2, false, 500008}, {9, 3, true, 0}};
    EXPECT_EQ(makeStage(9)->preStepId(), GUIDE_STEP_BUILDING_SCHOOL) << "stage 9 waits for the academy lesson";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + ", " + std::to_string(c.placed) + " placed");
        wonBefore(c.stage);
        std::unique_ptr<kqGuideBase> guide = makeStage(c.stage);
        place(c.placed);
        g_Bubble->clearLastBubbleText();
        EXPECT_EQ(static_cast<kqGuideWarPathBase&>(*guide).closeGuideFormation(), c.closes);
        EXPECT_EQ(g_Bubble->lastBubbleText(), c.closes ? "" : getStringTable(c.bubble));
        if (overlay()) overlay()->hide();
    }
}

// The first chapter won under a guide between its start and its map step: at the map, the
// player stands past the chapter; stages 6 and 9 store their lesson as done, 3 and 4 store
// nothing, and every one ends.
TEST_F(LaterStageTest, AtTheMapAPlayerPastTheFirstChapterEndsTheGuideAndStagesSixAndNineStoreIt) {
    struct Case {
        int stage;
        bool stores;
    };
    const Case cases[] = {{3, false}, {4, false}, {6, true}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const std::string section = "war" + std::to_string(c.stage);
        wonBefore(c.stage);
        std::unique_ptr<kqGuideBase> guide = makeStage(c.stage);
        ASSERT_TRUE(guide->isCanExec());
        guide->start();
        tapTarget(*guide);
        (*g_GameData)["GameLevelInfo"] = Json::object();
        for (int s = 1; s <= 15; ++s) campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 1, 10000 + s, 3);
        campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 2, 20001, 3);
        g_Self->kWarPathHandler->onAfterEnterGame();
        ASSERT_EQ(g_Self->kWarPathHandler->mode(ELevelMode_Normal)->curForceId(), 2);
        tapTarget(*guide);
        EXPECT_TRUE(guide->isOver());
        EXPECT_FALSE(shown(kqWnd::WarForce)) << "no map opened";
        EXPECT_EQ(stored(section), c.stores ? std::optional<std::string>("1") : std::nullopt);
        backToCity(*guide);
    }
}

// Offered with its stage passed, a guide ends at once with nothing shown, and the manager queues
// the next one with flag 0: stage 4 after 3, the new hero's reveal after 4, the task lesson
// after 6.
class PassedStageTest : public LaterStageTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PassedStageTest, APassedStageEndsItsGuideAtOnceWithNothingShownAndTheNextIsQueuedWithFlagZero) {
    const auto [guideId, nextId] = GetParam();
    (*g_GameData)["BaseInfo"]["Level"] = 7;
    wonBefore(7);
    g_Self->setName("Lưu Bị");
    g_Guide->init();
    g_Guide->performGuideById(guideId, 0);
    kqGuide().update(0);
    auto tick = [this] {
        h.stepFrames(7);
        g_Guide->update(1.0 / 30);
    };
    tick();
    EXPECT_FALSE(overlay() && overlay()->isShow());
    tick();
    EXPECT_NE(g_Guide->curGuideId(), guideId);
    ASSERT_TRUE(g_Guide->stepsPerform().contains(nextId));
    EXPECT_EQ(g_Guide->stepsPerform().at(nextId), 0);
    EXPECT_FALSE(stored("war6"));
}

INSTANTIATE_TEST_SUITE_P(Stages, PassedStageTest,
                         ::testing::Values(std::pair{GUIDE_STEP_WARPATH_3, GUIDE_STEP_WARPATH_4},
                                           std::pair{GUIDE_STEP_WARPATH_4, GUIDE_STEP_NEWHERO_YISHI},
                                           std::pair{GUIDE_STEP_WARPATH_6, GUIDE_STEP_TASKOPEN}));

TEST_F(LaterStageTest, StageSixEndsAtTheBattleReadyAnswerWithTheOverlayHidden) {
    wonBefore(6);
    place(4);
    std::unique_ptr<kqGuideBase> guide = makeStage(6);
    toEmbattle(*guide);
    tapTarget(*guide);
    EXPECT_EQ(readyRequests(), 1u);
    guide->performEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
    EXPECT_TRUE(guide->isOver());
    EXPECT_FALSE(overlay()->isShow());
}

TEST_F(LaterStageTest, StageTenNeedsNoStageLeadsOnlyToTheChaptersMapStoresItselfThereAndNeverRunsAgain) {
    wonBefore(1);
    std::unique_ptr<kqGuideBase> guide = makeStage(10);
    EXPECT_EQ(guide->preStepId(), GUIDE_STEP_HERO_NEWAWARD);
    ASSERT_TRUE(guide->isCanExec()) << "no campaign position asked for";
    guide->start();
    EXPECT_EQ(said(), getStringTable(400154));
    tapTarget(*guide);
    EXPECT_TRUE(shown(kqWnd::WarPath));
    guide->performEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
    EXPECT_FALSE(guide->isOver()) << "it hears no event";
    tapTarget(*guide);
    EXPECT_FALSE(shown(kqWnd::WarPath));
    EXPECT_TRUE(shown(kqWnd::WarForce));
    EXPECT_FALSE(overlay()->isShow());
    EXPECT_FALSE(shown(kqWnd::Level)) << "no stage dialog";
    EXPECT_TRUE(guide->isOver());
    EXPECT_EQ(stored("war10"), "1");
    backToCity(*guide);
    // Stored: a new guide is over in its start, with nothing shown; off the city, it waits.
    std::unique_ptr<kqGuideBase> again = makeStage(10);
    ASSERT_TRUE(again->isCanExec());
    again->start();
    EXPECT_TRUE(again->isOver());
    EXPECT_FALSE(overlay()->isShow());
    showForceMap(false);
    EXPECT_FALSE(makeStage(10)->isCanExec());
}

}  // namespace
