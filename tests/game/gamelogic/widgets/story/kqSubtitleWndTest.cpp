// The story subtitles and the picture pages, and the main scene's road for a new role.
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/widgets/story/kqSubtitleWnd.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/widgets/story/kqSpecialSubjectWnd.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

// Story 1 has two lines, the second with colour markup, so it serves for stepping and for the
// cleaned text. Story 2 has a single line that one tap ends, and it is also the story the main
// scene opens for a new role. No other id exists, which the test of a missing story relies on.
class SubtitleTest : public playertest::PlayerTest {
protected:
    SubtitleTest() {
        config->put(kqSubtitleCfg{std::make_shared<const playertest::Json>(playertest::Json::parse(R"([
            {"id": 1, "talk": {"content": [{"desc": "Line one"}, {"desc": "A [color=0xCD7CF6]hero[/color] rises"}]}},
            {"id": 2, "talk": {"content": [{"desc": "Where am I?"}]}}
        ])"))});
        // A new audio system for each test, since the window changes its mute state.
        g_Audio = createAudioSystem();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
    }

    // Looks in g_MainScene and not in the fixture's scene, so the main scene tests below can use
    // it for windows on the scene they create.
    kqSubtitleWnd* subtitle() const { return g_MainScene->getWnd<kqSubtitleWnd>(kqWnd::Subtitle); }
    // Reads the saved setting, which is separate from the audio system's current state. An empty
    // string stands for a setting never saved.
    std::string storedMute() const {
        return kqGameCore::Instance().getConfigValue(CONFIG_KEY_SETTING_MUSICMUTE).value_or("");
    }
};

// Steps count from 1, so the first tap leads to step 2. The tap after the last line closes the
// window and runs the callback.
TEST_F(SubtitleTest, EachTapShowsTheNextLineAndTheLastTapEndsTheStoryOnce) {
    int ends = 0;
    kqWnd::showSubtitle(*scene, 1, [&] { ++ends; });
    kqSubtitleWnd* wnd = subtitle();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_NE(wnd->modelLayer(), nullptr);  // modal over the scene
    EXPECT_EQ(wnd->lbSubtitle()->getString(), "Line one");
    h.tapNode(wnd->btnTouch());
    EXPECT_EQ(wnd->curStep(), 2);
    EXPECT_EQ(wnd->lbSubtitle()->getString(), "A hero rises");
    EXPECT_EQ(ends, 0);
    h.tapNode(wnd->btnTouch());
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(ends, 1);
    // Another end of the same story (a stray call) does not run the callback again.
    wnd->nextStep();
    EXPECT_EQ(ends, 1);
    // The window is kept and reused, with a new story and callback.
    kqWnd::showSubtitle(*scene, 2, [&] { ends += 10; });
    EXPECT_EQ(subtitle(), wnd);
    EXPECT_EQ(wnd->lbSubtitle()->getString(), "Where am I?");
    h.tapNode(wnd->btnTouch());
    EXPECT_EQ(ends, 11);
}

// Muting is saved as well as applied, so both must be put back. The pass that starts muted matters
// most: simply turning the music on at the end would override the player's own choice.
TEST_F(SubtitleTest, TheMusicIsSilentWhileUpAndComesBackAsThePlayerHadIt) {
    for (bool before : {false, true}) {
        g_Audio->setMusicMute(before);
        kqWnd::showSubtitle(*scene, 2, nullptr);
        EXPECT_TRUE(g_Audio->isMusicMute()) << before;
        EXPECT_EQ(storedMute(), "1");
        h.tapNode(subtitle()->btnTouch());
        EXPECT_EQ(g_Audio->isMusicMute(), before);
        EXPECT_EQ(storedMute(), before ? "1" : "0");
    }
}

// Whoever opened the story waits for its callback, so a missing story must still run it, at once
// and without a tap. The window stays hidden and the mute state is not touched.
TEST_F(SubtitleTest, AStoryTheTableLacksEndsAtOnceAndLeavesTheMusicAlone) {
    for (bool before : {false, true}) {
        g_Audio->setMusicMute(before);
        int ends = 0;
        kqWnd::showSubtitle(*scene, 3, [&] { ++ends; });
        EXPECT_EQ(ends, 1) << before;
        EXPECT_FALSE(subtitle()->isShow());
        EXPECT_EQ(g_Audio->isMusicMute(), before);
    }
}

// Opening and closing tags are removed independently, with no pairing. A valid opening tag goes
// even if nothing closes it, and a closing tag goes even when the opening one before it is
// malformed and stays.
TEST_F(SubtitleTest, ColourMarkupIsRemovedAndNothingElse) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"a [color=0xFF00aa]word[/color] b", "a word b"},
        {"[color=0x]x[/color]", "[color=0x]x"},      // an empty colour part stays
        {"[color=0xAB-1]y", "[color=0xAB-1]y"},      // not letters or digits up to the bracket
        {"[color=0x12]Tào [color=0x3]Tháo[/color]", "Tào Tháo"},
        {"plain [colour] text", "plain [colour] text"},
        {"[color=0xFFFFFF", "[color=0xFFFFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(kqSubtitleWnd::removeColorMarkup(c.text), c.shown) << c.text;
}

TEST_F(SubtitleTest, TheTapButtonPlaysTheGuideClickAndTheHintPulses) {
    kqWnd::showSubtitle(*scene, 2, nullptr);
    kqSubtitleWnd* wnd = subtitle();
    EXPECT_EQ(wnd->btnTouch()->getSoundTag(), SOUNDTAG_GUIDE);
    ASSERT_NE(wnd->lbContinue(), nullptr);
    // The opacity is near full after one pulse time and back down after the next. Bounds are used
    // and not exact values, because the time advances in whole frames.
    h.stepSeconds(kqSubtitleWnd::kPulseSeconds);
    EXPECT_GE(wnd->lbContinue()->getOpacity(), 250);
    h.stepSeconds(kqSubtitleWnd::kPulseSeconds);
    EXPECT_LE(wnd->lbContinue()->getOpacity(), 133);
}

// ---- the main scene's first windows ---------------------------------------------------------

class MainSceneStoryTest : public SubtitleTest {
protected:
    // Runs after SubtitleTest's constructor, so the stories and audio are already in place.
    // g_MainScene is emptied for the scene that the test itself creates.
    MainSceneStoryTest() {
        g_Guide = kqGuide::create();
        g_MainScene.reset();
    }
    // The scene is freed here, before the base fixture is taken down. A test that ends before
    // creating it leaves main null.
    ~MainSceneStoryTest() override {
        if (main) main->free();
    }
    engine::RefPtr<kqMainScene> main;
};

TEST_F(MainSceneStoryTest, ANewRoleSeesTheSubtitlesThenRoleCreation) {
    // An empty name is what marks the role as new.
    g_Self->setName("");
    g_Guide->holdPower();
    main = kqMainScene::create();
    director()->runWithScene(main.get());
    h.stepFrames(1);
    // The guide was held before the scene was made, so this shows that the road for a new role
    // switches it on again by itself.
    EXPECT_TRUE(g_Guide->isPowerOn());
    kqSubtitleWnd* wnd = subtitle();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_EQ(wnd->storyId(), 2);
    EXPECT_EQ(wnd->lbSubtitle()->getString(), "Where am I?");
    // Role creation must not be open yet: it comes when the story ends, through the tap below.
    EXPECT_EQ(main->getWnd(kqWnd::RoleCreate), nullptr);

    h.tapNode(wnd->btnTouch());
    EXPECT_FALSE(wnd->isShow());
    kqBaseWnd* create = main->getWnd(kqWnd::RoleCreate);
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isShow());
    // The city waits for the name.
    EXPECT_EQ(main->mainWnd(), nullptr);
}

TEST_F(MainSceneStoryTest, ANamedRoleSeesThePicturePagesAndOnePressLetsTheTutorialRun) {
    g_Self->setName("Lưu Bị");
    main = kqMainScene::create();
    director()->runWithScene(main.get());
    h.stepFrames(1);
    // For a named role the guide stays off until the picture pages are closed, so the tutorial
    // cannot start on top of them.
    EXPECT_FALSE(g_Guide->isPowerOn());
    EXPECT_NE(main->mainWnd(), nullptr);
    auto* pages = main->getWnd<kqSpecialSubjectWnd>(kqWnd::SpecialSubject);
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isShow());
    EXPECT_EQ(pages->btnCount(), 1);
    engine::SpriteFrameCache* frames = director()->getSpriteFrameCache();
    // The pages' pictures are loaded for as long as the window is up and dropped from the frame
    // cache when it closes, as the check after the tap shows.
    ASSERT_NE(frames->getSpriteFrameByName("special1.jpg"), nullptr);
    EXPECT_EQ(pages->spritePage()->getContentSize(), (engine::Size{1136, 640}));
    EXPECT_EQ(main->getWnd(kqWnd::Subtitle), nullptr);

    h.tapNode(pages->btnKnow());
    EXPECT_FALSE(pages->isShow());
    EXPECT_TRUE(g_Guide->isPowerOn());
    EXPECT_EQ(frames->getSpriteFrameByName("special1.jpg"), nullptr);

    // Shown again, it starts at the first page with its pictures back.
    g_Guide->holdPower();
    kqWnd::showSpecialSubjectWnd(*main);
    EXPECT_EQ(pages->btnCount(), 1);
    EXPECT_NE(frames->getSpriteFrameByName("special1.jpg"), nullptr);
}

}  // namespace
