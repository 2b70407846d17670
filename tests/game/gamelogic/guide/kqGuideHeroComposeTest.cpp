// The fragment lessons nothing makes, driven directly over the shipped windows and texts: the
// compose lesson's road from the menu's hero button to the recruit of hero 1009, and the star
// lesson's road to hero 2007's star button; when each ends at its start, and their last words.
#include <gtest/gtest.h>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideHeroCompose.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

using lessontest::Json;

// Runs the fragment lessons at level 12 with a roster emptied down to hero 1021. Heroes 1009 and
// 2007 are therefore not owned until a test adds them, and fragments are whatever the test last
// gave to holdFrags.
class HeroFragLessonTest : public lessontest::LessonTest {
protected:
    HeroFragLessonTest() {
        setLevel(12);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        setHero(1021, 12);
    }
    // Replaces the whole fragment list with one entry, so a second call drops the first hero's
    // fragments instead of adding to them.
    void holdFrags(int id, double count) {
        (*g_GameData)["BagInfo"]["HeroFragInfo"]["HeroFragList"] = Json::array({{{"TemplateId", id}, {"Count", count}}});
    }
    // The need comes from the game's own handler, so the tests can say "enough", "one short" or
    // "ten times" without a fixed number that a table change would break.
    double needs(int id) const { return g_Self->kFragHandler->getHeroComposeNeeds(id).needFrag; }
    // The comparison adds 1 for a matching id and 0 for another. Tests clear transport->sent first
    // when they want the count for a single tap.
    size_t sentCount(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    // Asks the window stack where entry 6 of the main menu stands, so the expected finger follows
    // the menu's layout. Without a point the test is marked failed and the zero point is returned,
    // which avoids reading an empty optional.
    engine::Vec2 menuHeroButton() {
        std::optional<engine::Vec2> p;
        onWndStack([&](kqWndStack& stack) { p = kqWnd::guideMainMenuPoint(stack, 6); });
        EXPECT_TRUE(p);
        return p.value_or(engine::Vec2{});
    }
    // The compose lesson at its recruit window.
    kqGuideHeroCompose& composeAtRecruit() {
        // The first tap goes from the menu's hero button to the roster, the second from the roster
        // to the recruit window. Nothing is asserted on the way, so a caller that depends on the
        // window checks it itself, and fragments must be set beforehand.
        auto& guide = make<kqGuideHeroCompose>();
        guide.start();
        tapTarget();
        tick();
        tapTarget();
        tick();
        return guide;
    }
};

TEST_F(HeroFragLessonTest, TheManagerHasNoGuideForTheComposeOrTheStarLesson) {
    g_Guide->init();
    for (int id : {GUIDE_STEP_HERO_COMPOSE, GUIDE_STEP_HERO_STARUP}) EXPECT_EQ(g_Guide->getGuideStep(id), nullptr) << id;
    EXPECT_FALSE(make<kqGuideHeroCompose>().isCanExec());
}

TEST_F(HeroFragLessonTest, TheComposeLessonIsOverAtItsStartOnceHero1009IsOwnedAtAnyLevel) {
    // Fragments are enough in both passes, so a lack of them cannot be what ends the lesson.
    for (int heroLevel : {1, 4}) {
        SCOPED_TRACE(heroLevel);
        holdFrags(1009, needs(1009));
        setHero(1009, heroLevel);
        auto& guide = make<kqGuideHeroCompose>();
        guide.start();
        EXPECT_TRUE(guide.isOver());
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(stored("hero").value_or(""), "") << "it keeps no progress";
    }
}

TEST_F(HeroFragLessonTest, TheComposeLessonLeadsFromTheMenuThroughTheRosterToTheRecruitOfHero1009) {
    holdFrags(1009, needs(1009));
    auto& guide = make<kqGuideHeroCompose>();
    guide.start();
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(finger(), menuHeroButton());
    EXPECT_EQ(said(), getStringTable(600075));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), (engine::Vec2{255, 515}));
    EXPECT_EQ(said(), getStringTable(600076));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::FragHeroCompose));
    EXPECT_EQ(finger(), (engine::Vec2{570, 230}));
    EXPECT_FALSE(adviserShown());
    // Opening the windows may have sent messages of its own; clearing them leaves what the recruit
    // tap sends.
    transport->sent.clear();
    tapTarget();
    ASSERT_EQ(sentCount(MSG_ID::UpgradeHeroStar_Req), 1u);
    EXPECT_EQ(lastSentMsg()["TemplateId"], 1009);
    EXPECT_FALSE(guide.isOver()) << "it waits for the reveal";
    // Sending the request does not finish the lesson. It ends on the event that closes the new
    // hero's reveal.
    event(kqGameEvent::Event_Update_NewHeroEnd);
    EXPECT_TRUE(guide.isOver());
}

TEST_F(HeroFragLessonTest, WithTooFewFragmentsTheRecruitWindowsBubbleAnswersAndTheComposeLessonWaits) {
    // One fragment below the need is the nearest failing count: the tap still reaches the window,
    // which answers with a bubble and sends no request.
    holdFrags(1009, needs(1009) - 1);
    auto& guide = composeAtRecruit();
    ASSERT_TRUE(shows(kqWnd::FragHeroCompose));
    transport->sent.clear();
    bubble->infos.clear();
    tapTarget();
    EXPECT_EQ(sentCount(MSG_ID::UpgradeHeroStar_Req), 0u);
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500173));
    EXPECT_FALSE(guide.isOver());
}

TEST_F(HeroFragLessonTest, AnExperienceEventEndsTheComposeLessonAtOnceOrAfterItsWordOverTheDetailWindow) {
    holdFrags(1009, needs(1009));
    auto& bare = composeAtRecruit();
    event(kqGameEvent::Event_HeroAddExp);
    EXPECT_TRUE(bare.isOver()) << "no detail window";

    // With a detail window open before the lesson runs, the same event no longer ends it at once:
    // it says its word first, with the finger hidden, and a tap aside then ends it.
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroDetail(stack, 1021); });
    auto& guide = composeAtRecruit();
    event(kqGameEvent::Event_HeroAddExp);
    EXPECT_FALSE(guide.isOver());
    EXPECT_EQ(said(), getStringTable(400153));
    EXPECT_FALSE(overlay()->layerFinger()->isVisible());
    h.stepFrames(1);
    tapAside();
    EXPECT_TRUE(guide.isOver());
    EXPECT_FALSE(overlayShown());
}

TEST_F(HeroFragLessonTest, TheStarLessonStartsOverTheClearCityWhenHero2007CanRiseAndIsOverOnceItHasTwoStars) {
    struct Case {
        const char* what;
        bool owned;
        int star;
        double frags;
        bool covered;
        bool canExec;
        bool over;
    };
    // Hero 2007 is put in the roster before the need is asked, so the figure is for an owned
    // hero's next star and not for a first recruit. The roster is emptied again for each case, so
    // this entry does not leak into the table.
    const double need = [&] {
        setHero(2007, 1);
        return needs(2007);
    }();
    // The first case meets every condition, and the next three each break one: the count, the
    // clear city or the ownership. Those lessons may not start but are not over either, so they
    // can still come later. Two stars make the lesson over for good, even with ten times the
    // fragments.
    for (const Case& c : {Case{"fragments enough", true, 1, need, false, true, false},
                          Case{"one fragment short", true, 1, need - 1, false, false, false},
                          Case{"a window over the city", true, 1, need, true, false, false},
                          Case{"not owned", false, 1, need, false, false, false},
                          Case{"two stars", true, 2, need * 10, false, false, true}}) {
        SCOPED_TRACE(c.what);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        if (c.owned) setHero(2007, 5, {{"Star", c.star}});
        holdFrags(2007, c.frags);
        onWndStack([&](kqWndStack& stack) {
            stack.setWndListHide();
            if (c.covered) kqWnd::showHero(stack);
        });
        auto& guide = make<kqGuideHeroStarUp>();
        EXPECT_EQ(guide.isCanExec(), c.canExec);
        EXPECT_EQ(guide.isOver(), c.over);
    }
    // Any hero with two stars ends it at its start.
    (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
    // Hero 2007 gets no star value here; the two stars belong to hero 1021.
    setHero(2007, 5);
    setHero(1021, 12, {{"Star", 2}});
    auto& guide = make<kqGuideHeroStarUp>();
    guide.start();
    EXPECT_TRUE(guide.isOver());
    EXPECT_FALSE(overlayShown());
}

TEST_F(HeroFragLessonTest, TheStarLessonGoesFromTheMenuToHero2007sStarTabPressesItsButtonAndStoresOne) {
    setHero(2007, 5);
    holdFrags(2007, needs(2007));
    auto& guide = make<kqGuideHeroStarUp>();
    ASSERT_TRUE(guide.isCanExec());
    guide.start();
    EXPECT_EQ(finger(), menuHeroButton());
    EXPECT_EQ(said(), getStringTable(600124));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::HeroDetail));
    // The menu tap goes straight to hero 2007's detail window; unlike the compose lesson, this one
    // does not stop at the roster.
    EXPECT_FALSE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), (engine::Vec2{565, 100}));
    tapTarget();
    tick();
    EXPECT_EQ(kqWndStack::running()->getWnd<kqTabWnd>(kqWnd::HeroDetail)->currTab(), EHeroDetailTab::StarUp);
    EXPECT_EQ(finger(), (engine::Vec2{780, 160}));
    tapTarget();
    // The lesson ends and stores its mark on the button tap itself, before the player has
    // confirmed. Answering no would still leave it taught.
    EXPECT_TRUE(guide.isOver());
    EXPECT_EQ(stored("herostarup"), "1");
    // The star panel asks first; the yes sends the star request.
    transport->sent.clear();
    answerYes();
    ASSERT_EQ(sentCount(MSG_ID::UpgradeHeroStar_Req), 1u);
    EXPECT_EQ(lastSentMsg()["TemplateId"], 2007);
}

TEST_F(HeroFragLessonTest, TheStarLessonEndsWhereTheDetailWindowIsGoneAndSaysItsWordOnTheNewStar) {
    setHero(2007, 5);
    holdFrags(2007, needs(2007));
    // The detail window is taken away while the finger is on its star tab. The next tap finds no
    // window to work on, so the lesson ends without storing its mark.
    auto& gone = make<kqGuideHeroStarUp>();
    gone.start();
    tapTarget();
    tick();
    kqGuideSteps::hideWnd(kqWnd::HeroDetail);
    ASSERT_TRUE(overlayShown());
    tapTarget();
    tick();
    EXPECT_TRUE(gone.isOver());
    EXPECT_EQ(stored("herostarup").value_or(""), "");

    auto& guide = make<kqGuideHeroStarUp>();
    guide.start();
    tapTarget();
    tick();
    // The event arrives while the lesson is still at the detail window's tab, so the last word
    // does not depend on the star button having been pressed.
    event(kqGameEvent::Event_Update_NewHero);
    EXPECT_EQ(said(), getStringTable(600126));
    h.stepFrames(1);
    tapAside();
    EXPECT_TRUE(guide.isOver());
}

}  // namespace
