// The friends lesson over the shipped chat window: its start test, its one line stored at once,
// a tap anywhere ending it, and the manager holding it behind the farm's lesson.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideFriend.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "tests/game/gamelogic/guide/GuideCityTestSupport.hpp"

namespace {

class GuideFriendTest : public guidetest::GuideCityTest {
protected:
    GuideFriendTest() {
        g_Self->setName("Lưu Bị");
        setLevel(15);
        enterCity();
    }
    void openChat() {
        scene->showChat();
        h.stepFrames(1);
    }
};

TEST_F(GuideFriendTest, ItStartsOnlyOverTheShownChatWindowFromLevel15) {
    struct Case {
        int level;
        bool chatShown;
        bool starts;
    };
    for (const Case& c : {Case{14, true, false}, Case{15, true, true}, Case{30, true, true}, Case{15, false, false},
                          Case{30, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.chatShown ? " chat shown" : " chat closed"));
        setLevel(c.level);
        if (c.chatShown) openChat();
        EXPECT_EQ(make<kqGuideFriend>().isCanExec(), c.starts);
        if (kqBaseWnd* chat = scene->getWnd(kqWnd::Chat)) chat->hide();
    }
}

TEST_F(GuideFriendTest, ItsLineShowsOverTheChatStoredAtOnceAndATapAnywhereEndsItLeavingTheChatOpen) {
    openChat();
    kqGuideFriend& g = make<kqGuideFriend>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    ASSERT_TRUE(overlayShows());
    EXPECT_EQ(said(), getStringTable(600108));
    EXPECT_FALSE(fingerShows()) << "only the adviser";
    EXPECT_FALSE(overlay()->leftShow()) << "the adviser on the right, away from the chat's upper left";
    EXPECT_EQ(stored("friend"), "1") << "learnt as the line shows";
    EXPECT_FALSE(g.isOver());
    tick();
    EXPECT_FALSE(g.isOver()) << "no step of its own to run";
    // A tap on the adviser's words.
    h.tapNode(overlay()->lbDlgContent(false));
    h.stepFrames(1);
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(overlayShows());
    EXPECT_TRUE(shows(kqWnd::Chat));

    // Learnt: over at start, nothing shown.
    kqGuideFriend& again = make<kqGuideFriend>();
    ASSERT_TRUE(again.isCanExec());
    again.start();
    EXPECT_TRUE(again.isOver());
    EXPECT_FALSE(overlayShows());
}

TEST_F(GuideFriendTest, TheManagerHoldsItBehindTheFarmsLessonAndStartsItAtTheNextTickOnceThatIsOver) {
    g_Guide->init();
    // The program's first tick only sets the tick's time.
    g_Guide->update(0);
    // Every other lesson of the login behind the player, the farm's aside.
    for (const auto& [id, flag] : std::map<int, int>(g_Guide->stepsPerform())) g_Guide->setGuideStepPassed(id);
    for (int id : std::set<int>(g_Guide->stepsNoSeq()))
        if (id != GUIDE_STEP_FRIEND && id != GUIDE_STEP_BUILDING_FARM) g_Guide->setGuideStepPassed(id);
    auto tickManager = [&] {
        h.stepFrames(7);
        g_Guide->update(1.0 / 30);
    };
    openChat();
    tickManager();
    EXPECT_EQ(g_Guide->curGuideId(), 0) << "the farm's lesson is not over since the login";
    EXPECT_EQ(stored("friend"), "");
    g_Guide->setGuideStepPassed(GUIDE_STEP_BUILDING_FARM);
    tickManager();
    ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_FRIEND);
    EXPECT_EQ(said(), getStringTable(600108));
    EXPECT_EQ(stored("friend"), "1");
    tapAside();
    tickManager();
    EXPECT_EQ(g_Guide->curGuideId(), 0);
    EXPECT_FALSE(g_Guide->stepsNoSeq().contains(GUIDE_STEP_FRIEND));
}

}  // namespace
