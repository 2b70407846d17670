// The hero lessons over the shipped windows, tables and texts: when each may start, the level
// lesson's road to one experience item fed to hero 2007, the skill lesson's upgrade of the third
// skill, and the refine lesson's road to the refine button with its progress.
#include <gtest/gtest.h>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideHero.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

using lessontest::Json;

// Makes one bag entry for setBag. The feed request is checked against the TemplateId, such as
// 4004000, not the ItemId, such as 91.
Json item(long long itemId, int templateId, int count) {
    return {{"ItemId", itemId}, {"TemplateId", templateId}, {"Count", count}};
}

// Gives the three hero lessons a bag they can fill, the bodies of sent messages by id, and a
// shortcut to the level lesson's roster step. Unlike the fragment tests it sets no starting level,
// so each test sets its own.
class HeroLessonTest : public lessontest::LessonTest {
protected:
    // Replaces the whole item list, so an empty array is how a test takes all items away.
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    // Returns copies of the message bodies in the order they were sent; an empty result means no
    // message with that id went out.
    std::vector<Json> sentOf(int msgId) const {
        std::vector<Json> bodies;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == msgId) bodies.push_back(transport->envelope(i)["Msg"]);
        return bodies;
    }
    // The reveal over, the level lesson is at its roster step.
    kqGuideHeroYiShi& yiShiAtRoster() {
        // Puts back what a lesson needs to start, so it can be called repeatedly in a loop: no
        // window over the city, level 4, and hero 2007 at level 1, since a higher one ends the
        // lesson. The bag is left to the caller.
        onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
        setLevel(4);
        setHero(1021, 4);
        setHero(2007, 1);
        auto& guide = make<kqGuideHeroYiShi>();
        EXPECT_TRUE(guide.isCanExec());
        guide.start();
        // Called directly in place of the reveal, which the lesson leaves to the player and which
        // does not lead on to the roster by a tap.
        guide.showGuideHeroListAfterCompose();
        return guide;
    }
};

TEST_F(HeroLessonTest, TheLevelLessonWaitsForHero2007AndTheCityAndIsOverPastLevelSix) {
    struct Case {
        int level;
        bool hero;
        bool overCity;
        bool canExec;
        bool over;
    };
    // Level 2 is too low, the two level 3 cases lack the hero or the clear city, and level 5 with
    // both may start. Only level 7 makes the lesson over; the other refusals leave it waiting.
    for (const Case& c : {Case{2, true, false, false, false}, Case{3, false, false, false, false},
                          Case{3, true, true, false, false}, Case{5, true, false, true, false},
                          Case{7, true, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " hero " << c.hero << " over the city " << c.overCity);
        setLevel(c.level);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        if (c.hero) setHero(2007, 1);
        onWndStack([&](kqWndStack& stack) {
            stack.setWndListHide();
            if (c.overCity) kqWnd::showHero(stack);
        });
        auto& guide = make<kqGuideHeroYiShi>();
        EXPECT_EQ(guide.isCanExec(), c.canExec);
        EXPECT_EQ(guide.isOver(), c.over);
        EXPECT_FALSE(overlayShown());
    }
    // Over the campaign's force map it may start too: the reveal opens over it.
    onWndStack([](kqWndStack& stack) { kqWnd::showWarForce(stack, 1, 1); });
    // Hero 2007 at level 1 is still in the roster from the table's last case. That case was over
    // because of level 7, so going back to 4 is enough to let a new lesson start.
    setLevel(4);
    auto& guide = make<kqGuideHeroYiShi>();
    ASSERT_TRUE(shows(kqWnd::WarForce));
    EXPECT_TRUE(guide.isCanExec());
    // A hero 2007 above level 1 has had its lesson: over, nothing shown.
    setHero(2007, 2);
    guide.start();
    EXPECT_TRUE(guide.isOver());
    EXPECT_FALSE(overlayShown());
}

TEST_F(HeroLessonTest, TheLevelLessonRevealsHero2007ThenFeedsItOneSmallExperienceItemThroughItsDetail) {
    // Five items are held so that the Count of 1 checked below shows that one is fed and not the
    // whole stack.
    setBag(Json::array({item(91, 4004000, 5)}));
    setLevel(4);
    setHero(1021, 4);
    setHero(2007, 1);
    auto& guide = make<kqGuideHeroYiShi>();
    ASSERT_TRUE(guide.isCanExec());
    guide.start();
    EXPECT_TRUE(shows(kqWnd::HeroNewShow));
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(said(), getStringTable(600132));
    tapAside();
    EXPECT_FALSE(overlayShown()) << "any tap leaves the reveal to the player";

    // The tap aside took the overlay away, so the test itself calls the step that follows the
    // reveal. That step closes the reveal, opens the roster and brings the finger back.
    guide.showGuideHeroListAfterCompose();
    EXPECT_FALSE(shows(kqWnd::HeroNewShow)) << "every window closes before the roster";
    EXPECT_TRUE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), kqGuideHelper::getHeroListMousePos(2007));
    EXPECT_EQ(said(), getStringTable(600133));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::HeroDetail));
    EXPECT_EQ(finger(), (engine::Vec2{357, 180}));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::HeroAddExp));
    EXPECT_EQ(finger(), (engine::Vec2{375, 320}));
    tapTarget();
    const std::vector<Json> feeds = sentOf(MSG_ID::EatExp_Req);
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0]["TemplateId"], 2007);
    EXPECT_EQ(feeds[0]["ItemTemplateId"], 4004000);
    EXPECT_EQ(feeds[0]["Count"], 1);
    EXPECT_FALSE(guide.isOver());
    // The feed request alone leaves the lesson running; the experience event is what ends it.
    event(kqGameEvent::Event_HeroAddExp);
    EXPECT_TRUE(guide.isOver());
}

TEST_F(HeroLessonTest, WithoutTheSmallExperienceItemTheLevelLessonEndsWithTheBubbleAndFeedsNothing) {
    struct Case {
        const char* what;
        Json bag;
    };
    // Item 4004001 is experience too, but the lesson does not take it in place of 4004000, so both
    // bags end the same way.
    for (const Case& c : {Case{"no experience item", Json::array()},
                          Case{"only a bigger one", Json::array({item(92, 4004001, 3)})}}) {
        SCOPED_TRACE(c.what);
        setBag(c.bag);
        // Each pass expects exactly one bubble, so those of the pass before are dropped.
        bubble->infos.clear();
        kqGuideHeroYiShi& guide = yiShiAtRoster();
        tapTarget();
        tick();
        // The first tap opened the hero's detail; this one presses the experience button, where
        // the missing item shows: a bubble, no item window and no request.
        tapTarget();
        tick();
        EXPECT_TRUE(guide.isOver());
        ASSERT_EQ(bubble->infos.size(), 1u);
        EXPECT_EQ(bubble->infos[0], getStringTable(500007));
        EXPECT_FALSE(shows(kqWnd::HeroAddExp));
        EXPECT_TRUE(sentOf(MSG_ID::EatExp_Req).empty());
    }
}

TEST_F(HeroLessonTest, OnANineSixtyBySixFortyFrameTheExperienceFingerStandsFurtherRight) {
    // The item must be held, or the lesson would end at the experience button and never reach the
    // finger measured here.
    setBag(Json::array({item(91, 4004000, 5)}));
    struct Case {
        double w, h;
        engine::Vec2 finger;
    };
    // The other two frames each share one side with 960x640: 960x720 the width, 1136x640 the
    // height. Both keep x at 375, so the shift to 420 needs both sides to match.
    for (const Case& c : {Case{960, 640, {420, 320}}, Case{960, 720, {375, 320}}, Case{1136, 640, {375, 320}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::unique_ptr<kqLayout> frame(createLayout());
        frame->FRAME_WIDTH = c.w;
        frame->FRAME_HEIGHT = c.h;
        // g_Layout is a plain pointer to a frame that dies at the end of this pass. It must point
        // back to the fixture's layout before then, so an ASSERT that returns early must not be
        // put between here and the reset.
        g_Layout = frame.get();
        yiShiAtRoster();
        tapTarget();
        tick();
        tapTarget();
        tick();
        // The finger is read while the trial frame is still in force and compared after the
        // fixture's layout is back.
        const engine::Vec2 at = finger();
        g_Layout = layout.get();
        EXPECT_EQ(at, c.finger);
    }
}

TEST_F(HeroLessonTest, TheSkillLessonStartsOnTheRostersAllTabForHero1021AtTwentyPointsAndRaisesItsThirdSkill) {
    setLevel(16);
    auto& guide = make<kqGuideHeroSkillUp>();
    EXPECT_FALSE(guide.isCanExec()) << "no roster open";
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    ASSERT_TRUE(shows(kqWnd::Hero));
    // The third skill is present but at level 0, which is what the lesson teaches the player to
    // raise; level 1 ends it, as the last case shows.
    const Json skills = {{"Skill3Id", 10210002}, {"Skill3Level", 0}};
    Json more = skills;
    // 19 and 20 points stand on either side of the limit, with level, roster and skill unchanged
    // between the two checks.
    more["SkillPoint"] = 19;
    setHero(1021, 15, more);
    EXPECT_FALSE(guide.isCanExec()) << "19 points";
    more["SkillPoint"] = 20;
    setHero(1021, 15, more);
    EXPECT_TRUE(guide.isCanExec());
    onWndStack([](kqWndStack& stack) { kqWndStack::running()->getWnd<kqTabWnd>(kqWnd::Hero)->selectTab(EHeroTab::Physic); });
    EXPECT_FALSE(guide.isCanExec()) << "only on the All tab";
    // Going back to the All tab allows the lesson again, so the other tab refused it only for the
    // moment.
    onWndStack([](kqWndStack& stack) { kqWndStack::running()->getWnd<kqTabWnd>(kqWnd::Hero)->selectTab(EHeroTab::All); });
    ASSERT_TRUE(guide.isCanExec());

    guide.start();
    EXPECT_EQ(finger(), kqGuideHelper::getHeroListMousePos(1021));
    EXPECT_EQ(said(), getStringTable(600045));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::HeroDetail));
    EXPECT_FALSE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), (engine::Vec2{415, 100}));
    tapTarget();
    tick();
    EXPECT_EQ(kqWndStack::running()->getWnd<kqTabWnd>(kqWnd::HeroDetail)->currTab(), EHeroDetailTab::Skill);
    EXPECT_EQ(finger(), (engine::Vec2{955, 352}));
    EXPECT_EQ(said(), getStringTable(600047));
    // The lesson is over with this tap and does not wait for the skill's new level to arrive.
    tapTarget();
    EXPECT_TRUE(guide.isOver());

    setLevel(24);
    EXPECT_FALSE(make<kqGuideHeroSkillUp>().isCanExec());
    // isOver tells a lesson that is past from one that merely may not start yet, as with 19 points
    // above.
    EXPECT_TRUE(made->isOver()) << "past level 23";
    setLevel(16);
    more["Skill3Level"] = 1;
    setHero(1021, 15, more);
    auto& learnt = make<kqGuideHeroSkillUp>();
    learnt.start();
    EXPECT_TRUE(learnt.isOver()) << "the skill has a level already";
}

TEST_F(HeroLessonTest, TheRefineLessonLeadsToTheRefineButtonAndStoresItsProgressOnceTaught) {
    setLevel(26);
    setHero(1021, 26);
    auto& guide = make<kqGuideHeroReset>();
    ASSERT_TRUE(guide.isCanExec());
    guide.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_EQ(finger(), (engine::Vec2{570, 340}));
    EXPECT_EQ(said(), getStringTable(600109));
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen));
    EXPECT_TRUE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), kqGuideHelper::getHeroListMousePos(1021));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::HeroDetail));
    EXPECT_EQ(finger(), (engine::Vec2{760, 100}));
    tapTarget();
    tick();
    EXPECT_EQ(kqWndStack::running()->getWnd<kqTabWnd>(kqWnd::HeroDetail)->currTab(), EHeroDetailTab::XiLian);
    EXPECT_EQ(finger(), (engine::Vec2{760, 175}));
    // Passes for an absent value as well as for one other than 1; the optional is tested before it
    // is read. The mark comes with the tap on the refine button, not with opening the tab.
    EXPECT_FALSE(stored("heroreset") && *stored("heroreset") == "1");
    tapTarget();
    EXPECT_TRUE(guide.isOver());
    EXPECT_EQ(stored("heroreset"), "1");

    // The level is still 26 and hero 1021 is still owned, so the stored 1 is what ends this second
    // lesson at its start.
    auto& again = make<kqGuideHeroReset>();
    again.start();
    EXPECT_TRUE(again.isOver()) << "taught before";
    setLevel(27);
    EXPECT_FALSE(make<kqGuideHeroReset>().isCanExec());
}

TEST_F(HeroLessonTest, WithoutHero1021TheRefineLessonEndsAtItsStartAndStoresNothing) {
    setLevel(26);
    // Hero 1015 has the level that hero 1021 has in the test above, so what differs is which hero
    // is owned.
    setHero(1015, 26);
    auto& guide = make<kqGuideHeroReset>();
    guide.start();
    EXPECT_TRUE(guide.isOver());
    EXPECT_FALSE(overlayShown());
    const std::optional<std::string> value = stored("heroreset");
    // Storing nothing matters: a mark written here would count the lesson as taught, and it would
    // end at its start even once hero 1021 is owned.
    EXPECT_TRUE(!value || value->empty());
}

}  // namespace
