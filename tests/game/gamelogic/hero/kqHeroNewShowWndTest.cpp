// The new-hero reveal with the shipped tables, opened as the model asks for it: taps before the
// reveal accepts them, a new hero then an owned one (shown as its fragments), the same new hero
// twice, an entry that is always a hero, an unknown hero, and the end's event before its
// callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroNewShowWnd.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Hero 1002 takes 20 fragments for star 2 and 50 for star 3; 1005 is another hero.
constexpr int kOwned = 1002, kNew = 1005;

// Both signs of a reveal's end, the game event and the callback, write into the one list named
// order, so a test can check which came first as well as whether each came.
class HeroNewShowTest : public roletest::RoleTest {
protected:
    HeroNewShowTest() {
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
        g_GameEventMgr->registerEvent(this, [this] { order.push_back("end event"); }, kqGameEvent::Event_Update_NewHeroEnd);
    }
    // The listener captures this fixture, so it has to be removed before the fixture is gone; a
    // later event would otherwise call into a destroyed object.
    ~HeroNewShowTest() override { g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_NewHeroEnd); }

    // The heroes an answer made new, as the answers with heroes fill the list.
    static void makeNew(std::vector<int> ids) {
        Json list = Json::array();
        for (int id : ids) list.push_back({{"TemplateId", id}, {"Star", 1}});
        g_Self->checkNewGetHeroList({{"Hero", {{"New", {{"HeroDataList", list}}}}}});
    }
    // Opens the reveal by the screen request, as game code does, with a callback that only leaves
    // its mark in order.
    void reveal(const Json& list) {
        kqScreens::show(kqShowHeroNewShowWnd{list, [this] { order.push_back("callback"); }});
    }
    kqHeroNewShowWnd* wnd() const { return scene->getWnd<kqHeroNewShowWnd>(kqWnd::HeroNewShow); }
    void tap() {
        h.tapNode(wnd()->touchButton());
        h.stepFrames(1);
    }
    // Past the time taps are refused.
    void waitForTaps() { h.stepSeconds(1.3); }
    std::string name() const { return wnd()->name()->getString(); }
    // The record is used unchecked, so the id must be in the hero table.
    static std::string heroName(int id) { return kqTables::get<kqHeroTable>().getRecord(id)->name; }
    int starsShown() const {
        int n = 0;
        for (int k = 1; k <= 5; ++k) n += wnd()->star(k)->isVisible();
        return n;
    }

    std::vector<std::string> order;
};

TEST_F(HeroNewShowTest, TapsBeforeOnePointTwoSecondsDoNothingEvenAfterTheOpeningEffect) {
    makeNew({kNew});
    reveal(Json::array({{{"TemplateId", kNew}, {"Star", 2}}, {{"TemplateId", kOwned}, {"Star", 2}}}));
    ASSERT_NE(wnd(), nullptr);
    ASSERT_TRUE(wnd()->isShow());
    // By 0.6 seconds the opening effect is over and the first hero stands, yet taps are still
    // refused. With the frame of the refused tap and another 0.65 the time passes 1.2, and the
    // same tap moves on to the second hero.
    h.stepSeconds(0.6);
    EXPECT_EQ(wnd()->step(), 1) << "the first hero shows once the opening effect has played";
    EXPECT_EQ(name(), heroName(kNew));
    tap();
    EXPECT_EQ(wnd()->step(), 1);
    h.stepSeconds(0.65);
    tap();
    EXPECT_EQ(wnd()->step(), 2);
}

// A new hero takes one tap to pass, an owned one two: the first slides the figure aside to show
// the fragments, the second moves on, which here ends the reveal.
TEST_F(HeroNewShowTest, ANewHeroThenAnOwnedOneShowsItsFragmentsOnTheSecondTapAndEndsOnTheThird) {
    makeNew({kNew});
    reveal(Json::array({{{"TemplateId", kNew}, {"Star", 2}}, {{"TemplateId", kOwned}, {"Star", 3}}}));
    waitForTaps();
    EXPECT_EQ(name(), heroName(kNew));
    EXPECT_EQ(starsShown(), 2);
    EXPECT_EQ(wnd()->aptitude()->getString(),
              std::to_string(static_cast<int>(*kqTables::get<kqHeroTable>().getRecord(kNew)->aptitude)));
    EXPECT_EQ(wnd()->desc()->getString(), kqTables::get<kqHeroTable>().getRecord(kNew)->description0);
    EXPECT_FALSE(wnd()->isFrag());
    EXPECT_FALSE(g_Self->isNewHero(kNew)) << "a hero shown leaves the new-hero list";

    tap();
    EXPECT_EQ(name(), heroName(kOwned));
    EXPECT_TRUE(wnd()->isFrag());
    EXPECT_EQ(starsShown(), 3);
    EXPECT_FALSE(wnd()->fragPanel()->isVisible());

    // The place is taken before the tap, as the slide is measured from it.
    const engine::Vec2 place = wnd()->figure()->getPosition();
    tap();
    EXPECT_EQ(wnd()->stepState(), 1);
    // A tap in the middle of the slide must neither skip it nor end the reveal, so the state stays
    // 1.
    tap();  // during the slide
    EXPECT_EQ(wnd()->stepState(), 1);
    EXPECT_TRUE(wnd()->isShow());
    // Long enough for the slide to finish, 200 to the left of where the figure stood.
    h.stepSeconds(0.45);
    EXPECT_FLOAT_EQ(wnd()->figure()->getPosition().x, place.x - 200);
    EXPECT_TRUE(wnd()->fragPanel()->isVisible());
    // Star 3 takes 50 fragments: a duplicate gives 35.
    EXPECT_EQ(wnd()->fragCount()->getString(), "35");
    EXPECT_EQ(wnd()->hint()->getString(), heroName(kOwned) + getStringTable(400512) + "35");
    // Showing the fragments is not yet the end: neither the event nor the callback has run.
    EXPECT_TRUE(order.empty());

    tap();
    EXPECT_FALSE(wnd()->isShow());
    EXPECT_EQ(order, (std::vector<std::string>{"end event", "callback"}));
    EXPECT_EQ(wnd()->heroAvatar(), nullptr) << "a reveal with a callback lets its figure go";
}

// The first showing takes the hero off the new-hero list, so the second entry finds it owned and
// turns into fragments.
TEST_F(HeroNewShowTest, TheSameNewHeroTwiceShowsAsAHeroThenAsFragments) {
    makeNew({kNew});
    reveal(Json::array({{{"TemplateId", kNew}, {"Star", 2}}, {{"TemplateId", kNew}, {"Star", 2}}}));
    waitForTaps();
    EXPECT_FALSE(wnd()->isFrag());
    tap();
    EXPECT_EQ(wnd()->step(), 2);
    EXPECT_TRUE(wnd()->isFrag());
    tap();
    h.stepSeconds(0.45);
    // Star 2 takes 20 fragments and a duplicate gives 14, the same seven tenths as 35 of 50 at
    // star 3.
    EXPECT_EQ(wnd()->fragCount()->getString(), "14");
    tap();
    EXPECT_FALSE(wnd()->isShow());
}

TEST_F(HeroNewShowTest, AnEntryMarkedNotFragmentsIsAlwaysAHero) {
    // Nothing was made new here, so the list alone would make both entries fragments; IsFrag false
    // overrides it for the first one only.
    reveal(Json::array({{{"TemplateId", kOwned}, {"Star", 2}, {"IsFrag", false}}, {{"TemplateId", kOwned}, {"Star", 2}}}));
    waitForTaps();
    EXPECT_FALSE(wnd()->isFrag());
    tap();
    EXPECT_TRUE(wnd()->isFrag()) << "without the mark the new-hero list decides";
}

// The reveal must not stall on an id the table lacks: the name and figure stay those of the hero
// before, while the taps go on to the end as usual.
TEST_F(HeroNewShowTest, AnUnknownHeroIsLoggedAndLeavesThePreviousOneOnScreen) {
    makeNew({kNew});
    reveal(Json::array({{{"TemplateId", kNew}, {"Star", 1}}, {{"TemplateId", 999999}, {"Star", 1}}}));
    waitForTaps();
    tap();
    EXPECT_TRUE(h.logged("error hero template id: 999999"));
    EXPECT_EQ(name(), heroName(kNew));
    EXPECT_EQ(wnd()->avatarHero(), kNew);
    tap();  // an unknown hero counts as shown as fragments: its first tap slides
    h.stepSeconds(0.45);
    tap();
    EXPECT_FALSE(wnd()->isShow());
    EXPECT_EQ(order, (std::vector<std::string>{"end event", "callback"}));
}

TEST_F(HeroNewShowTest, AnEmptyListEndsRightAfterTheOpeningEffectAndARevealWithoutCallbackKeepsItsFigure) {
    reveal(Json::array());
    EXPECT_TRUE(wnd()->isShow());
    EXPECT_TRUE(order.empty());
    // Even with nothing to show, the opening effect plays first, and the end comes only after it.
    h.stepSeconds(0.55);
    EXPECT_FALSE(wnd()->isShow());
    EXPECT_EQ(order, (std::vector<std::string>{"end event", "callback"}));

    order.clear();
    makeNew({kNew});
    // With a null callback the event is still sent, so listeners hear of each end. The figure
    // stays only in this case; a reveal with a callback drops it.
    kqScreens::show(kqShowHeroNewShowWnd{Json::array({{{"TemplateId", kNew}, {"Star", 1}}}), nullptr});
    waitForTaps();
    tap();
    EXPECT_FALSE(wnd()->isShow());
    EXPECT_EQ(order, (std::vector<std::string>{"end event"}));
    EXPECT_NE(wnd()->heroAvatar(), nullptr) << "kept for the next reveal";
}

// The second request takes over the open window. Its single entry replaces both former ones, so
// one tap ends it although the first list had a hero left.
TEST_F(HeroNewShowTest, ANewListWhileARevealRunsRestartsWithIt) {
    makeNew({kNew, kOwned});
    reveal(Json::array({{{"TemplateId", kNew}, {"Star", 1}}, {{"TemplateId", kOwned}, {"Star", 1}}}));
    waitForTaps();
    int second = 0;
    kqScreens::show(kqShowHeroNewShowWnd{Json::array({{{"TemplateId", kOwned}, {"Star", 1}, {"IsFrag", false}}}),
                                         [&] { ++second; }});
    // The wait for taps starts over with the new list, though the first reveal already accepted
    // them.
    EXPECT_FALSE(wnd()->canClick());
    waitForTaps();
    EXPECT_EQ(name(), heroName(kOwned));
    tap();
    EXPECT_FALSE(wnd()->isShow());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"end event"})) << "the replaced reveal's callback does not run";
}

}  // namespace
