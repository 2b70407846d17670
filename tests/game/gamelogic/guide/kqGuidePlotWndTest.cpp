// The two story windows over small plots of the test's own: the dialogue window's waits, busy
// phases, black screen and bubble steps, and the talk window that only a tap moves on; both put
// the player in place of the placeholder speaker.
#include "game/gamelogic/guide/kqGuidePlotDialogWnd.hpp"
#include "game/gamelogic/guide/kqGuidePlotWnd.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Font.hpp"
#include "engine/Label.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/widgets/story/kqSubtitleWnd.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Plots of the test: 50 two panel steps; 51 a closing step; 52 panel, black screen, panel;
// 53 bubble steps on both sides; 54 the talk window's three steps; 55 the gift.
constexpr const char* kPlots = R"([
 {"id": 50, "heroright": [{"FormationIndex": 2, "avatarId": 100000}],
  "talk": [{"dir": 2, "name": "Lão tiên", "desc": "Một"},
           {"dir": 1, "name": "Người lạ", "desc": "Hai", "actionleft": "show"}]},
 {"id": 51, "heroright": [{"FormationIndex": 2, "avatarId": 100000}],
  "talk": [{"headtalk": 1, "dir": 2, "avatarId": 100000, "desc": "Đi thôi", "actionright": "show"},
           {"dir": 3, "avatarId": 100001, "name": "Kể", "desc": "Hết", "isover": 1}]},
 {"id": 52, "heroright": [],
  "talk": [{"dir": 1, "name": "Chúa Công", "desc": "Trước"}, {"balck": 1, "dir": 1}, {"dir": 2, "avatarId": 100001, "desc": "Sau"}]},
 {"id": 53, "heroright": [{"FormationIndex": 2, "avatarId": 100000}],
  "talk": [{"headtalk": 1, "dir": 2, "avatarId": 100000, "desc": "Chào"},
           {"headtalk": 1, "dir": 2, "avatarId": 100000, "movefront": 180, "desc": "Lại gần"},
           {"headtalk": 1, "dir": 1, "avatarId": 5, "enter": 1, "desc": "Ta đến rồi"},
           {"headtalk": 1, "dir": 1, "desc0": "Ta là ", "desc1": "Chúa Công", "desc": "!"}]},
 {"id": 55, "heroright": [{"FormationIndex": 2, "avatarId": 100000}],
  "talk": [{"dir": 2, "avatarId": 100000, "desc": "Nghe đây"},
           {"headtalk": 1, "dir": 2, "avatarId": 100000, "showgod": 1, "desc": "Tặng ngươi", "descrole": "Đa tạ"},
           {"dir": 3, "avatarId": 100001, "desc": "Sau"}]},
 {"id": 54, "heroright": [{"FormationIndex": 5, "avatarId": 1013}],
  "talk": [{"dir": 2, "name": "Lữ Bố", "avatarId": 1013, "desc": "Một", "actionright": "skill1", "loop": 0},
           {"dir": 1, "name": "Chúa Công", "desc": "Hai"},
           {"dir": 2, "desc": "Ba"}]}
])";

// Both windows run against the same fixture: the test's plot table is in the config and the player
// has a name and an avatar before any window opens. The two openers share one end callback, so a
// test that uses both windows reads a single running count of the plots that ended.
class GuidePlotTest : public roletest::RoleTest {
protected:
    GuidePlotTest() {
        // The plots are looked up by id in this table, so an id that kPlots lacks, such as 999,
        // stands for a plot without a record.
        config->put(kqPlotTitleCfg{std::make_shared<const Json>(Json::parse(kPlots))});
        g_Self->setName("Tuấn");
        (*g_GameData)["BaseInfo"]["AvatarId"] = 1;
    }
    // Opens the plot and then asks the scene for the window by its id. The plot may already be
    // over when this returns: one without a record has run its callback by then, and the pointer
    // leads to a hidden window.
    kqGuidePlotDialogWnd* dialog(int plotId) {
        kqWnd::showGuidePlotDialogWnd(*scene, plotId, [this] { ++overs; });
        return scene->getWnd<kqGuidePlotDialogWnd>(kqWnd::GuidePlotDialog);
    }
    kqGuidePlotWnd* talk(int plotId) {
        kqWnd::showGuidePlotWnd(*scene, plotId, [this] { ++overs; });
        return scene->getWnd<kqGuidePlotWnd>(kqWnd::GuidePlot);
    }
    // The harness counts frames at 30 a second, and the added half rounds to the nearest one
    // instead of cutting off: 0.9 gives 27 frames, 0.55 gives 16.5 and so 17.
    void seconds(double s) { h.stepFrames(static_cast<int>(s * 30 + 0.5)); }
    // Works for either window, since the touch button comes from their shared base. The frame
    // stepped afterwards counts towards the wait that the tap starts, so a later seconds(0.4) ends
    // 13 frames after the tap, not 12.
    void tap(kqGuidePlotBase* wnd) {
        h.tapNode(wnd->btnTouch());
        h.stepFrames(1);
    }
    // A missing figure gives an empty name, in which no skeleton is found, so the expectation
    // fails with a message where a null pointer would crash the run.
    static std::string skeletonOf(const kqUIAnimation2* figure) { return figure ? figure->skeletonFile : ""; }
    // The player's figure is filed on the left under this id, which is how the tests reach it
    // through getLeft.
    int own() const { return g_Self->getAvatarId(); }

    // Compared with exact numbers in the tests, often again after more time, so that a callback
    // that runs twice fails as surely as one that never runs.
    int overs = 0;
};

TEST_F(GuidePlotTest, TheLastStepHoldsHalfASecondAndClosesOnceAndARightPanelWithoutAvatarShowsTheSage) {
    kqGuidePlotDialogWnd* wnd = dialog(50);
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_TRUE(wnd->layerShadow()->isVisible()) << "the scene fades in";
    // 27 frames outlast the opening fade; step 1 begins only after it.
    seconds(0.9);
    EXPECT_EQ(wnd->curStep(), 1);
    EXPECT_FALSE(wnd->layerShadow()->isVisible());
    EXPECT_TRUE(wnd->layerRight()->isVisible());
    EXPECT_FALSE(wnd->layerLeft()->isVisible());
    // kPlots gives this step no avatarId, so the id read here was filled in by the window.
    EXPECT_EQ(wnd->talkData()["talk"][0]["avatarId"], 100000) << "the step carries the sage from then on";
    EXPECT_NE(skeletonOf(wnd->rightMan()).find("nanhua"), std::string::npos);
    EXPECT_EQ(wnd->panelText(false)->getString(), "Một");
    // Twice the half second that the last step holds: if ordinary steps had the same timer, it
    // would have run out by now.
    seconds(1);
    EXPECT_TRUE(wnd->isShow()) << "only the last step ends by itself";
    tap(wnd);
    EXPECT_EQ(wnd->curStep(), 2);
    EXPECT_EQ(wnd->panelName(true)->getString(), "Người lạ");
    EXPECT_EQ(skeletonOf(wnd->leftMan()), "animation/hero/character_zhugong_nan/character_zhugong_nan.json")
        << "a left panel shows the player's avatar whatever the name";
    // With the tap's own frame this is 13 frames, about 0.43 s, just short of the half second. The
    // six frames of the next wait bring it to 19, about 0.63 s, so the close must fall between the
    // two checks.
    seconds(0.4);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_EQ(overs, 0);
    seconds(0.2);
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(overs, 1);
    // The window lets go of its figures when it closes, so a figure fetched from it earlier should
    // not be used after this point without a reference of one's own.
    EXPECT_TRUE(wnd->leftHetoList().empty() && wnd->rightHetoList().empty());
    seconds(1);
    EXPECT_EQ(overs, 1);
}

TEST_F(GuidePlotTest, ATapWithinTheLastWaitClosesAtOnceAndTheCallbackRunsOnce) {
    kqGuidePlotDialogWnd* wnd = dialog(50);
    ASSERT_TRUE(wnd);
    tap(wnd);  // during the fade: lost
    seconds(0.9);
    EXPECT_EQ(wnd->curStep(), 1) << "a tap while busy is lost, not queued";
    tap(wnd);
    // Seven frames after the tap that began step 2, about 0.23 s, so the next tap lands well
    // inside the half second hold.
    seconds(0.2);
    tap(wnd);
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(overs, 1);
    // Runs past the moment when the hold would have ended by itself. A timer left running after
    // the early close would count a second end here.
    seconds(1);
    EXPECT_EQ(overs, 1);
}

TEST_F(GuidePlotTest, AClosingStepFadesOutWhileTheActorsWalkOffAndHolds1point2Seconds) {
    kqGuidePlotDialogWnd* wnd = dialog(51);
    ASSERT_TRUE(wnd);
    seconds(0.9);
    // Held by reference because both figures are read again during the walk off, whatever the
    // window does with its lists meanwhile.
    engine::RefPtr<kqUIAnimation2> sage(wnd->getRight(100000)), role(wnd->getLeft(own()));
    ASSERT_TRUE(sage && role);
    EXPECT_EQ(wnd->avatarNanhua(), sage.get());
    EXPECT_TRUE(wnd->layerHead()->isVisible());
    EXPECT_EQ(wnd->headDesc()->getString(), "Đi thôi");
    // Taken before the tap, which starts the walk at once.
    const float sageX = sage->getPosition().x, roleX = role->getPosition().x;
    tap(wnd);
    EXPECT_TRUE(wnd->blackIng());
    tap(wnd);  // lost
    // The two taps and these 32 frames make 34, about 1.13 s of the 1.2. At an even pace that is
    // some 142 of the 150, hence the bound of 130 below. Six more frames then pass the end of the
    // wait.
    seconds(1.05);
    EXPECT_TRUE(wnd->isShow());
    // Nearly the whole 150 to the right: the walk takes the 1.2 s the window waits.
    EXPECT_GT(sage->getPosition().x, sageX + 130);
    EXPECT_GT(role->getPosition().x, roleX + 130);
    seconds(0.2);
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(overs, 1);
}

TEST_F(GuidePlotTest, ABlackScreenIsBlackAtHalfASecondShowsSubtitle4AtSixTenthsAndGoesOnAfterIt) {
    kqGuidePlotDialogWnd* wnd = dialog(52);
    ASSERT_TRUE(wnd);
    seconds(0.9);
    EXPECT_EQ(wnd->panelName(true)->getString(), "Tuấn") << "the placeholder speaker is the player";
    tap(wnd);
    EXPECT_EQ(wnd->curStep(), 2);
    EXPECT_TRUE(wnd->layerShadow()->isVisible());
    // 16 frames with the tap's own, about 0.53 s: the screen is fully black but the subtitle is
    // not yet due. Three more frames reach 0.63 s, past its start at 0.6.
    seconds(0.5);
    EXPECT_EQ(wnd->layerShadow()->getOpacity(), 255);
    // The scene may not hold a subtitle window yet, so null is as good as hidden here. It is asked
    // for again after the wait, since the window may be made only then.
    auto* subtitle = scene->getWnd<kqSubtitleWnd>(kqWnd::Subtitle);
    EXPECT_FALSE(subtitle && subtitle->isShow());
    seconds(0.1);
    subtitle = scene->getWnd<kqSubtitleWnd>(kqWnd::Subtitle);
    ASSERT_TRUE(subtitle && subtitle->isShow());
    EXPECT_EQ(subtitle->storyId(), 4);
    seconds(2);
    EXPECT_EQ(wnd->curStep(), 2) << "the plot waits for the subtitle";
    // The tap goes to the subtitle, not to the plot window: ending the subtitle is what moves the
    // plot on to step 3.
    h.tapNode(subtitle->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(wnd->curStep(), 3);
    EXPECT_EQ(wnd->panelText(false)->getString(), "Sau");
    // Step 3 is the last one and carries no isover, so the plain half second hold applies and the
    // plot ends without a tap.
    seconds(0.6);
    EXPECT_EQ(overs, 1);
}

TEST_F(GuidePlotTest, BubbleStepsStepForwardRunInAndSpellThePlayersName) {
    kqGuidePlotDialogWnd* wnd = dialog(53);
    ASSERT_TRUE(wnd);
    // Fetched before the first step has begun: his figure is made with the others at the opening
    // and only kept hidden until step 3, so this pointer serves the whole test.
    kqUIAnimation2* newcomer = wnd->getLeft(kqGuidePlotBase::kNewcomerAvatar);
    ASSERT_TRUE(newcomer);
    EXPECT_FALSE(newcomer->isVisible()) << "the newcomer waits off stage";
    const engine::Vec2 home = wnd->posHuaXiong();
    kqUIAnimation2* sage = wnd->getRight(100000);
    // The step forward is measured from here, so the place has to be read before step 2 moves him.
    const float sageX = sage->getPosition().x;
    seconds(0.9);
    EXPECT_EQ(wnd->headDesc()->getString(), "Chào");
    tap(wnd);
    EXPECT_TRUE(wnd->blackIng()) << "the sage steps forward";
    EXPECT_FALSE(wnd->layerHead()->isVisible());
    EXPECT_FALSE(wnd->layerLeft()->isVisible() || wnd->layerRight()->isVisible());
    tap(wnd);  // lost
    // Together with the two taps 14 frames, about 0.47 s, enough for the step forward to finish.
    // Step 2's bubble shows only once he has arrived.
    seconds(0.4);
    EXPECT_FALSE(wnd->blackIng());
    EXPECT_EQ(wnd->curStep(), 2);
    // A figure on the right comes forward by going left, so movefront 180 lowers his x by 180.
    EXPECT_NEAR(sage->getPosition().x, sageX - 180, 1);
    EXPECT_TRUE(wnd->layerHead()->isVisible());
    // The bubble is placed from where the speaker stands now; placed from his old spot it would be
    // 180 off.
    EXPECT_NEAR(wnd->layerHead()->getPosition().x, sageX - 180, 1);
    EXPECT_EQ(wnd->headDesc()->getString(), "Lại gần");

    tap(wnd);
    EXPECT_TRUE(newcomer->isVisible());
    EXPECT_TRUE(wnd->blackIng());
    // The tap's own frame has already moved him. He covers 500 in at most 18 frames, which at an
    // even pace is some 28 or more a frame, so the tolerance of 40 allows for that first one.
    EXPECT_NEAR(newcomer->getPosition().x, home.x - 500, 40) << "he runs in from 500 to the left";
    seconds(0.55);
    // Compared exactly, not nearly: the run has to end on the very spot, without a remainder from
    // the last frame.
    EXPECT_EQ(newcomer->getPosition(), home);
    EXPECT_FALSE(kqGuidePlotBase::facesRight(wnd->getLeft(own()))) << "the player turns to the newcomer";
    EXPECT_TRUE(wnd->layerHead()->isVisible());
    EXPECT_EQ(wnd->headDesc()->getString(), "Ta đến rồi");

    tap(wnd);
    // The text is desc0, desc1 and desc in that order, with the placeholder in desc1 replaced by
    // the name: "Ta là " + "Tuấn" + "!".
    EXPECT_EQ(wnd->headDesc()->getString(), "Ta là Tuấn!");
    // The step has dir 1 and no avatarId, so the player is the speaker and the bubble stands 110
    // above him.
    EXPECT_NEAR(wnd->layerHead()->getPosition().y, wnd->getLeft(own())->getPosition().y + 110, 1);
}

// Each bubble stands over its speaker, wholly on the screen, with its whole text: its box is
// centred on the arrow that points at the speaker, where the layout put the box's left edge there
// and so hung each bubble half a box to the left of the one who speaks (the newcomer's, at the far
// left, off the screen).
TEST_F(GuidePlotTest, EachBubbleStandsCentredOverItsSpeakerAndShowsWhole) {
    kqGuidePlotDialogWnd* wnd = dialog(53);
    ASSERT_TRUE(wnd);
    // Functions, not pointers, so each speaker is looked up only when his own bubble is up. There
    // is one for each step of plot 53, in order.
    const auto speakers = std::vector<std::function<const engine::Node*()>>{
        [&] { return wnd->avatarNanhua(); }, [&] { return wnd->avatarNanhua(); }, [&] { return wnd->avatarHuaXiong(); },
        [&] { return wnd->getLeft(own()); }};
    // What each step plays before its bubble shows: the opening, a step forward, a run in.
    const double waits[] = {0.9, 0.45, 0.55, 0.1};
    // The first pass needs no tap because the opening leads into step 1 by itself. Each pass ends
    // with the tap that starts the next step, whose wait must therefore stand under the next index
    // in waits.
    for (size_t step = 0; step < speakers.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        seconds(waits[step]);
        ASSERT_TRUE(wnd->layerHead()->isVisible());
        const engine::Node* speaker = speakers[step]();
        ASSERT_TRUE(speaker);
        // Figure, box and arrow are compared in world coordinates, as they need not share a parent
        // and their local positions could not be compared.
        const float at = speaker->getParent()->convertToWorldSpace(speaker->getPosition()).x;
        const engine::Rect box = wnd->layerHead()->getChildByTag(kqGuidePlotDialogWnd::kTagHeadBg)->getWorldBoundingBox();
        const engine::Rect arrow = wnd->layerHead()->getChildByTag(kqGuidePlotDialogWnd::kTagHeadArrow)->getWorldBoundingBox();
        EXPECT_NEAR(arrow.midX(), at, 1) << "the arrow points at the speaker";
        EXPECT_NEAR(box.midX(), at, 1) << "the box stands over the speaker";
        // Run on what was really drawn. Each fault is added as a failure of its own, so one bad
        // bubble does not keep the later steps from being checked.
        for (const std::string& f : e2etest::layoutFaults(h.draw(), wnd, {1136, 640})) ADD_FAILURE() << f;
        tap(wnd);
    }
}

// The opening's own story: every bubble's text fits its box.
TEST_F(GuidePlotTest, TheOpeningStorysBubblesHoldTheirWholeTexts) {
    // Read from the source tree, since the fixture has put the test's own plots into the config.
    const Json plots = Json::parse(std::ifstream(std::string(KQ_SOURCE_ROOT) + "/config/plottitle.json"));
    // Plot 53 is opened only to get at the bubble's label; its font, size and box are what the
    // shipped texts are measured against.
    auto* label = dynamic_cast<engine::Label*>(dialog(53)->layerHead()->getChildByTag(kqGuidePlotDialogWnd::kTagHeadDesc));
    ASSERT_TRUE(label);
    for (const Json& plot : plots)
        for (const Json& step : plot["talk"])
            if (step.value("headtalk", 0) == 1)
                for (const char* key : {"desc", "descrole"})
                    if (step.contains(key)) {
                        const std::string text = step[key].get<std::string>();
                        // Wrapped at the label's own width, so a text that is too long shows as
                        // extra height and the height alone needs comparing.
                        const engine::Size need = engine::font::measureText(text, label->getFontName(), label->getFontSize(),
                                                                              label->getDimensions().width).size;
                        // One unit of slack for rounding in the measured height.
                        EXPECT_LE(need.height, label->getDimensions().height + 1) << text;
                    }
}

// Step 2 runs in three parts that all keep the window busy: the gift grows from a tenth to one and
// a half times its size, flies across, and is followed by the card. Only hiding the card gives the
// taps back.
TEST_F(GuidePlotTest, TheGiftFliesFromTheSageToThePlayerAndTheTapsWaitForTheGodEquipmentCard) {
    kqGuidePlotDialogWnd* wnd = dialog(55);
    ASSERT_TRUE(wnd);
    seconds(0.9);
    tap(wnd);
    ASSERT_EQ(wnd->curStep(), 2);
    EXPECT_TRUE(wnd->layerUILegend()->isVisible());
    EXPECT_FLOAT_EQ(wnd->layerUILegend()->getScale(), 0.1f);
    EXPECT_FALSE(wnd->layerHead()->isVisible());
    EXPECT_TRUE(wnd->blackIng());
    // Called directly, because the gift has to answer a tap even while the window ignores those
    // meant to move the plot on.
    wnd->onLegendTouch();
    EXPECT_EQ(lastBubble(), getStringTable(500005)) << "a tap on the gift explains it";
    seconds(2);
    EXPECT_NEAR(wnd->layerUILegend()->getScale(), 1.5f, 0.05f) << "grown";
    // By now 133 frames have passed since the tap, about 4.4 s, and the flight is over. The bubble
    // shows descrole here; the step's desc is a different text.
    seconds(2.4);
    EXPECT_FALSE(wnd->layerUILegend()->isVisible());
    EXPECT_TRUE(wnd->layerHead()->isVisible());
    EXPECT_EQ(wnd->headDesc()->getString(), "Đa tạ") << "the player's reply";
    kqBaseWnd* card = scene->getWnd(kqWnd::GodEquipNewGet);
    ASSERT_TRUE(card && card->isShow()) << "god equipment 1's card";
    EXPECT_TRUE(wnd->blackIng());
    tap(wnd);
    EXPECT_EQ(wnd->curStep(), 2) << "lost while the card shows";
    // Nothing is stepped between this and the next check: the plot window is released within the
    // hide itself.
    card->hide();
    EXPECT_FALSE(wnd->blackIng());
    tap(wnd);
    EXPECT_EQ(wnd->curStep(), 3);
}

// No frame is stepped in this test. The end callback runs before the opener returns, so whoever
// opens a plot must be ready for it that early.
TEST_F(GuidePlotTest, APlotWithoutARecordClosesAtOnceInEitherWindow) {
    kqGuidePlotDialogWnd* wnd = dialog(999);
    ASSERT_TRUE(wnd);
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(overs, 1);
    kqGuidePlotWnd* other = talk(999);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->isShow());
    // The count goes on from the dialogue window's end, so 2 means that each window ended once.
    EXPECT_EQ(overs, 2);
}

TEST_F(GuidePlotTest, TheTalkWindowMovesOnlyOnATapAndClosesOnTheTapAfterTheLast) {
    kqGuidePlotWnd* wnd = talk(54);
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_EQ(wnd->curStep(), 1) << "no fade";
    EXPECT_FALSE(wnd->layerScene()->isVisible()) << "plots after the first hide the scene";
    EXPECT_TRUE(wnd->getRight(1013) && wnd->getLeft(own()));
    EXPECT_EQ(wnd->panelName(false)->getString(), "Lữ Bố");
    // Ten times the half second after which the dialogue window's last step would close.
    seconds(5);
    EXPECT_EQ(wnd->curStep(), 1);
    tap(wnd);
    EXPECT_EQ(wnd->curStep(), 2);
    EXPECT_EQ(wnd->panelName(true)->getString(), "Tuấn");
    EXPECT_TRUE(wnd->panelName(false)->isVisible()) << "the right name stays beneath the dark layer";
    EXPECT_FALSE(wnd->panelText(false)->isVisible());
    // The dark layer lies between the two panels in z order: the speaker's panel is above it, the
    // other below, and the sides swap as the speaker changes.
    EXPECT_GT(wnd->layerLeft()->getLocalZOrder(), wnd->layerBlack()->getLocalZOrder());
    EXPECT_LT(wnd->layerRight()->getLocalZOrder(), wnd->layerBlack()->getLocalZOrder());
    tap(wnd);
    // Avatar 1013 spoke on the right in step 1, but a step that names none does not keep him
    // there.
    EXPECT_NE(skeletonOf(wnd->rightMan()).find("nanhua"), std::string::npos) << "no avatar: the sage";
    EXPECT_EQ(overs, 0);
    tap(wnd);
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(overs, 1);
    // The window object outlives its plot while its layers and figures do not, so these getters
    // give null from the close until the next opening.
    EXPECT_EQ(wnd->layerScene(), nullptr) << "made afresh for the next plot";
    EXPECT_EQ(wnd->leftMan(), nullptr);
    // Opening it again must build the scene anew and start at step 1, not go on from the step
    // where the last plot ended.
    wnd = talk(54);
    ASSERT_TRUE(wnd && wnd->isShow() && wnd->layerScene());
    EXPECT_EQ(wnd->curStep(), 1);
}

// The side that spoke before keeps its name shown beneath the dark layer: in sight, dimmed, not
// hidden under the panel of the side speaking now. Every step's texts and buttons in place.
TEST_F(GuidePlotTest, EveryStepOfTheTalkShowsItsTextsInSightTheEarlierSpeakersNameAmongThem) {
    kqGuidePlotWnd* wnd = talk(54);
    ASSERT_TRUE(wnd && wnd->isShow());
    const engine::Size frame{1136, 640};
    // Three taps in all: two move on to steps 2 and 3 and the third closes the window, which the
    // check after the loop relies on.
    for (int step = 1; step <= 3; ++step) {
        // An assert, because after a lost tap the loop would check the same step again and report
        // it under the wrong number.
        ASSERT_EQ(wnd->curStep(), step);
        h.stepFrames(10);
        std::vector<std::string> faults = e2etest::layoutFaults(h.draw(), wnd, frame);
        // Adds to the same list, so text and button faults of a step are reported together.
        e2etest::buttonFaults(wnd, frame, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << "step " << step << ": " << fault;
        tap(wnd);
    }
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace

namespace {

// The shipped opening scene, played as a player does: a tap whenever the window takes one, the
// subtitle and the god-equipment card passed as they come.
class GuidePlotShippedTest : public roletest::RoleTest {
protected:
    // Sets up only the player and leaves the plot table alone, so plot 1 is not one of the small
    // plots above.
    GuidePlotShippedTest() {
        g_Self->setName("Tuấn");
        (*g_GameData)["BaseInfo"]["AvatarId"] = 1;
    }
};

TEST_F(GuidePlotShippedTest, TheOpeningPlotPlaysEveryStepWithItsSubtitleAndGiftAndEndsOnce) {
    int overs = 0, subtitles = 0, cards = 0;
    kqWnd::showGuidePlotDialogWnd(*scene, 1, [&overs] { ++overs; });
    auto* wnd = scene->getWnd<kqGuidePlotDialogWnd>(kqWnd::GuidePlotDialog);
    ASSERT_TRUE(wnd && wnd->isShow());
    // Read while the plot is open and used at the end as the number of steps that must have been
    // seen.
    const int steps = static_cast<int>(wnd->talkData()["talk"].size());
    std::set<int> seen;
    // 200 rounds of 9 frames are 60 s of play; the bound lets a plot that gets stuck fail instead
    // of looping forever.
    for (int i = 0; i < 200 && overs == 0; ++i) {
        // 0.3 s a round, shorter than the half second hold of a last step, so even the step that
        // ends by itself is recorded before the window closes.
        h.stepFrames(9);
        seen.insert(wnd->curStep());
        auto* subtitle = scene->getWnd<kqSubtitleWnd>(kqWnd::Subtitle);
        kqBaseWnd* card = scene->getWnd(kqWnd::GodEquipNewGet);
        // A subtitle or card comes before the plot's own tap, since the plot waits for it. Each is
        // dismissed in the round that finds it; one that stayed open would be counted again and
        // break the counts of 1.
        if (subtitle && subtitle->isShow()) {
            EXPECT_EQ(subtitle->storyId(), 4);
            ++subtitles;
            h.tapNode(subtitle->btnTouch());
        } else if (card && card->isShow()) {
            ++cards;
            // Hidden directly, without looking for a button on the card.
            card->hide();
        } else if (!wnd->blackIng() && wnd->curStep() < steps) {
            // Not tapped on the last step, so that the end comes from the window's own wait and
            // not from a tap.
            h.tapNode(wnd->btnTouch());
        }
    }
    EXPECT_EQ(overs, 1) << "stopped at step " << wnd->curStep();
    EXPECT_EQ(subtitles, 1);
    EXPECT_EQ(cards, 1) << "the heavenly book is handed over once";
    for (int step = 1; step <= steps; ++step) EXPECT_TRUE(seen.contains(step)) << "step " << step;
    EXPECT_FALSE(wnd->isShow());
    // Two more seconds, in which a timer left over from the last step would show itself as a
    // second end.
    h.stepFrames(60);
    EXPECT_EQ(overs, 1);
}

}  // namespace
