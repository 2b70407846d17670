// The rebirth and mail lessons nothing makes, driven directly over the shipped windows and
// texts: the rebirth lesson's road from function 38's banner through the smithy and the
// decomposition menu to the rebirth window, its progress, and the two mail lessons' empty start.
#include <gtest/gtest.h>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideHeroBack.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

// Every test starts at level 30, the one level of the three tried (29, 30 and 31) at which the
// rebirth lesson may start. A test that needs another level sets it itself.
class HeroBackLessonTest : public lessontest::LessonTest {
protected:
    HeroBackLessonTest() { setLevel(30); }
};

TEST_F(HeroBackLessonTest, TheRebirthLessonHasNoGuideInTheManagerAndWouldStartOnlyAtLevelThirty) {
    g_Guide->init();
    EXPECT_EQ(g_Guide->getGuideStep(GUIDE_STEP_HEROBACK), nullptr);
    auto& guide = make<kqGuideHeroBack>();
    for (int at : {29, 31}) {
        setLevel(at);
        EXPECT_FALSE(guide.isCanExec()) << at;
    }
    setLevel(30);
    EXPECT_TRUE(guide.isCanExec());
    // The level is still 30 here, so it is the stored mark and not the level that ends the lesson
    // at its start.
    store("heroback", 1);
    guide.start();
    EXPECT_TRUE(guide.isOver()) << "learnt before";
    EXPECT_FALSE(overlayShown());
    guide.stop();
    EXPECT_FALSE(guide.isGuiding());
}

TEST_F(HeroBackLessonTest, TheRebirthLessonLeadsThroughTheSmithyAndTheDecompositionMenuToTheRebirthWindow) {
    auto& guide = make<kqGuideHeroBack>();
    guide.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    ASSERT_TRUE(overlayShown());
    // The extra parentheses are needed: the preprocessor does not group by braces, so the comma
    // inside them would split the macro's arguments.
    EXPECT_EQ(finger(), (engine::Vec2{570, 355}));
    EXPECT_EQ(said(), getStringTable(400183));
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen)) << "every window closes over the smithy";
    EXPECT_EQ(finger(), (engine::Vec2{545, 350}));
    EXPECT_FALSE(adviserShown());
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::DecomposeList));
    EXPECT_EQ(finger(), (engine::Vec2{820, 372}));
    // Opening the decomposition menu is not yet progress; value_or lets an absent value and an
    // empty one both pass.
    EXPECT_EQ(stored("heroback").value_or(""), "");
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::DecomposeList));
    EXPECT_TRUE(shows(kqWnd::HeroBack));
    // The mark is written as the rebirth window opens, while the lesson still has its last word to
    // show. A player who leaves at this point counts as taught, since a stored 1 ends the next
    // start.
    EXPECT_EQ(stored("heroback"), "1");
    EXPECT_EQ(said(), getStringTable(400184));
    EXPECT_FALSE(overlay()->layerFinger()->isVisible());
    EXPECT_FALSE(guide.isOver());
    h.stepFrames(1);
    tapAside();
    EXPECT_TRUE(guide.isOver());
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(shows(kqWnd::HeroBack)) << "the rebirth window stays for the player";
}

TEST_F(HeroBackLessonTest, TheMailLessonsEndAtTheirStartShowingNothing) {
    struct Case {
        int level;
        bool covered;
        bool mail;
        bool gift;
    };
    // Level 4 over a clear city allows both lessons, level 5 leaves just the gift lesson, and a
    // window over the city blocks both even at level 4.
    for (const Case& c : {Case{4, false, true, true}, Case{5, false, false, true}, Case{4, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.covered ? ", a window over the city" : ""));
        setLevel(c.level);
        onWndStack([&](kqWndStack& stack) {
            stack.setWndListHide();
            if (c.covered) kqWnd::showHero(stack);
        });
        EXPECT_EQ(make<kqGuideMail>().isCanExec(), c.mail);
        EXPECT_EQ(make<kqGuideMailGiftUse>().isCanExec(), c.gift);
    }
    // The last case left the hero window open, so it is closed before the starts are tried.
    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    for (bool gift : {false, true}) {
        SCOPED_TRACE(gift ? "gift" : "mail");
        // The cast gives both arms of the conditional a common type; two sibling classes have
        // none, and the second arm then converts to the base by itself.
        kqGuideBase& guide = gift ? static_cast<kqGuideBase&>(make<kqGuideMailGiftUse>()) : make<kqGuideMail>();
        guide.start();
        EXPECT_TRUE(guide.isOver());
        EXPECT_FALSE(overlayShown());
        guide.stop();
        EXPECT_FALSE(guide.isGuiding());
        EXPECT_EQ(stored(gift ? "mailgift" : "mail").value_or(""), "");
    }
}

}  // namespace
