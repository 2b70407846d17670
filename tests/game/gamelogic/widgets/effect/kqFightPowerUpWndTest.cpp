/*
 * Checks the window that counts the player's fight power up from the old value to the new one.
 * After a refresh the panel drops in, counts one step per frame, then leaves and hides itself. A
 * frame handler updates the window twice in each frame and records the label whenever its text
 * changes, which gives the tests the frame and value of each step. The start value is set on the
 * player object and the target is written to the player data, both before the window is refreshed.
 */
#include "game/gamelogic/widgets/effect/kqFightPowerUpWnd.hpp"

#include <gtest/gtest.h>

#include "engine/Label.hpp"

#include <string>
#include <vector>

#include "engine/LabelAtlas.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"

using namespace engine;

namespace {

// Drives a window of its own from the frame handler; tests may replace or drop that window while
// the handler stays installed.
class FightPowerUpTest : public playertest::PlayerTest {
protected:
    FightPowerUpTest() {
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        wnd = kqFightPowerUpWnd::create();
        // The Scene state drives the window twice a frame: from the host's frame handler and
        // from the main scene's own schedule.
        director()->setFrameHandler([this](double) {
            // The member is read anew each frame, so a test can swap in another window, or set it
            // to null to keep the fixture's window out.
            if (!wnd) return;
            wnd->onFrameUpdate(1.0 / 30);
            // The second update carries no time and must not add a step, or the count would run at
            // double speed.
            wnd->onFrameUpdate(0);
            const std::string shown = wnd->lbPowerAtl()->getString();
            // Only a changed text is recorded, so frames of the drop-in and the exit leave no
            // entries.
            if (shown != lastShown) {
                counts.push_back({director()->getTotalFrames(), std::stod(shown)});
                lastShown = shown;
            }
        });
    }
    void setFightPower(double value) { data()["ScienceInfo"]["FightValue"] = value; }
    // Opens as the main scene does (shown, then refreshed) and lets the drop-in end.
    void showAndDrop() {
        wnd->show(scene.get());
        wnd->refresh();
        // The opening text is taken as already seen; otherwise it would be recorded as the first
        // step.
        lastShown = wnd->lbPowerAtl()->getString();
        counts.clear();
        // The drop-in is still running after 0.7 s and over by 0.8 s.
        h.stepSeconds(0.8);
    }

    // The number shown and the frame it appeared in; the frame lets a test prove that steps come
    // one per frame.
    struct Count {
        uint64_t frame;
        double value;
    };
    RefPtr<kqFightPowerUpWnd> wnd;
    std::vector<Count> counts;
    std::string lastShown;
};

TEST_F(FightPowerUpTest, TheFirstShowingDropsInCountsBy10For40FramesThenLeaves) {
    ASSERT_TRUE(wnd && wnd->lbPowerAtl() && wnd->layerPower());
    EXPECT_TRUE(wnd->isMainLayer());
    EXPECT_EQ(wnd->getLocalZOrder(), ZORDER_TOP);
    EXPECT_FALSE(wnd->lbPower()->isVisible());
    // The gain is 400, and 400 x 0.025 gives a step of 10, so 40 steps lead from 1000 to 1400.
    g_Self->setInitFightPower(1000);
    setFightPower(1400);
    wnd->show(scene.get());
    wnd->refresh();
    EXPECT_EQ(wnd->lbPowerAtl()->getString(), "1000");
    // The panel starts 120 above its initial position and comes to rest 20 below it.
    EXPECT_EQ(wnd->layerPower()->getPosition(), wnd->initPos() + Vec2(0, 120));
    lastShown = "1000";
    h.stepSeconds(0.7);  // still dropping in: nothing counted
    // The flag is true during both the drop-in and the exit, and false while the value is
    // counting.
    EXPECT_TRUE(wnd->gotoEnd());
    EXPECT_TRUE(counts.empty());
    h.stepSeconds(0.1);
    EXPECT_FALSE(wnd->gotoEnd());
    EXPECT_EQ(wnd->layerPower()->getPosition(), wnd->initPos() + Vec2(0, -20));
    EXPECT_EQ(wnd->step(), 10);
    h.stepSeconds(2);
    ASSERT_EQ(counts.size(), 40u);
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].value, 1000 + 10.0 * (i + 1)) << i;
        if (i) {
            EXPECT_EQ(counts[i].frame, counts[i - 1].frame + 1) << "one step per frame, at " << i;
        }
    }
    EXPECT_TRUE(wnd->gotoEnd());
    EXPECT_TRUE(wnd->isShow());  // the exit takes 1.02 s from the frame after the last step
    h.stepSeconds(1);
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(wnd->curPower(), 1400);
}

TEST_F(FightPowerUpTest, TheStepIsOneFortiethOfTheGainRoundedUp) {
    struct Case {
        double gain, step;
        size_t frames;
    };
    // The gain times 0.025 is rounded up: 7 gives 0.175, so 1, and 1001 gives 25.025, so 26. With
    // 26, 38 steps reach 988 and the 39th is cut to end at 1001. With 41 the step is 2, and the
    // 21st step adds only 1.
    for (const Case& c : {Case{7, 1, 7}, Case{1001, 26, 39}, Case{40, 1, 40}, Case{41, 2, 21}}) {
        wnd = kqFightPowerUpWnd::create();
        g_Self->setInitFightPower(5000);
        setFightPower(5000 + c.gain);
        showAndDrop();
        h.stepSeconds(2);
        EXPECT_EQ(wnd->step(), c.step) << c.gain;
        ASSERT_EQ(counts.size(), c.frames) << c.gain;
        EXPECT_EQ(counts.back().value, 5000 + c.gain) << "the last step is capped";
        if (c.frames > 1) {
            // The entry before the last is the final full step, for a gain of 1001 it is 5000 + 26
            // x 38 = 5988.
            EXPECT_EQ(counts[c.frames - 2].value, 5000 + c.step * (c.frames - 1)) << c.gain;
        }
    }
}

TEST_F(FightPowerUpTest, APowerNotAboveTheShownValueHidesAtOnceAndIsRemembered) {
    g_Self->setInitFightPower(1000);
    setFightPower(1400);
    showAndDrop();
    // Long enough for the whole count and the exit, so the window now remembers 1400.
    h.stepSeconds(3);
    // First an equal value, then a lower one. Neither is counted, but the lower one becomes the
    // new starting point.
    for (double lower : {1400.0, 1200.0}) {
        setFightPower(lower);
        wnd->show(scene.get());
        wnd->refresh();
        EXPECT_FALSE(wnd->isShow()) << lower;
        EXPECT_EQ(wnd->curPower(), lower);
    }
    // The next rise counts from the lower value.
    setFightPower(1300);
    wnd->show(scene.get());
    wnd->refresh();
    EXPECT_EQ(wnd->lbPowerAtl()->getString(), "1200");
    EXPECT_TRUE(wnd->isShow());
}

TEST_F(FightPowerUpTest, ARefreshDuringACountStartsANewDropInFromTheValueShown) {
    g_Self->setInitFightPower(1000);
    setFightPower(1400);
    showAndDrop();
    h.stepFrames(10);
    // The value is taken mid-count and not fixed in advance, since it depends on the frame in
    // which the drop-in ended.
    const double shown = wnd->curPower();
    EXPECT_GT(shown, 1000);
    EXPECT_LT(shown, 1400);
    setFightPower(2000);
    wnd->refresh();
    EXPECT_TRUE(wnd->gotoEnd());
    // The cast matters: std::to_string of a double would add six decimals that the label does not
    // have.
    EXPECT_EQ(wnd->lbPowerAtl()->getString(), std::to_string(static_cast<int>(shown)));
    EXPECT_EQ(wnd->layerPower()->getPosition(), wnd->initPos() + Vec2(0, 120));
    h.stepSeconds(0.8);
    // The step is worked out again from what is left; from 1100, for example, 900 x 0.025 = 22.5
    // would give 23.
    EXPECT_EQ(wnd->step(), std::ceil((2000 - shown) * 0.025));
}

TEST_F(FightPowerUpTest, TheMainSceneOpensItWithoutAModalLayer) {
    auto real = make<kqMainScene>();
    g_MainScene = real;
    g_Self->setInitFightPower(100);
    setFightPower(150);
    kqWnd::showFightPower(*real);
    auto* shown = real->getWnd<kqFightPowerUpWnd>(kqWnd::FightPower);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isShow());
    EXPECT_EQ(shown->modelLayer(), nullptr);
    EXPECT_EQ(shown->getParent(), real.get());
    EXPECT_EQ(shown->lbPowerAtl()->getString(), "100");
    EXPECT_EQ(shown->maxPower(), 150);
    // The scene made here ends with the test, so the global goes back to the fixture's scene.
    g_MainScene = scene;
}

TEST_F(FightPowerUpTest, TheMainScenesTwoUpdatesAFrameCountOneStep) {
    wnd = nullptr;  // the fixture's own window stays out of this one
    auto real = make<kqMainScene>();
    g_MainScene = real;
    director()->replaceScene(real.get());
    h.stepSeconds(1);
    g_Self->setInitFightPower(100);
    setFightPower(180);  // steps of 2: 40 frames
    kqWnd::showFightPower(*real);
    auto* shown = real->getWnd<kqFightPowerUpWnd>(kqWnd::FightPower);
    ASSERT_NE(shown, nullptr);
    double last = shown->curPower();
    director()->setFrameHandler([&](double) {
        // The host's main-loop handler and the main scene's own schedule both run the state
        // machine, whose Scene state updates the main scene's windows; the second run moves
        // no time on.
        real->updateWnds(1.0 / 30);
        real->updateWnds(0);
        if (shown->curPower() != last) {
            counts.push_back({director()->getTotalFrames(), shown->curPower()});
            last = shown->curPower();
        }
    });
    h.stepSeconds(3);
    ASSERT_EQ(counts.size(), 40u);
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].value, 100 + 2.0 * (i + 1)) << i;
        if (i) {
            EXPECT_EQ(counts[i].frame, counts[i - 1].frame + 1) << i;
        }
    }
    // The handler captures locals of this test by reference and must be removed before they go out
    // of scope.
    director()->setFrameHandler(nullptr);
    g_MainScene = scene;
}

}  // namespace
