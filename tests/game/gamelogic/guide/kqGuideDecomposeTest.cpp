// The decomposition lessons over the shipped city, menu and windows: each from its function's
// banner through the smithy and the menu's entry into its window, where a tap anywhere ends it;
// the entry's point with and without the hero reset period; the material conversion lesson
// that nothing starts; and the manager's queue and chain of the three.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamelogic/growth/kqDecomposeListWnd.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideDecompose.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "tests/game/gamelogic/guide/GuideCityTestSupport.hpp"

namespace {

using guidetest::Json;

// Runs the decomposition lessons from banner to smithy to menu entry to window, first by hand and
// then under the manager. The lessons share one flow and differ in level, texts, menu entry,
// window and progress section, so tables of cases carry those values through common test bodies.
// The hero reset period moves the menu's entries, and a helper therefore looks up which real
// button lies under the overlay's target. Progress is kept by section between guides, so it is set
// explicitly before each pass.
class GuideDecomposeTest : public guidetest::GuideCityTest {
protected:
    // Only IsOpen follows the argument; the dates stay the same in both states. The tests call
    // this after entering the city without reloading the handlers, and the menu still follows it.
    void setPeriod(bool open) {
        (*g_GameData)["HeroResetState"] =
            Json{{"IsOpen", open ? 1 : 0}, {"StartTime", "2026-12-01 10:30:00"}, {"EndTime", "2027-12-31 22:00:00"}};
    }
    // The button of the menu under the finger's tap target: its middle, 50 below the finger.
    engine::ControlButton* entryUnderFinger() const {
        auto* menu = scene->getWnd<kqDecomposeListWnd>(kqWnd::DecomposeList);
        if (!menu) return nullptr;
        // The middle of the overlay's touch button is turned into world coordinates, so that it
        // can be compared with buttons belonging to another window.
        const engine::Vec2 at = overlay()->btnTouchFunc()->convertToWorldSpace(
            {overlay()->btnTouchFunc()->getContentSize().width / 2, overlay()->btnTouchFunc()->getContentSize().height / 2});
        // Hidden buttons are passed over. The first visible one that contains the point is
        // returned, or null when the target lies on none of them, which makes a misplaced finger
        // fail the comparison.
        for (engine::ControlButton* b : {menu->equipButton(), menu->heroButton(), menu->gemButton(), menu->heroBackButton()})
            if (b && b->isVisible() && kqUtil::PointInCtrl(b, at.x, at.y)) return b;
        return nullptr;
    }
};

TEST_F(GuideDecomposeTest, EachLessonLeadsFromItsBannerThroughTheSmithyAndItsMenuEntryIntoItsWindowWhereATapEndsIt) {
    struct Case {
        int level;
        // A factory, since each lesson is a class of its own: the loop can make a fresh guide at
        // every pass and treat them all through the base class.
        std::function<std::unique_ptr<kqGuideBase>()> make;
        int firstText;
        float x;
        kqWndId wnd;
        int closingText;
        std::string section;
        // A pointer to the menu's getter for the lesson's own button. The button can only be
        // fetched once the menu is open, so the table holds the way to it.
        engine::ControlButton* (kqDecomposeListWnd::*entry)() const;
    };
    const std::vector<Case> cases = {
        {21, &kqGuideBase::create<kqGuideDecomposeEquip>, 600115, 350, kqWnd::EquipDecompose, 400178, "equipdecompose",
         &kqDecomposeListWnd::equipButton},
        {22, &kqGuideBase::create<kqGuideDecomposeBaoshi>, 400176, 500, kqWnd::GemsDecompose, 400177, "baoshi",
         &kqDecomposeListWnd::gemButton},
        {23, &kqGuideBase::create<kqGuideDecomposeSoal>, 400181, 660, kqWnd::HeroDecompose, 400182, "soaldecompose",
         &kqDecomposeListWnd::heroButton},
    };
    setLevel(21);
    enterCity();
    for (const Case& c : cases)
        for (bool periodOpen : {true, false}) {
            SCOPED_TRACE(c.section + (periodOpen ? ", reset period open" : ", reset period over"));
            setLevel(c.level);
            setPeriod(periodOpen);
            // The pass before stored a 1 for this section, which would end the lesson at its
            // start.
            kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + c.section, 0);
            // The guide must be held in made, because the fixture's tick updates the guide it
            // finds there. The assignment also frees the guide of the pass before.
            made = c.make();
            kqGuideBase& g = *made;
            ASSERT_TRUE(g.isCanExec());
            g.start();
            ASSERT_TRUE(overlayShows());
            EXPECT_TRUE(shows(kqWnd::NewFuncOpen)) << "the lesson opens its function's banner itself";
            EXPECT_TRUE(near(finger(), {570, 355}));
            EXPECT_EQ(said(), getStringTable(c.firstText));

            tapTarget();
            tick();
            EXPECT_FALSE(shows(kqWnd::NewFuncOpen)) << "every window closed";
            EXPECT_TRUE(near(finger(), {545, 350})) << "the smithy";
            EXPECT_EQ(said(), "");

            tapTarget();
            tick();
            ASSERT_TRUE(shows(kqWnd::DecomposeList));
            // With the period over, the entries stand 70 further right: 350 becomes 420, 500
            // becomes 570 and 660 becomes 730.
            EXPECT_TRUE(near(finger(), {c.x + (periodOpen ? 0 : 70), 372}));
            auto* menu = scene->getWnd<kqDecomposeListWnd>(kqWnd::DecomposeList);
            EXPECT_EQ(entryUnderFinger(), ((*menu).*c.entry)()) << "the finger stands on the lesson's own entry";
            // Opening the menu is not enough to count as learnt; the progress changes only with
            // the lesson's window.
            EXPECT_EQ(stored(c.section), "0");

            tapTarget();
            tick();
            EXPECT_FALSE(shows(kqWnd::DecomposeList));
            EXPECT_TRUE(shows(c.wnd));
            EXPECT_TRUE(overlayShows());
            EXPECT_FALSE(fingerShows()) << "the closing line has no target";
            EXPECT_EQ(said(), getStringTable(c.closingText));
            EXPECT_EQ(stored(c.section), "1") << "learnt before any tap";
            EXPECT_FALSE(g.isOver());

            h.tap({300, 300});  // over the window
            h.stepFrames(1);
            EXPECT_TRUE(g.isOver());
            EXPECT_FALSE(overlayShows());
            EXPECT_TRUE(shows(c.wnd)) << "the window stays for the player";
            // The window is left open by the lesson, so the test hides it itself; the next pass
            // would otherwise start with it over the city.
            g.stop();
            scene->getWnd(c.wnd)->hide();
        }
}

TEST_F(GuideDecomposeTest, ALessonStartsOnlyAtItsOwnLevelAndOnceLearntEndsAtItsStartShowingNothing) {
    struct Case {
        std::function<std::unique_ptr<kqGuideBase>()> make;
        int level;
        std::string section;
    };
    const std::vector<Case> cases = {{&kqGuideBase::create<kqGuideDecomposeEquip>, 21, "equipdecompose"},
                                     {&kqGuideBase::create<kqGuideDecomposeBaoshi>, 22, "baoshi"},
                                     {&kqGuideBase::create<kqGuideDecomposeSoal>, 23, "soaldecompose"}};
    enterCity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // One level below and one above, so 20 and 22 for the first lesson. Each lesson has a
        // single level, and 22 already belongs to the next one.
        for (int at : {c.level - 1, c.level + 1}) {
            setLevel(at);
            EXPECT_FALSE(c.make()->isCanExec()) << at;
        }
        setLevel(c.level);
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + c.section, 1);
        made = c.make();
        // A learnt lesson is still allowed to start: the stored progress is looked at by start(),
        // not by isCanExec().
        ASSERT_TRUE(made->isCanExec());
        made->start();
        EXPECT_TRUE(made->isOver());
        EXPECT_FALSE(overlayShows());
        EXPECT_FALSE(shows(kqWnd::NewFuncOpen));
    }
}

TEST_F(GuideDecomposeTest, TheMaterialConversionLessonNeverStartsAndWhereNothingOpensItsWindowItEndsStoringNothing) {
    setPeriod(true);
    enterCity();
    for (int at : {26, 27, 28}) {
        setLevel(at);
        kqGuideDecomposeJingshi& g = make<kqGuideDecomposeJingshi>();
        EXPECT_FALSE(g.isCanExec());
        // The level check by itself does hold at 27, yet isCanExec() refuses there too, so the
        // level is not what keeps this lesson back.
        EXPECT_EQ(g.atOpeningLevel(), at == 27);
    }
    // Made and started by hand, it plays the flow up to the window nothing provides.
    kqGuideDecomposeJingshi& g = make<kqGuideDecomposeJingshi>();
    g.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_EQ(said(), getStringTable(400179));
    tapTarget();
    tick();
    tapTarget();
    tick();
    // The same point as the soul lesson's entry while the reset period is open.
    EXPECT_TRUE(near(finger(), {660, 372}));
    // This tap closes the menu, but no window follows. The guide then ends and hides the overlay
    // instead of waiting, and its section stays unwritten.
    tapTarget();
    tick();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(shows(kqWnd::DecomposeList));
    EXPECT_FALSE(overlayShows());
    EXPECT_EQ(stored("jingshi"), "");
}

// As the manager runs them: a login queues the lesson of its level, and the last one's end
// queues the refine lesson, which waits for its own function.
TEST_F(GuideDecomposeTest, TheManagerQueuesOnlyTheLessonOfTheLoginLevelAndTheSoulExchangesEndQueues1033WithFlag0) {
    g_Self->setName("Lưu Bị");
    // Level to expected queue, as step id and flag. The flag is 1 where the login level is the
    // lesson's own; at 20 the first lesson is queued with 0 and waits for level 21.
    const std::map<int, std::map<int, int>> queued = {
        {20, {{1030, 0}}}, {21, {{1030, 1}}}, {22, {{1031, 1}}}, {23, {{1032, 1}}}};
    for (const auto& [at, queue] : queued) {
        setLevel(at);
        g_Guide->init();
        EXPECT_EQ(g_Guide->stepsPerform(), queue) << at;
    }
    enterCity();
    g_Guide->init();
    // The other steps are marked as passed so that they cannot run before the soul lesson. The
    // loop goes over a copy, so marking a step cannot disturb the list being walked.
    for (int id : std::set<int>(g_Guide->stepsNoSeq())) g_Guide->setGuideStepPassed(id);
    // Like the fixture's tick, but updating the manager: no guide is held in made here, so the
    // fixture's own tick would leave the lesson standing still.
    auto tickManager = [&] {
        for (int i = 0; i < 7; ++i) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
        g_Guide->update(1.0 / 30);
    };
    // The tick's time is the program's: the first update only sets it in a fresh program, and
    // ticks at once after earlier managers; either way the lesson starts within two.
    for (int i = 0; i < 2 && g_Guide->curGuideId() != GUIDE_STEP_SOAL_DECOMPOSE; ++i) tickManager();
    ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_SOAL_DECOMPOSE);
    // Three taps: the banner, the smithy and the menu entry, after which the lesson's window is
    // open.
    for (int step = 0; step < 3; ++step) {
        tapTarget();
        tickManager();
    }
    ASSERT_TRUE(shows(kqWnd::HeroDecompose));
    tapAside();
    // The tap ends the lesson, and the manager acts on it at its next tick: no guide is current
    // any more and the following step enters the queue with flag 0.
    tickManager();
    EXPECT_EQ(g_Guide->curGuideId(), 0);
    EXPECT_EQ(g_Guide->stepsPerform(), (std::map<int, int>{{GUIDE_STEP_OPEN_HERORESET, 0}}));
}

}  // namespace
