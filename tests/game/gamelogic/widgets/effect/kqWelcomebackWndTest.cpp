/*
 * Opens the greeting toast through the main scene and checks its text, timeline and place on the
 * scene. The text is a string table entry followed by the player's name, read again at each popup.
 * The toast stays attached and shown after its timeline has faded it out, so a later popup reuses
 * the window and starts the timeline again. With an empty name nothing is shown.
 */
#include "game/gamelogic/widgets/effect/kqWelcomebackWnd.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Label.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"

using namespace engine;

namespace {

class WelcomebackTest : public playertest::PlayerTest {
protected:
    WelcomebackTest() {
        if (!isStringTableLoaded()) loadStringTable();
        city = make<kqMainScene>();
        g_MainScene = city;
        director()->runWithScene(city.get());
        h.stepFrames(1);
    }
    kqWelcomebackWnd* toast() const { return city->getWnd<kqWelcomebackWnd>(kqWnd::Welcomeback); }
    // Counts how often the city's watch list holds the window; a result of 1 after several popups
    // shows that it was not added again.
    size_t listed(const kqBaseWnd* wnd) const {
        return static_cast<size_t>(std::count(city->watchWndList().begin(), city->watchWndList().end(), wnd));
    }

    RefPtr<kqMainScene> city;
};

TEST_F(WelcomebackTest, GreetsThePlayerByNameAndPlaysItsTimeline) {
    g_Self->setName("Lưu Bị");
    city->popupWelcomeback();
    kqWelcomebackWnd* wnd = toast();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(wnd->lbTip() && wnd->animMgr());
    // An empty entry would let the next check pass on the name alone.
    EXPECT_FALSE(getStringTable(400747).empty());
    EXPECT_EQ(wnd->lbTip()->getString(), getStringTable(400747) + "Lưu Bị");
    EXPECT_TRUE(wnd->isShow());
    EXPECT_EQ(wnd->modelLayer(), nullptr);
    EXPECT_EQ(wnd->getLocalZOrder(), ZORDER_TOP);
    EXPECT_EQ(wnd->animMgr()->getRunningSequenceName(), kqWelcomebackWnd::kTimeline);
    // A main layer: the city does not count it as a window over it.
    EXPECT_TRUE(wnd->isMainLayer());
    h.stepSeconds(1);
    // Fully opaque one second into the timeline; the next test uses this value as its reference.
    EXPECT_EQ(wnd->background()->getOpacity(), 255);
}

TEST_F(WelcomebackTest, ItStaysShownAndEveryLaterPopupGreetsAfreshFromTheTimelinesStart) {
    g_Self->setName("Lưu Bị");
    city->popupWelcomeback();
    kqWelcomebackWnd* wnd = toast();
    ASSERT_NE(wnd, nullptr);
    h.stepSeconds(4);  // played out: nothing to see, but never hidden by its own code
    EXPECT_TRUE(wnd->isShow());
    EXPECT_EQ(wnd->getParent(), city.get());
    EXPECT_EQ(wnd->background()->getOpacity(), 0);
    g_Self->setName("Quan Vũ");
    city->popupWelcomeback();  // the second return to the foreground, through the scene
    // The new name appears although the window was made under the old one.
    EXPECT_EQ(wnd->lbTip()->getString(), getStringTable(400747) + "Quan Vũ");
    EXPECT_EQ(wnd->animMgr()->getRunningSequenceName(), kqWelcomebackWnd::kTimeline);
    h.stepSeconds(1);
    EXPECT_EQ(wnd->background()->getOpacity(), 255);
    EXPECT_EQ(listed(wnd), 1u);
    // A popup while it plays restarts the timeline.
    wnd->popup(city.get());
    h.stepFrames(1);
    // One frame after the restart the fade-in has begun again, so the background cannot be at full
    // opacity yet.
    EXPECT_LT(wnd->background()->getOpacity(), 255);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_EQ(listed(wnd), 1u);
}

TEST_F(WelcomebackTest, NothingBeforeTheRoleHasAName) {
    g_Self->setName("");
    city->popupWelcomeback();
    kqWelcomebackWnd* wnd = toast();
    // The city has made the window, but it is neither shown nor attached to a parent.
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(wnd->getParent(), nullptr);
    // Calling the window directly gives the same result, so the window itself refuses an empty
    // name, whatever the city does.
    wnd->popup(city.get());
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(wnd->getParent(), nullptr);
}

}  // namespace
