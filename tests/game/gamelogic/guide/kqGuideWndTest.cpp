// The guide overlay: its paging, the tap target and its area, the adviser's side, the spotlight,
// the reset at a show, and the manager's talk over a battle drawn with it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ShadowLayer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/city/kqCityScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

class GuideWndTest : public roletest::RoleTest {
protected:
    GuideWndTest() {
        overlay = kqWnd::showGuide(*scene);
        h.stepFrames(1);
    }
    // A tap on the overlay away from the target.
    void tapAside() {
        h.tap({1100, 620});
        frames(1);
    }
    // Frames of the city, whose frame update reaches the overlay.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
    }
    std::string said() const { return overlay->lbDlgContent(overlay->leftShow())->getString(); }

    kqGuideWnd* overlay = nullptr;
    int bg = 0;
};

TEST_F(GuideWndTest, AListOfThreeTakesThreeTapsBeforeATapReachesTheBackgroundAndTheFingerWaitsForTheLastPage) {
    ASSERT_TRUE(overlay && overlay->isShow());
    overlay->setFingerPosition({300, 300}, 135, 100);
    overlay->setTouchBgFunction([this] { ++bg; });
    overlay->setDialogContentList({"Một", "Hai", "Ba"});
    EXPECT_EQ(said(), "Một");
    EXPECT_FALSE(overlay->layerFinger()->isVisible());
    tapAside();
    EXPECT_EQ(said(), "Hai");
    EXPECT_FALSE(overlay->layerFinger()->isVisible());
    tapAside();
    EXPECT_EQ(said(), "Ba");
    EXPECT_TRUE(overlay->layerFinger()->isVisible()) << "the finger shows with the last page";
    tapAside();
    EXPECT_EQ(said(), "Ba");
    EXPECT_EQ(bg, 0) << "the tap after the last page only animates";
    tapAside();
    EXPECT_EQ(bg, 1);

    overlay->setDialogContent("Một lời");
    tapAside();
    EXPECT_EQ(bg, 2) << "one text leaves no page: the next tap counts";
}

TEST_F(GuideWndTest, TheTapAreaIsAtLeast100HighUnderTheFingerAndATapOnItIsAlsoATapOnTheOverlay) {
    struct Case {
        float height;
        float areaHeight;
    };
    for (const Case& c : {Case{60, 100}, Case{150, 150}}) {
        SCOPED_TRACE(c.height);
        overlay->setFingerPosition({400, 300}, 120, c.height);
        EXPECT_EQ(overlay->btnTouchFunc()->getContentSize(), (engine::Size{120, c.areaHeight}));
        EXPECT_EQ(overlay->btnTouchFunc()->getPosition(), (engine::Vec2{0, -50}));
        EXPECT_EQ(overlay->layerFinger()->getPosition(), (engine::Vec2{400, 300}));
    }
    int taps = 0;
    overlay->setTouchFunction([&] { ++taps; });
    overlay->setTouchBgFunction([this] { ++bg; });
    h.tapNode(overlay->btnTouchFunc());
    h.stepFrames(1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(bg, 1);
}

// The control the finger stands on is the whole target: a tap anywhere on it counts, once, and
// nothing else does, not even the ring where it passes beyond the control; the control itself
// under the overlay never hears the tap, also when the target's function takes the overlay away.
TEST_F(GuideWndTest, ATapAnywhereOnTheControlUnderTheFingerActsOnceAndNothingElseDoes) {
    int presses = 0, taps = 0;
    auto button = engine::ControlButton::create("Nút", "", 20);
    button->setPreferredSize({200, 120});
    button->setPosition({600, 300});
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside), [&](engine::Control*, engine::ControlEvent) { ++presses; });
    scene->addChild(button.get());
    h.stepFrames(1);
    overlay->setFingerPosition({600, 330}, 120, 100);
    overlay->setTouchFunction([&] { ++taps; });
    ASSERT_EQ(overlay->controlUnderFinger(), button.get());
    struct Case {
        engine::Vec2 at;
        int taps;
    };
    // The control spans 500..700 x 240..360; the ring under the finger 540..660 x 230..330.
    for (const Case& c : {Case{{505, 245}, 1}, Case{{695, 355}, 1}, Case{{600, 300}, 1}, Case{{600, 235}, 0},
                          Case{{480, 300}, 0}, Case{{900, 500}, 0}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        taps = 0;
        h.tap(c.at);
        h.stepFrames(1);
        EXPECT_EQ(taps, c.taps);
    }
    overlay->setTouchFunction([&] {
        ++taps;
        overlay->hide();
    });
    taps = 0;
    h.tap({600, 300});
    h.stepFrames(1);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(overlay->isShow());
    EXPECT_EQ(presses, 0) << "the tap that took the overlay away reached the control under it";
    h.tap({600, 300});
    h.stepFrames(1);
    EXPECT_EQ(presses, 1) << "with the overlay gone the control works";
    EXPECT_EQ(taps, 1);
    button->removeFromParent();
}

// A picture of another window drawn over the control under the finger hides it where it covers
// the fingertip: an upright picture by its box, a turned one (a building's banner as the city
// turns) by its own quad, so the corners of the box around it hide nothing; a picture shrunk to
// nothing hides nothing at any angle.
TEST_F(GuideWndTest, APictureOverTheControlHidesItOnlyWhereItCoversTheFingertip) {
    auto button = engine::ControlButton::create("Nút", "", 20);
    button->setPreferredSize({200, 120});
    button->setPosition({600, 300});
    scene->addChild(button.get());
    auto picture = engine::Sprite::create();
    scene->addChild(picture.get());
    overlay->setFingerPosition({600, 330}, 120, 100);
    struct Case {
        engine::Vec2 centre;
        float rotation;
        float scale;
        bool hides;
        engine::Size size = {100, 100};
    };
    // The fingertip stands at (600, 330). A picture as large as the screen, shrunk to nothing
    // (a window grown from nothing as it opens), has no space of its own to read it in.
    const engine::Size screen{1136, 640};
    for (const Case& c : {Case{{600, 330}, 0, 1, true}, Case{{600, 330}, 45, 1, true}, Case{{640, 370}, 90, 1, true},
                          Case{{650, 380}, 45, 1, false}, Case{{650, 380}, 30, 1, false}, Case{{700, 430}, 0, 1, false},
                          Case{{610, 340}, 30, 0, false, screen}, Case{{610, 340}, 0, 0, false, screen}}) {
        SCOPED_TRACE(std::to_string(c.centre.x) + ", " + std::to_string(c.centre.y) + " turned " + std::to_string(c.rotation) +
                     " scaled " + std::to_string(c.scale));
        picture->setContentSize(c.size);
        picture->setPosition(c.centre);
        picture->setRotation(c.rotation);
        picture->setScale(c.scale);
        h.stepFrames(1);
        EXPECT_EQ(overlay->controlUnderFinger(), c.hides ? nullptr : button.get());
    }
    picture->removeFromParent();
    button->removeFromParent();
}

// The adviser's bubble leaves the control under the finger in sight: an upright control by its
// box, a control turned with the city by the ring on it, as the box around a turned control
// reaches far beyond what it covers.
TEST_F(GuideWndTest, TheBubbleKeepsClearOfAnUprightControlsBoxAndOfTheRingOnATurnedOne) {
    overlay->setFingerPosition({300, 150}, 120, 100);
    overlay->setDialogContent("Một lời");
    ASSERT_FALSE(overlay->leftShow());
    const engine::Vec2 place = overlay->layerDlg(false)->getPosition();
    struct Case {
        float rotation;
        float side;
        bool stays;
    };
    // Centred at (350, 180), both controls' boxes span 237..463 x 67..293 and reach under the
    // bubble's corner at (446, 150); the turned one's own square does not.
    for (const Case& c : {Case{45, 160, true}, Case{0, 226, false}}) {
        SCOPED_TRACE(c.rotation);
        auto button = engine::ControlButton::create("", "", 20);
        button->setPreferredSize({c.side, c.side});
        button->setPosition({350, 180});
        button->setRotation(c.rotation);
        scene->addChild(button.get());
        h.stepFrames(1);
        ASSERT_EQ(overlay->controlUnderFinger(), button.get());
        overlay->setFingerPosition({300, 150}, 120, 100);
        EXPECT_EQ(overlay->layerDlg(false)->getPosition() == place, c.stays);
        button->removeFromParent();
    }
}

TEST_F(GuideWndTest, ADragCarriesTheMirroredHeroFigureUnderTheTouchAndItsEndHidesIt) {
    kqUIAnimation* figure = overlay->editingAnimation();
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->isVisible()) << "hidden until a guide picks a hero up";
    EXPECT_EQ(figure->getScaleX(), -1);
    EXPECT_EQ(figure->getParent(), overlay->layer());

    overlay->setFingerPosition({300, 300}, 100, 100);
    int ends = 0;
    bool shownAtEnd = true;
    overlay->setBtnDownMoveEndFunc([this] { overlay->setTouchDownDrag(true); },
                                   [this, figure] {
                                       if (!overlay->isAnimationDraging()) {
                                           figure->refresh(1015);
                                           figure->setAnimation(ANIMATION_SEQUENCE_PICKUP, true);
                                           figure->setVisible(true);
                                           overlay->setAnimationDraging(true);
                                       }
                                       figure->setPosition(overlay->layer()->convertToNodeSpace(overlay->lastMoveTouch()));
                                   },
                                   [&, figure] {
                                       ++ends;
                                       shownAtEnd = figure->isVisible();
                                   });
    h.touchDown({300, 300});
    h.touchMove({400, 320});
    h.touchMove({500, 340});
    EXPECT_TRUE(figure->isVisible());
    EXPECT_TRUE(overlay->isAnimationDraging());
    EXPECT_EQ(figure->heroTemplateId, 1015);
    EXPECT_EQ(figure->getPosition(), overlay->layer()->convertToNodeSpace({500, 340}));
    h.touchUp({500, 340});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(shownAtEnd) << "the figure hides before the guide drops the hero";
    EXPECT_FALSE(overlay->isAnimationDraging());
    EXPECT_FALSE(overlay->isTouchDownDrag());
}

TEST_F(GuideWndTest, TheAdviserStandsAwayFromTheFinger) {
    struct Case {
        engine::Vec2 at;
        bool left;
    };
    for (const Case& c : {Case{{200, 150}, false}, Case{{800, 150}, true}, Case{{200, 500}, true}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        overlay->setFingerPosition(c.at, 100, 100);
        EXPECT_EQ(overlay->leftShow(), c.left);
        overlay->setDialogContent("Chúa công");
        EXPECT_EQ(overlay->layerNpc(true)->isVisible(), c.left);
        EXPECT_EQ(overlay->layerNpc(false)->isVisible(), !c.left);
    }
}

TEST_F(GuideWndTest, LongerTextsMoveTheMouthMoreUpToFourTimes) {
    auto text = [](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += "ư";
        return s;
    };
    EXPECT_EQ(kqGuideWnd::mouthRepeats(text(31)), 3) << "counted by character, not by byte";
    EXPECT_EQ(kqGuideWnd::mouthRepeats(text(100)), 4);
    EXPECT_EQ(kqGuideWnd::mouthRepeats(text(15)), 1);
    EXPECT_EQ(kqGuideWnd::mouthRepeats(""), 1);
}

TEST_F(GuideWndTest, ATapAsideClosesTheSpotlightInOnTheTargetAndItHidesAtThe21stFrame) {
    overlay->setFingerPosition({300, 300}, 135, 100);
    tapAside();  // one frame stepped: the circle already shrinks
    ASSERT_TRUE(overlay->layerShadow()->isVisible());
    EXPECT_EQ(overlay->layerShadow()->getHoleCenter(), (engine::Vec2{300, 250})) << "centred on the halo";
    frames(19);
    EXPECT_TRUE(overlay->layerShadow()->isVisible());
    EXPECT_EQ(overlay->layerShadow()->getHoleRadius(), 100);
    frames(1);
    EXPECT_FALSE(overlay->layerShadow()->isVisible());
}

TEST_F(GuideWndTest, ATapAfterSetTouchCanHideHidesTheOverlayWithoutASpotlight) {
    overlay->setFingerPosition({300, 300}, 135, 100);
    overlay->setTouchBgFunction([this] { ++bg; });
    overlay->setTouchCanHide(true);
    tapAside();
    EXPECT_EQ(bg, 1);
    EXPECT_FALSE(overlay->isShow());
    EXPECT_FALSE(overlay->layerShadow()->isVisible());
}

TEST_F(GuideWndTest, AShowAfterAHideResetsAllButTheTargetFunctionAndAShowWithoutOneKeepsEverything) {
    int taps = 0;
    overlay->setFingerPosition({300, 300}, 135, 100);
    overlay->setTouchFunction([&] { ++taps; });
    overlay->setTouchBgFunction([this] { ++bg; });
    overlay->setDialogContent("Chúa công");
    kqWnd::showGuide(*scene);
    EXPECT_EQ(said(), "Chúa công") << "already shown: nothing is reset";
    overlay->hide();
    kqWnd::showGuide(*scene);
    EXPECT_EQ(said(), "");
    EXPECT_FALSE(overlay->layerNpc(overlay->leftShow())->isVisible());
    h.tapNode(overlay->btnTouchFunc());
    h.stepFrames(1);
    EXPECT_EQ(taps, 1) << "the target function outlives the reset";
    EXPECT_EQ(bg, 0);
}

TEST_F(GuideWndTest, ABuildingIntroductionTurnsTheCityThenTheAdviserSpeaksAndTheFingerShows) {
    ASSERT_TRUE(g_Self && g_Self->kBuildingHandler);
    struct Turn {
        bool animated;
        std::optional<double> duration;
    };
    std::vector<Turn> turns;
    kqScreens::Scoped<kqRotateScene> city{[&](const kqRotateScene& r) { turns.push_back({r.animated, r.duration}); }};
    overlay->setFingerPosition({300, 300}, 135, 100);
    overlay->setFingerVisible(false);
    // At once: the turn, 0.2 s, then the texts (the first page holds the finger back), and the
    // finger 0.3 s later all the same.
    overlay->playBuildingEffect(EBuildingType_Pub, {"Quán rượu", "Chiêu mộ"}, false, 0.6, false);
    frames(3);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_FALSE(turns[0].animated);
    EXPECT_EQ(said(), "");
    frames(6);
    EXPECT_EQ(said(), "Quán rượu");
    EXPECT_FALSE(overlay->spriteFinger()->isVisible());
    frames(10);
    EXPECT_TRUE(overlay->spriteFinger()->isVisible());
    // Smoothly: the turn takes its time before anything is said.
    overlay->playBuildingEffect(EBuildingType_Pub, {"Lần nữa"}, true, 1.0, false);
    frames(20);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_TRUE(turns[1].animated);
    EXPECT_EQ(turns[1].duration, 1.0);
    EXPECT_EQ(said(), "Quán rượu");
    frames(12);
    EXPECT_EQ(said(), "Lần nữa");
}

TEST_F(GuideWndTest, ABattleTalkOfTwoTextsPagesThenRunsItsCallbackOnceAndHides) {
    overlay->hide();
    int closed = 0;
    g_Guide->showCombatTalk({"Trận đầu", "Xông lên"}, [&] { ++closed; });
    EXPECT_TRUE(overlay->isShow());
    EXPECT_EQ(said(), "Trận đầu");
    EXPECT_FALSE(overlay->spriteFinger()->isVisible()) << "no finger over a battle talk";
    tapAside();
    EXPECT_EQ(said(), "Xông lên");
    tapAside();
    EXPECT_EQ(closed, 0);
    tapAside();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlay->isShow());
}

}  // namespace
