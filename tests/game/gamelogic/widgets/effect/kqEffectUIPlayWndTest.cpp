/*
 * Plays UI effects through the player's effect handler and checks the overlay window that shows
 * their banners. The main scene owns the window, but a second scene is the running one, so the
 * tests can tell the owner from the parent the overlay is attached to. Sounds go to a recording
 * audio object, and stepping the harness clock shows when a banner ends. The overlay keeps one
 * group per effect id and reuses it for later plays.
 */
#include "game/gamelogic/widgets/effect/kqEffectUIPlayWnd.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LabelAtlas.hpp"
#include "engine/Scene.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"

using namespace engine;

namespace {

using gametest::RecordingAudio;

// The player model's effect handler reaches a real main scene's opener.
class EffectUIPlayTest : public playertest::PlayerTest {
protected:
    // The recorder and the main scene must be in their globals before the first play. The city is
    // deliberately not the scene that runs, so a parent equal to the running scene cannot be a
    // coincidence.
    EffectUIPlayTest() {
        audio = new RecordingAudio();
        g_Audio = audio;
        city = make<kqMainScene>();
        g_MainScene = city;
        // The game's openers of the effect popups, in place of the recording scene's.
        kqWnd::registerEffectScreens();
        running = Scene::create();
        director()->runWithScene(running.get());
        h.stepFrames(1);
    }
    ~EffectUIPlayTest() override {
        // The global is cleared before the delete so that it does not point at freed memory, and
        // only if it still holds this recorder.
        if (g_Audio == audio) g_Audio = nullptr;
        delete audio;
    }
    void play(int effectId, std::optional<double> crit = std::nullopt) {
        g_Self->kEffectUIHandler->playUIEffect(effectId, crit);
    }
    // Looks the window up by its id in the city, although its parent in the node tree is the
    // running scene.
    kqEffectUIPlayWnd* overlay() const { return city->getWnd<kqEffectUIPlayWnd>(kqWnd::EffectUIPlay); }

    RecordingAudio* audio = nullptr;
    RefPtr<kqMainScene> city;
    RefPtr<Scene> running;
};

TEST_F(EffectUIPlayTest, ACriticalUpgradeShowsTheBannerAndTheMultipleFor12s) {
    play(UI_EFFECT_EQUIP_UPGRADE_SUC, 2.0);
    kqEffectUIPlayWnd* wnd = overlay();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(wnd->lbValue());
    EXPECT_EQ(wnd->getParent(), running.get());
    EXPECT_EQ(wnd->getLocalZOrder(), ZORDER_TOP);
    EXPECT_TRUE(wnd->isMainLayer());
    // The overlay sits on the scene without counting as a shown window; the banner's own
    // visibility says whether something plays.
    EXPECT_FALSE(wnd->isShow());
    ASSERT_EQ(wnd->effect().count(UI_EFFECT_EQUIP_UPGRADE_SUC), 1u);
    kqUIEffectGroup_1* group = wnd->effect().at(UI_EFFECT_EQUIP_UPGRADE_SUC).get();
    EXPECT_TRUE(group->texture()->isVisible());
    EXPECT_TRUE(wnd->nodeBaoji()->isVisible());
    // The multiple 2.0 is printed without decimals.
    EXPECT_EQ(wnd->lbValue()->getString(), "2");
    EXPECT_EQ(audio->played, std::vector<std::string>{AudioDefine::UI_EQUIP_UPGRADE});
    // The checks at 1.1 s and 1.3 s enclose the end of the banner at 1.2 s.
    h.stepSeconds(1.1);
    EXPECT_TRUE(wnd->nodeBaoji()->isVisible());
    h.stepSeconds(0.2);
    EXPECT_FALSE(wnd->nodeBaoji()->isVisible());
    EXPECT_FALSE(group->texture()->isVisible());
    // It stays on the scene, with nothing shown, for the next play.
    EXPECT_EQ(wnd->getParent(), running.get());
}

TEST_F(EffectUIPlayTest, WithoutACriticalValueTheMultipleStaysHidden) {
    // A missing value and a value of 0 mean the same, no critical hit: the banner plays, the
    // multiple does not appear.
    for (std::optional<double> crit : {std::optional<double>{}, std::optional<double>{0.0}}) {
        play(UI_EFFECT_EQUIP_UPGRADE_SUC, crit);
        kqEffectUIPlayWnd* wnd = overlay();
        ASSERT_NE(wnd, nullptr);
        EXPECT_FALSE(wnd->nodeBaoji()->isVisible());
        EXPECT_TRUE(wnd->effect().at(UI_EFFECT_EQUIP_UPGRADE_SUC)->texture()->isVisible());
    }
}

TEST_F(EffectUIPlayTest, AnEffectWithoutABannerShowsNothingAndIsSilent) {
    play(UI_EFFECT_HARVEST_SUC);
    kqEffectUIPlayWnd* wnd = overlay();
    ASSERT_NE(wnd, nullptr);
    // The overlay is opened all the same, but no group is made for an effect without a banner.
    EXPECT_TRUE(wnd->effect().empty());
    EXPECT_TRUE(audio->played.empty());
    play(0);
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(EffectUIPlayTest, GroupsAreMadeOnceAndDifferentBannersPlayTogether) {
    play(UI_EFFECT_LEVEL_UP_SUC);
    h.stepSeconds(0.5);
    play(UI_EFFECT_ACTIVE_SUC);
    kqEffectUIPlayWnd* wnd = overlay();
    ASSERT_EQ(wnd->effect().size(), 2u);
    kqUIEffectGroup_1* first = wnd->effect().at(UI_EFFECT_LEVEL_UP_SUC).get();
    kqUIEffectGroup_1* second = wnd->effect().at(UI_EFFECT_ACTIVE_SUC).get();
    EXPECT_TRUE(first->texture()->isVisible());
    EXPECT_TRUE(second->texture()->isVisible());
    // The first banner is now 1.3 s old and over, the second only 0.8 s old and still visible, so
    // each one runs on its own clock.
    h.stepSeconds(0.8);
    EXPECT_FALSE(first->texture()->isVisible());
    EXPECT_TRUE(second->texture()->isVisible());
    play(UI_EFFECT_LEVEL_UP_SUC);
    // The same pointer as before shows that the finished group was reused and not built again.
    EXPECT_EQ(wnd->effect().at(UI_EFFECT_LEVEL_UP_SUC).get(), first);
    // Stopping hides the banner at once, with time left on it.
    wnd->stopEffect(UI_EFFECT_ACTIVE_SUC);
    EXPECT_FALSE(second->texture()->isVisible());
}

TEST_F(EffectUIPlayTest, EachPlayMovesTheOverlayToTheSceneOnScreen) {
    play(UI_EFFECT_LEVEL_UP_SUC);
    h.stepSeconds(0.1);
    auto next = Scene::create();
    director()->replaceScene(next.get());
    // Some frames must pass so that the director has really switched scenes before the next play
    // asks for the running one.
    h.stepSeconds(0.1);
    play(UI_EFFECT_LEVEL_UP_SUC);
    EXPECT_EQ(overlay()->getParent(), director()->getRunningScene());
    EXPECT_EQ(overlay()->getParent(), next.get());
    // The banner also ends on time in the new scene, so moving the overlay does not lose the
    // running effect.
    h.stepSeconds(1.3);
    EXPECT_FALSE(overlay()->effect().at(UI_EFFECT_LEVEL_UP_SUC)->texture()->isVisible());
}

}  // namespace
