// The formation-technology guides over the shipped windows and texts: the registered one as the
// manager offers it (it stores its key at every start, shows nothing and is stopped a tick
// later), and the one nothing makes, whose start ends it and whose lesson's entries are driven
// directly.
#include <gtest/gtest.h>

#include <set>

#include "engine/Sprite.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/battle/kqHeroListPanel.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideFormationTec.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

using lessontest::Json;

// The registered guide is reached through the manager, by enterCity and then tickManager, while
// the level lesson is made directly and its operations are called one at a time. Both ways share
// the hero list in g_GameData, the campaign lineup held by g_Self and the stored "formationtec"
// value. A test that runs several rounds therefore has to put these back itself before the next
// round.
class FormationTecTest : public lessontest::LessonTest {
protected:
    FormationTecTest() {
        // Level 12 suits the registered guide, and the empty hero list does not: ownHeroes(5) is
        // what completes its start conditions.
        setLevel(12);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        // The tick's time is the program's: one update sets it, so every tick below ticks.
        g_Guide->update(0);
    }
    // Replaces the whole list, so a test may call it again to change the number owned. It takes
    // the first count ids, so ownHeroes(4) leaves out 1015, and count must stay within the five
    // ids listed.
    void ownHeroes(int count) {
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        const int ids[] = {1021, 1001, 1002, 1003, 1015};
        for (int i = 0; i < count; ++i) setHero(ids[i], 10);
    }
    // The manager made as on entering the city, switched on; the other out-of-sequence guides,
    // which the same city may offer, had already.
    void enterCity() {
        g_Self->setName("Lưu Bị");
        g_Guide->init();
        g_Guide->setPowerOn();
        // The loop walks a copy of the set, so it does not depend on what passing a step does to
        // the manager's own set meanwhile.
        for (int id : std::set<int>(g_Guide->stepsNoSeq()))
            if (id != GUIDE_STEP_FORMATIONTEC) g_Guide->setGuideStepPassed(id);
    }
    // One call is one poll of the manager: the frames let time pass, then the single update acts
    // on it. Tests count in these calls, with a start at one and the stop at the next.
    void tickManager() {
        h.stepFrames(7);
        g_Guide->update(1.0 / 30);
    }
    kqBaseFormation& lineup() { return *g_Self->kWarPathHandler->curEditFormation(); }
    // Cells are numbered from 1 here. The result is null while the lineup editor is not running;
    // tipShows turns that into false, but dragTo needs a real node, so the editor has to be open
    // before a drag.
    engine::Node* slotNode(int index) {
        auto* editor = kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation);
        return editor ? editor->getFormationSlots().at(index) : nullptr;
    }
    // False stands for several things: no editor, a node that is not a formation slot, no tip
    // sprite, or a hidden tip. It is a sound sign of a hidden tip only beside cells whose tips are
    // seen to show.
    bool tipShows(int index) {
        auto* slot = dynamic_cast<kqFormationSlot*>(slotNode(index));
        return slot && slot->spriteFormatinTip() && slot->spriteFormatinTip()->isVisible();
    }
    // The level lesson at its lineup step, through its own operation (the editor's own hero
    // cards, which hear touches under the overlay too, put out of the way).
    kqGuideFormationTecLevel& tecAtLineup() {
        g_Self->kWarPathHandler->onAfterEnterGame();
        auto& guide = make<kqGuideFormationTecLevel>();
        // The start already marks this lesson over, but nothing has stopped it, so the lineup
        // operation can still be called on it next.
        guide.start();
        guide.showGuideHeroFormation();
        if (auto* editor = kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation))
            editor->panelHeroList()->layerContent->setVisible(false);
        return guide;
    }
    // Both centres are read before the finger goes down, so nothing the gesture moves can shift
    // its ends. The short move comes before the long one to give the drag a beginning near the
    // card, and the frame after the release lets the lesson react before the test reads it.
    void dragTo(engine::Node* target) {
        const engine::Vec2 card = engine::testing::Harness::centerOf(overlay()->btnTouchFunc());
        const engine::Vec2 to = engine::testing::Harness::centerOf(target);
        h.touchDown(card);
        h.touchMove({card.x + 10, card.y + 10});
        h.touchMove(to);
        h.touchUp(to);
        h.stepFrames(1);
    }
    kqGuideBase* managed() const { return g_Guide->getGuideStep(GUIDE_STEP_FORMATIONTEC); }
    // Being offered is only membership in the manager's set. A guide held back by its conditions
    // stays in it, and one that has run is gone from it.
    bool offered() const { return g_Guide->stepsNoSeq().contains(GUIDE_STEP_FORMATIONTEC); }
};

// The first poll starts the guide and the second stops it. Entering the city again calls init
// again, which offers the guide anew although the round before ended with it dropped from the set.
TEST_F(FormationTecTest, WithFiveHeroesAndTheCityClearItRunsForOneTickStoringOneAndShowingNothingAtEveryEntry) {
    ownHeroes(5);
    // Whatever was stored before: it reads nothing, at this entry and the next.
    store("formationtec", 7);
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        enterCity();
        tickManager();
        ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_FORMATIONTEC);
        EXPECT_EQ(stored("formationtec"), "1");
        EXPECT_FALSE(overlayShown());
        tickManager();
        EXPECT_NE(g_Guide->curGuideId(), GUIDE_STEP_FORMATIONTEC) << "stopped 0.2 s later";
        EXPECT_FALSE(offered());
        // Its stop leaves it as it stood: over, and guiding still.
        EXPECT_TRUE(managed()->isOver());
        EXPECT_TRUE(managed()->isGuiding());
        EXPECT_FALSE(overlayShown());
        // The first entry found 7 and the second finds 0. Both read 1 afterwards, so the value
        // comes from each start and not from what was stored.
        store("formationtec", 0);
    }
}

TEST_F(FormationTecTest, FewerHeroesAWindowOverTheCityOrALowLevelHoldItBackAndItIsOfferedAgain) {
    struct Case {
        const char* what;
        int level;
        int heroes;
        bool windowOpen;
    };
    // Each case breaks one condition and keeps the other two: four heroes at level 12 in a clear
    // city, five heroes at level 12 under a window, five heroes in a clear city at level 4.
    for (const Case& c : {Case{"four heroes", 12, 4, false}, Case{"a window over the city", 12, 5, true},
                          Case{"level 4", 4, 5, false}}) {
        SCOPED_TRACE(c.what);
        setLevel(c.level);
        ownHeroes(c.heroes);
        onWndStack([&](kqWndStack& stack) {
            // The windows are hidden first in every round, because the round before may have
            // opened the hero window and the level 4 case needs a clear city.
            stack.setWndListHide();
            if (c.windowOpen) kqWnd::showHero(stack);
        });
        // Emptied so that a start in this round would show: it would write "1" where the check
        // below wants an empty value.
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "formationtec", "");
        enterCity();
        tickManager();
        tickManager();
        EXPECT_NE(g_Guide->curGuideId(), GUIDE_STEP_FORMATIONTEC);
        EXPECT_TRUE(offered());
        EXPECT_FALSE(managed()->isOver());
        // value_or lets a key that is absent and a key that was emptied count alike as nothing
        // stored.
        EXPECT_EQ(stored("formationtec").value_or(""), "");
    }
    // The fifth hero comes and the city clears: the next tick starts it.
    setLevel(12);
    ownHeroes(5);
    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    // No new entry is needed: the last round left the guide in the offered set, so the next poll
    // finds its conditions met.
    tickManager();
    EXPECT_EQ(g_Guide->curGuideId(), GUIDE_STEP_FORMATIONTEC);
}

TEST_F(FormationTecTest, PastLevelTwentyItIsMarkedOverAtTheFirstPollAndStaysSoStoringNothing) {
    ownHeroes(5);
    // Past 20, at a level whose lesson of the login waits for its function (at 21 the
    // decomposition lesson would run first).
    setLevel(24);
    enterCity();
    tickManager();
    EXPECT_TRUE(managed()->isOver());
    // Not guiding tells this end from a normal run, which leaves the guide over and still guiding.
    EXPECT_FALSE(managed()->isGuiding());
    // Back at level 12 with five heroes and a clear city every start condition holds again, so
    // only the over mark can keep the guide from running.
    setLevel(12);
    tickManager();
    EXPECT_NE(g_Guide->curGuideId(), GUIDE_STEP_FORMATIONTEC);
    EXPECT_EQ(stored("formationtec").value_or(""), "");
}

TEST_F(FormationTecTest, TheLevelGuideHasNoCreatorAndItsStartEndsItWithNothingShownOrStored) {
    enterCity();
    // The manager answers null for a step it has no creator for, which is why the lesson has to be
    // made by hand below.
    EXPECT_EQ(g_Guide->getGuideStep(GUIDE_STEP_FORMATIONTECLEVEL), nullptr);
    auto& guide = make<kqGuideFormationTecLevel>();
    EXPECT_EQ(guide.aimTechId(), 2001);
    // 14 and 16 lie on either side of the one level that is accepted, so the test is for exactly
    // 15 and not for 15 and above.
    for (int at : {14, 16}) {
        setLevel(at);
        EXPECT_FALSE(guide.isCanExec()) << at;
    }
    setLevel(15);
    ASSERT_TRUE(guide.isCanExec());
    guide.start();
    EXPECT_TRUE(guide.isOver());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(stored("formationtec").value_or(""), "");
    // Being over does not clear the guiding state; the separate stop does.
    guide.stop();
    EXPECT_FALSE(guide.isGuiding());
}

TEST_F(FormationTecTest, TheLevelLessonsTavernEntryClearsWhatCoversTheCityBeforeItsFingerOpensTheTavern) {
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "a window over the city" : "the city clear");
        onWndStack([&](kqWndStack& stack) {
            stack.setWndListHide();
            if (covered) kqWnd::showHero(stack);
        });
        auto& guide = make<kqGuideFormationTecLevel>();
        guide.start();
        guide.stepActive();
        ASSERT_TRUE(overlayShown());
        EXPECT_EQ(finger(), (engine::Vec2{575, 395}));
        EXPECT_EQ(said(), getStringTable(600102));
        if (covered) {
            // Under a covering window the point is already set while the finger's layer is hidden,
            // so the position alone does not tell whether a finger can be seen.
            EXPECT_FALSE(overlay()->layerFinger()->isVisible());
            tapAside();
            EXPECT_FALSE(shows(kqWnd::Hero)) << "every window closed";
            ASSERT_TRUE(overlayShown());
            EXPECT_TRUE(overlay()->layerFinger()->isVisible());
            EXPECT_EQ(finger(), (engine::Vec2{575, 395}));
            EXPECT_FALSE(adviserShown());
        }
        tapTarget();
        EXPECT_TRUE(shows(kqWnd::Pub));
        EXPECT_TRUE(guide.isOver());
    }
}

TEST_F(FormationTecTest, TheLevelLessonsHeroEntryEndsAtTheFormationTabTheHeroWindowDoesNotHave) {
    auto& guide = make<kqGuideFormationTecLevel>();
    guide.start();
    guide.stepActiveFormation();
    std::optional<engine::Vec2> menu;
    // The menu point is asked of the window code, not written down as numbers, so the check
    // follows the menu's own layout. It may be absent, hence the assertion before it is read.
    onWndStack([&](kqWndStack& stack) { menu = kqWnd::guideMainMenuPoint(stack, 6); });
    ASSERT_TRUE(menu);
    EXPECT_EQ(finger(), *menu);
    EXPECT_EQ(said(), getStringTable(600103));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), (engine::Vec2{845, 100}));
    tapTarget();
    tick();
    EXPECT_TRUE(guide.isOver());
    EXPECT_EQ(stored("formationtec").value_or(""), "");
}

// The upgrade event is sent straight to the lesson, with no upgrade made. With the overlay up it
// stores 1 and shows the last words; with none there is nothing to tap away.
TEST_F(FormationTecTest, TheLevelLessonsScienceUpgradeStoresOneAndItsLastWordEndsItAtTheNextTap) {
    auto& guide = make<kqGuideFormationTecLevel>();
    guide.start();
    guide.stepActive();
    event(kqGameEvent::Event_Science_Upgrade);
    EXPECT_EQ(stored("formationtec"), "1");
    EXPECT_EQ(said(), getStringTable(600081));
    h.stepFrames(1);
    tapAside();
    EXPECT_FALSE(overlayShown()) << "the next tap puts the overlay away";
    guide.stop();
    // The first lesson is stopped and the value set back to 0, so that the 1 read after the second
    // event belongs to the second lesson.
    store("formationtec", 0);
    // Without an overlay the answer ends it at once.
    auto& bare = make<kqGuideFormationTecLevel>();
    bare.start();
    ASSERT_FALSE(overlayShown());
    event(kqGameEvent::Event_Science_Upgrade);
    EXPECT_EQ(stored("formationtec"), "1");
    EXPECT_FALSE(overlayShown());
}

TEST_F(FormationTecTest, TheLevelLessonsDragEmptiesTheCampaignLineupAndPlacesHeroesOnlyOnFormation2001sCells) {
    ownHeroes(5);
    g_Self->kWarPathHandler->onAfterEnterGame();
    // One hero is placed beforehand, since a count of 0 later would say nothing about emptying if
    // the lineup had begun empty.
    lineup().replace(1, 1021);
    auto& guide = tecAtLineup();
    ASSERT_TRUE(shows(kqWnd::Formation));
    EXPECT_EQ(lineup().getWorkingHeroCount(), 0) << "emptied first";
    EXPECT_EQ(said(), getStringTable(600104));
    // Cells count from 1 and kPattern from 0, so cell 5 is looked up at kPattern[4].
    for (int cell = 1; cell <= 9; ++cell) EXPECT_EQ(tipShows(cell), kqGuideFormationTecLevel::kPattern[cell - 1] == 1) << cell;
    EXPECT_EQ(guide.drag().heroPosIndex(), 2);
    EXPECT_EQ(finger(), (engine::Vec2{210, 130}));
    // Read before any drag, so it is the hero offered first. The refused drop on cell 3 does not
    // use it up, and the drop on cell 4 places this same id.
    const int first = guide.drag().herolist()[0];

    dragTo(slotNode(3));
    EXPECT_EQ(lineup().getWorkingHeroCount(), 0) << "cell 3 is not the formation's";
    EXPECT_EQ(said(), getStringTable(600105));
    dragTo(slotNode(4));
    // The slots count from 0, so cell 4 is slots[3].
    EXPECT_EQ(lineup().slots[3], first);
    EXPECT_EQ(guide.drag().heroPosIndex(), 2);
    EXPECT_TRUE(tipShows(5)) << "the formation's tips shown again at the next offer";
}

TEST_F(FormationTecTest, TheLevelLessonsCloseLeadsThroughTheSchoolAndTheScienceWindowToFormation2001sUpgrade) {
    ownHeroes(5);
    (*g_GameData)["ScienceInfo"] = Json{{"FightValue", 0}, {"ScienceInfoList", Json::array({{{"ScienceId", 2001}, {"Level", 1}}})}};
    tecAtLineup();
    // These are the cells formation 2001 uses. Each drop places the hero on offer, and after the
    // fifth the finger moves on to the editor's close button.
    for (int cell : {2, 4, 5, 6, 8}) dragTo(slotNode(cell));
    ASSERT_EQ(lineup().getWorkingHeroCount(), 5);
    const std::optional<engine::Vec2> close = kqGuideFormationTecLevel::closeFormation();
    ASSERT_TRUE(close);
    EXPECT_EQ(finger(), *close);
    tapTarget();
    EXPECT_FALSE(shows(kqWnd::Formation));
    EXPECT_EQ(said(), getStringTable(600106));
    EXPECT_FALSE(overlay()->layerFinger()->isVisible());
    tapAside();
    tick();
    EXPECT_EQ(finger(), (engine::Vec2{530, 245}));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::TechMenu));
    EXPECT_EQ(finger(), (engine::Vec2{465, 370}));
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::TechMenu));
    EXPECT_TRUE(shows(kqWnd::Tech));
    EXPECT_EQ(finger(), (engine::Vec2{740, 100}));
    EXPECT_EQ(said(), getStringTable(400169));
    tapTarget();
    EXPECT_EQ(finger(), (engine::Vec2{327, 202}));
    EXPECT_EQ(said(), getStringTable(600107));
    // Messages sent on the way here are dropped, so the list below must hold exactly the upgrade
    // request caused by the next tap.
    transport->sent.clear();
    tapTarget();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::UpgradeScience_Req});
    EXPECT_EQ(lastSentMsg()["ScienceType"], 2001);
}

TEST_F(FormationTecTest, TheLevelLessonEndsAtTheScienceWindowWhenFormation2001IsNotLearntOrRaisedAlready) {
    // The road to the upgrade needs formation 2001 at level 1. An empty list means it is not
    // learnt, and level 2 that it has been raised already; either way the upgrade is not pointed
    // at.
    for (Json list : {Json::array(), Json::array({{{"ScienceId", 2001}, {"Level", 2}}})}) {
        SCOPED_TRACE(list.dump());
        (*g_GameData)["ScienceInfo"] = Json{{"FightValue", 0}, {"ScienceInfoList", list}};
        // The round before leaves the science window open, so the city is cleared before the
        // lesson is made again.
        onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
        auto& guide = make<kqGuideFormationTecLevel>();
        guide.start();
        guide.showGuideTech();
        transport->sent.clear();
        tapTarget();
        EXPECT_TRUE(guide.isOver());
        EXPECT_NE(finger(), (engine::Vec2{327, 202}));
        // Other messages are allowed here, and so is none at all; only the upgrade request must
        // not be among them.
        for (int id : sentIds()) EXPECT_NE(id, MSG_ID::UpgradeScience_Req);
    }
}

}  // namespace
