// The campaign stage guides over the shipped windows and tables: the finger led from the city's
// menu through the chapter list, the force map, the stage dialog, the embattle window and the
// formation editor to the fight; where they start and when they end; the editor's close
// refused below the heroes a stage needs; a refused fight; what each later stage says and does
// its own way; the hero insertion of stages 5 and 7, whose heroes are dragged from their cards
// into the battle cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/guide/kqGuideGodEquip.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuidePlotWnd.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_1.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_2.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_3.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_4.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_5.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_6.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_7.hpp"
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
    static constexpr int kHeroes[] = {1001, 1002, 1003, 1004, 1005, 1006};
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
    // From the city into the battle: the fight pressed once, the battle-ready answer heard; the
    // guide ends there with the overlay hidden.
    void fightToReadyAnswer(kqGuideBase& guide) {
        toEmbattle(guide);
        tapTarget(guide);
        EXPECT_EQ(readyRequests(), 1u);
        guide.performEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
        EXPECT_TRUE(guide.isOver());
        EXPECT_FALSE(overlay()->isShow());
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

TEST_F(LaterStageTest, StageSixEndsAtTheBattleReadyAnswerWithTheOverlayAndTheBattlesPauseButtonHidden) {
    wonBefore(6);
    place(4);
    std::unique_ptr<kqGuideBase> guide = makeStage(6);
    toEmbattle(*guide);
    tapTarget(*guide);
    EXPECT_EQ(readyRequests(), 1u);
    // The battle screen as the battle-ready answer has made it.
    auto* combat = static_cast<kqCombatWnd*>(scene->getOrMakeWnd(kqWnd::Combat));
    ASSERT_TRUE(combat && combat->layerPause());
    combat->layerPause()->setVisible(true);
    guide->performEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
    EXPECT_FALSE(combat->layerPause()->isVisible());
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

// --- the hero insertion of stages 5 and 7 ---------------------------------------------------

class GuideInsertionTest : public GuideWarPathTest {
protected:
    GuideInsertionTest() {
        own(5);
        won({10001, 10002, 10003, 10004});
    }
    kqFormationWnd* editor() const { return scene->getWnd<kqFormationWnd>(kqWnd::Formation); }
    // The editor opened by the guide's formation step over the embattle window of its stage.
    kqGuideWarPathInsertion& toEditor(std::unique_ptr<kqGuideBase>& guide) {
        auto& stage = static_cast<kqGuideWarPathInsertion&>(*guide);
        kqWnd::showEmbattleLevel(*scene, ELevelMode_Normal, 1, stage.values().levelId);
        h.stepFrames(1);
        guide->start();
        stage.showGuideFormation();
        h.stepFrames(1);
        return stage;
    }
    engine::Vec2 slotPoint(int index) const { return engine::testing::Harness::centerOf(editor()->getFormationSlots().at(index)); }
    // A press on the offered card, a move past the drag threshold and on to `to`, the release.
    void drag(engine::Vec2 to, engine::Vec2 from = {}) {
        if (from == engine::Vec2{}) from = cardWorld();
        h.touchDown(from);
        h.touchMove({from.x + 10, from.y + 10});
        h.touchMove(to);
        h.touchUp(to);
        h.stepFrames(1);
    }
    // The offered card's area, in the world.
    engine::Vec2 cardWorld() const { return engine::testing::Harness::centerOf(overlay()->btnTouchFunc()); }
    // Where the second finger's drag ends while it shows one.
    std::optional<engine::Vec2> animationEnd() const {
        if (!overlay()->animFinger()->isVisible()) return std::nullopt;
        return overlay()->fingerAnimationEnd();
    }
};

TEST_F(GuideInsertionTest, CellsOneAndNineFilledTheThirdHeroIsOfferedTowardsCellFiveAndADropOnAPartnerSlotOffersItAgain) {
    place(0);
    lineup().replace(1, 1001);
    lineup().replace(9, 1002);
    lineup().save();
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_5>();
    kqGuideWarPathInsertion& stage = toEditor(guide);
    ASSERT_TRUE(editor() && editor()->isShow());
    ASSERT_TRUE(overlay()->isShow());
    EXPECT_EQ(said(), getStringTable(600044));
    const std::vector<int>& heroes = stage.herolist();
    ASSERT_EQ(heroes.size(), 5u);
    // The first hero of the list outside the battle cells, and its card.
    int expected = 1;
    while (heroes[expected - 1] == 1001 || heroes[expected - 1] == 1002) ++expected;
    EXPECT_EQ(stage.heroIndex(), expected);
    EXPECT_EQ(stage.heroPosIndex(), 5);
    EXPECT_EQ(finger(), kqGuideWarPathInsertion::cardPoint(expected));
    EXPECT_EQ(tapArea(), (engine::Size{110, 110}));
    EXPECT_FALSE(overlay()->btnTouchFunc()->isVisible()) << "the drag, not a tap, moves the lesson on";
    EXPECT_EQ(animationEnd(), (engine::Vec2{650, 410}));

    // Carried: the figure of the hero under the touch, the finger on cell 5, the talk gone.
    const int offered = heroes[expected - 1];
    h.touchDown(cardWorld());
    EXPECT_EQ(said(), "");
    h.touchMove({cardWorld().x + 2, cardWorld().y + 2});
    EXPECT_FALSE(overlay()->isAnimationDraging()) << "within 5 points it is no drag yet";
    auto lit = [this] {
        std::vector<int> on;
        for (const auto& [index, node] : editor()->getFormationSlots())
            if (static_cast<kqFormationSlot*>(node)->spriteFormatinTip()->isVisible()) on.push_back(index);
        return on;
    };
    h.touchMove(slotPoint(7));
    EXPECT_TRUE(overlay()->isAnimationDraging());
    EXPECT_TRUE(overlay()->editingAnimation()->isVisible());
    EXPECT_EQ(overlay()->editingAnimation()->heroTemplateId, offered);
    EXPECT_EQ(overlay()->editingAnimation()->getPosition(), overlay()->layer()->convertToNodeSpace(slotPoint(7)));
    EXPECT_EQ(finger(), (engine::Vec2{650, 390}));
    EXPECT_EQ(tapArea(), (engine::Size{100, 100}));
    EXPECT_EQ(lit(), (std::vector<int>{7})) << "only the slot under the touch";
    const engine::Vec2 partner = slotPoint(11);
    h.touchMove(partner);
    EXPECT_EQ(lit(), (std::vector<int>{})) << "a partner slot not open takes no hero";
    h.touchUp(partner);
    h.stepFrames(1);
    // A partner slot is no battle cell (here not even open): the same hero is offered again.
    EXPECT_FALSE(lineup().isInFormation(offered));
    EXPECT_EQ(stage.heroIndex(), expected);
    EXPECT_EQ(finger(), kqGuideWarPathInsertion::cardPoint(expected));
    EXPECT_FALSE(overlay()->editingAnimation()->isVisible());

    // Outside every slot: nothing placed, the same offer.
    drag({200, 600});
    EXPECT_EQ(stage.heroIndex(), expected);
    EXPECT_EQ(lineup().getWorkingHeroCount(), 2);

    // On the finger's target, wherever the editor draws cell 5: cell 5 lights, takes the hero and
    // is stored, and the next hero is offered towards cell 6.
    const engine::Vec2 target = overlay()->layer()->convertToWorldSpace({650, 340});
    h.touchDown(cardWorld());
    h.touchMove(target);
    EXPECT_EQ(lit(), (std::vector<int>{5}));
    h.touchUp(target);
    h.stepFrames(1);
    EXPECT_EQ(lineup().slots[4], offered);
    EXPECT_EQ(kqBaseFormation::parseSlots(kqGameCore::Instance().getConfigValue(lineup().storeKey()).value_or(""))->at(4), offered);
    EXPECT_EQ(stage.heroPosIndex(), 6);
    EXPECT_NE(heroes[stage.heroIndex() - 1], offered);
}

// Where a lesson's finger stands, the control it names lies under the fingertip and under the
// centre of the tap target below it: each battle cell of the two drag lessons (the finger a
// little left of its cell point) under the finger on that cell and under no other slot, and the
// one-key button under the one-key finger.
TEST_F(GuideInsertionTest, EveryFingerOfTheEditorsLessonsStandsOnTheControlItNames) {
    place(0);
    std::unique_ptr<kqGuideBase> five = make<kqGuideWarPath_5>();
    toEditor(five);
    ASSERT_TRUE(editor() && editor()->isShow());
    // The fingertip and the tap target's centre, in the world, of the finger put at a point.
    auto pointed = [this](engine::Vec2 design, float size) {
        overlay()->setFingerPosition(design, size, size);
        return std::array<engine::Vec2, 2>{overlay()->layer()->convertToWorldSpace(design),
                                           engine::testing::Harness::centerOf(overlay()->btnTouchFunc())};
    };
    const kqGuideWarPath_5 stage5;
    const kqGuideWarPath_7 stage7;
    for (const kqGuideWarPathInsertion* stage : {static_cast<const kqGuideWarPathInsertion*>(&stage5),
                                                 static_cast<const kqGuideWarPathInsertion*>(&stage7)}) {
        for (int cell = 1; cell <= 9; ++cell) {
            SCOPED_TRACE("stage " + std::to_string(stage->values().levelId) + " cell " + std::to_string(cell));
            const engine::Vec2 at = stage->cellPoint(cell);
            for (engine::Vec2 p : pointed({at.x - kqGuideWarPathInsertion::kCellFingerX, at.y}, kqGuideWarPathInsertion::kCellTap)) {
                std::vector<int> under;
                for (const auto& [index, node] : editor()->getFormationSlots())
                    if (kqUtil::PointInCtrl(node, p.x, p.y)) under.push_back(index);
                EXPECT_EQ(under, (std::vector<int>{cell})) << p.x << ", " << p.y;
            }
        }
    }
    const engine::ControlButton* oneKey = editor()->btnAutoFormation();
    ASSERT_TRUE(oneKey && oneKey->isVisible());
    for (engine::Vec2 p : pointed(kqGuideHelper::getWarPathFormationOneKeyPos(oneKey), 100))
        EXPECT_TRUE(kqUtil::PointInCtrl(oneKey, p.x, p.y)) << p.x << ", " << p.y;
}

TEST_F(GuideInsertionTest, TheFingerLeadsToTheFirstEmptyCellOfFiveToNineElseToCellOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells;  // cell, hero template
        int cell;
        engine::Vec2 end;
    };
    const Case cases[] = {
        {"empty", {}, 5, {650, 410}},
        {"5 and 6 taken", {{5, 1001}, {6, 1002}}, 7, {575, 500}},
        // Heroes the player does not own fill 5 to 9: fewer than 5 of his stand in the cells.
        {"5 to 9 held by heroes not owned", {{5, 2015}, {6, 1015}, {7, 2001}, {8, 2007}, {9, 1021}}, 1, {875, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(0);
        std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_5>();
        kqGuideWarPathInsertion& stage = toEditor(guide);
        // Set on the lineup the editor shows (loading it drops the heroes not owned).
        for (auto [cell, hero] : c.cells) lineup().slots[static_cast<size_t>(cell - 1)] = hero;
        stage.startingFormation();
        EXPECT_EQ(stage.heroPosIndex(), c.cell);
        EXPECT_EQ(animationEnd(), c.end);
        guide->stop();
        if (editor()) editor()->hide();
        scene->getWnd(kqWnd::Embattle)->hide();
        h.stepFrames(1);
    }
}

TEST_F(GuideInsertionTest, AHeroDroppedOnATakenCellDisplacesItsHeroWhoIsOfferedNextWhenFirstInTheList) {
    place(0);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_5>();
    kqGuideWarPathInsertion& stage = toEditor(guide);
    const std::vector<int> heroes = stage.herolist();
    drag(slotPoint(5));
    ASSERT_EQ(lineup().slots[4], heroes[0]);
    ASSERT_EQ(stage.heroIndex(), 2);
    drag(slotPoint(5));
    EXPECT_EQ(lineup().slots[4], heroes[1]);
    EXPECT_FALSE(lineup().isInFormation(heroes[0]));
    EXPECT_EQ(stage.heroIndex(), 1) << "the displaced hero, first in the list, comes back";
    EXPECT_EQ(stage.heroPosIndex(), 6);
}

TEST_F(GuideInsertionTest, AHeroDroppedOnAnOpenPartnerSlotStandsThereAndIsOfferedAgain) {
    // The partner science of position 2 learnt: slot 11 is open.
    const kqTechRecord* partner = kqTables::get<kqTechTable>().getParterTechRecord(2);
    ASSERT_TRUE(partner && partner->templateId);
    (*g_GameData)["ScienceInfo"]["ScienceInfoList"] = Json::array({{{"ScienceId", *partner->templateId}, {"Level", 1}}});
    place(0);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_5>();
    kqGuideWarPathInsertion& stage = toEditor(guide);
    const int offered = stage.herolist()[0];
    drag(slotPoint(11));
    EXPECT_EQ(lineup().slots[10], offered) << "it stands on the partner slot";
    EXPECT_FALSE(lineup().isInFormation(offered));
    EXPECT_EQ(stage.heroIndex(), 1) << "no battle cell holds it: offered again";
    EXPECT_EQ(stage.heroPosIndex(), 5);
}

TEST_F(GuideInsertionTest, APressBesideTheCardOrAReleaseWithoutADragPlacesNothing) {
    place(0);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_5>();
    kqGuideWarPathInsertion& stage = toEditor(guide);
    // A first hero dropped on cell 5 leaves the last move point there.
    drag(slotPoint(5));
    ASSERT_EQ(lineup().getWorkingHeroCount(), 1);
    // Pressed beside the card and dragged onto a cell: no drag.
    drag(slotPoint(6), {1000, 300});
    EXPECT_EQ(lineup().getWorkingHeroCount(), 1);
    EXPECT_EQ(said(), "") << "the talk went with the first press on the card";
    // Pressed on the card and let go at once: nothing goes to the old drop point.
    const engine::Vec2 card = cardWorld();
    h.touchDown(card);
    h.touchUp(card);
    h.stepFrames(1);
    EXPECT_EQ(lineup().getWorkingHeroCount(), 1);
    EXPECT_EQ(stage.heroIndex(), 2);
    EXPECT_EQ(finger(), kqGuideWarPathInsertion::cardPoint(2));
}

TEST_F(GuideInsertionTest, FiveHeroesInTheCellsOrEveryOwnedHeroPlacedEndTheInsertionAndTheEditorClosesOntoTheFight) {
    struct Case {
        int owned;
        int placed;
        int drags;
    };
    // Six owned: the sixth stays outside; two owned and placed: over at once.
    for (const Case& c : {Case{6, 0, 5}, Case{2, 2, 0}}) {
        SCOPED_TRACE(c.owned);
        own(c.owned);
        won({10001, 10002, 10003, 10004});
        place(c.placed);
        std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_5>();
        kqGuideWarPathInsertion& stage = toEditor(guide);
        EXPECT_EQ(stage.herolist().size(), static_cast<size_t>(c.owned));
        for (int i = 0; i < c.drags; ++i) {
            ASSERT_FALSE(stage.isInsertionOver());
            drag(slotPoint(stage.heroPosIndex()));
        }
        EXPECT_EQ(lineup().getWorkingHeroCount(), std::min(c.owned, 5));
        EXPECT_TRUE(stage.isInsertionOver());
        EXPECT_FALSE(overlay()->isShow());
        editor()->onCloseWnd();
        EXPECT_FALSE(editor()->isShow());
        ASSERT_TRUE(overlay()->isShow());
        EXPECT_EQ(finger(), (engine::Vec2{570, 190}));
        guide->stop();
        scene->getWnd(kqWnd::Embattle)->hide();
        h.stepFrames(1);
    }
}

TEST_F(GuideInsertionTest, StageFiveIsMadeByTheManagerAndLeadsFromTheMenuThroughTheDragsToTheBattle) {
    place(0);
    g_Guide->init();
    kqGuideBase* guide = g_Guide->getGuideStep(GUIDE_STEP_WARPATH_5);
    ASSERT_TRUE(dynamic_cast<kqGuideWarPath_5*>(guide));
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    EXPECT_EQ(said(), getStringTable(400145));
    tapTarget(*guide);  // the chapter list
    tapTarget(*guide);  // the force map
    EXPECT_EQ(tapArea(), (engine::Size{70, 100})) << "stage 5's arrow";
    tapTarget(*guide);  // the stage dialog
    ASSERT_EQ(scene->getWnd<kqLevelWnd>(kqWnd::Level)->levelId(), 10005);
    tapTarget(*guide);  // the embattle window, the formation button
    tapTarget(*guide);
    ASSERT_TRUE(editor() && editor()->isShow());
    auto& stage = static_cast<kqGuideWarPathInsertion&>(*guide);
    // Closed too early the editor would refuse; the overlay keeps the player on the cards.
    drag(slotPoint(stage.heroPosIndex()));
    g_Bubble->clearLastBubbleText();
    EXPECT_FALSE(stage.closeGuideFormation());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500006));
    while (!stage.isInsertionOver()) drag(slotPoint(stage.heroPosIndex()));
    EXPECT_EQ(lineup().getWorkingHeroCount(), 5);
    editor()->onCloseWnd();
    ASSERT_TRUE(overlay()->isShow());
    transport->sent.clear();
    tapTarget(*guide);
    EXPECT_EQ(readyRequests(), 1u);
    guide->performEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
    EXPECT_TRUE(guide->isOver());
    EXPECT_FALSE(overlay()->isShow());
}

TEST_F(GuideInsertionTest, StageFiveOfferedOnTheForceMapBeginsAtItsArrowOrAtTheOpenDialogOfItsStage) {
    kqWnd::showWarForce(*scene, ELevelMode_Normal, 1);
    h.stepFrames(1);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_5>();
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    EXPECT_EQ(tapArea(), (engine::Size{70, 100}));
    EXPECT_EQ(said(), getStringTable(400143));
    guide->stop();

    kqWnd::showLevelDialog(*scene, ELevelMode_Normal, 1, 10005);
    h.stepFrames(1);
    guide = make<kqGuideWarPath_5>();
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    EXPECT_EQ(finger(), (engine::Vec2{570, 165}));
    EXPECT_EQ(scene->getWnd<kqLevelWnd>(kqWnd::Level)->levelId(), 10005);
}

TEST_F(GuideInsertionTest, StageSevenAlwaysOpensTheEditorNeedsThreeHeroesAndEndsAtTheResultWindowsTap) {
    won({10001, 10002, 10003, 10004, 10005, 10006});
    place(5);
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_7>();
    auto& stage = static_cast<kqGuideWarPathInsertion&>(*guide);
    EXPECT_EQ(stage.cellPoint(5), (engine::Vec2{660, 420}));
    toEmbattle(*guide);
    EXPECT_EQ(tapArea(), (engine::Size{100, 100})) << "the formation button, with the lineup full";
    tapTarget(*guide);
    ASSERT_TRUE(editor() && editor()->isShow());
    EXPECT_TRUE(stage.isInsertionOver());
    for (int cell : {2, 3, 4}) lineup().remove(cell);
    lineup().save();
    g_Bubble->clearLastBubbleText();
    editor()->onCloseWnd();
    EXPECT_TRUE(editor()->isShow());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500008));
    lineup().replace(2, 1001);
    lineup().save();
    editor()->onCloseWnd();
    EXPECT_FALSE(editor()->isShow());
    EXPECT_EQ(finger(), (engine::Vec2{570, 190})) << "the fight, whose answer starts the battle";
    guide->performEventNotify(kqGameEvent::Event_LevelBattleReady_Ack);
    EXPECT_FALSE(guide->isOver());
    EXPECT_FALSE(overlay()->isShow());
    scene->getWnd(kqWnd::Embattle)->hide();  // as the battle's start hides it
    kqBaseWnd* win = scene->getOrMakeWnd(kqWnd::BalanceWin);
    ASSERT_TRUE(win);
    win->show(scene.get());
    guide->performEventNotify(kqGameEvent::Event_LevelBattleEnd);
    EXPECT_FALSE(guide->isOver()) << "the finger waits on the result window";
    EXPECT_EQ(finger(), (engine::Vec2{1050, 105}));
    h.stepFrames(50);
    h.tapNode(overlay()->btnTouchFunc());
    h.stepFrames(1);
    EXPECT_FALSE(win->isShow());
    EXPECT_TRUE(guide->isOver());
    EXPECT_FALSE(kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + "war7"));
}

TEST_F(GuideInsertionTest, StageSevenWithTheCurrentForceBeyondOneEndsAtTheMapStoringNothing) {
    won({10001, 10002, 10003, 10004, 10005, 10006});
    std::unique_ptr<kqGuideBase> guide = make<kqGuideWarPath_7>();
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    tapTarget(*guide);
    // The campaign moved on to force 2 meanwhile.
    for (int stage = 7; stage <= 15; ++stage) campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 1, 10000 + stage, 3);
    campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 2, 20001, 3);
    g_Self->kWarPathHandler->onAfterEnterGame();
    tapTarget(*guide);
    EXPECT_TRUE(guide->isOver());
    EXPECT_FALSE(kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + "war7"));
}

TEST_F(LaterStageTest, TheGodEquipmentBattleGuideLeadsSilentlyIntoStage8sBattleWithThreeHeroesAndEndsAtTheReadyAnswer) {
    std::unique_ptr<kqGuideBase> guide = make<kqGuideGodEquip_Fight>();
    EXPECT_EQ(guide->preStepId(), GUIDE_STEP_STOVE_GODEQUIP);
    wonBefore(8);
    // A force map over the city: no start until the city shows with nothing over it.
    showForceMap(false);
    EXPECT_FALSE(guide->isCanExec());
    backToCity(*guide);
    guide = make<kqGuideGodEquip_Fight>();
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    ASSERT_TRUE(overlay()->isShow());
    EXPECT_EQ(tapArea(), (engine::Size{200, 100}));
    EXPECT_EQ(said(), "") << "no words at the campaign item";
    // Two heroes in the cells: its own bubble, the editor stays open; three close it.
    place(2);
    g_Bubble->clearLastBubbleText();
    auto& stage = static_cast<kqGuideWarPathBase&>(*guide);
    EXPECT_FALSE(stage.closeGuideFormation());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500008));
    place(3);
    EXPECT_TRUE(stage.closeGuideFormation());
    backToCity(*guide);
    place(4);
    guide = make<kqGuideGodEquip_Fight>();
    fightToReadyAnswer(*guide);
    // Stage 8 passed: over at once, nothing shown.
    backToCity(*guide);
    wonBefore(9);
    guide = make<kqGuideGodEquip_Fight>();
    ASSERT_TRUE(guide->isCanExec());
    guide->start();
    EXPECT_TRUE(guide->isOver());
    EXPECT_FALSE(overlay()->isShow());
}

}  // namespace
