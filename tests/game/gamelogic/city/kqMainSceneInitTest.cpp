// How the main scene starts: a named role reaches the city at once, a new role only the story
// and role creation, with no city and no channel connection until the city is shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

// Starts the scene with an empty or a real role name, then reads the outcome from the windows the
// scene holds and from the calls recorded by the transport. The name must be set before the scene
// is created and shown, because the two starts differ in nothing else. The fixture makes the guide
// first and deletes it last, so it exists for as long as the scene does.
class MainSceneInitTest : public nettest::NetTest {
protected:
    MainSceneInitTest() { g_Guide = kqGuide::create(); }
    ~MainSceneInitTest() override {
        // The scene is null until start() has run, hence the check.
        if (scene) scene->free();
        g_MainScene.reset();
        delete g_Guide;
        g_Guide = nullptr;
    }
    void start(const std::string& name) {
        g_Self->setName(name);
        scene = kqMainScene::create();
        director()->replaceScene(scene.get());
    }
    // Counts recorded calls that begin with "connect"; rfind with position 0 matches at the start
    // alone, so "disconnect" is not counted.
    int connects() const {
        return static_cast<int>(std::count_if(transport->wsCalls.begin(), transport->wsCalls.end(),
                                              [](const std::string& c) { return c.rfind("connect", 0) == 0; }));
    }

    engine::RefPtr<kqMainScene> scene;
};

TEST_F(MainSceneInitTest, ANewRoleSeesTheStoryFirstWithNoCityAndNoChannelUntilTheCityIsShown) {
    start("");
    EXPECT_TRUE(g_Guide->isPowerOn());
    EXPECT_EQ(scene->mainWnd(), nullptr);
    EXPECT_NE(scene->getWnd(kqWnd::Subtitle), nullptr);
    EXPECT_EQ(connects(), 0);
    h.stepFrames(3);
    EXPECT_EQ(scene->mainWnd(), nullptr);
    EXPECT_EQ(connects(), 0);
    scene->showMain();
    ASSERT_NE(scene->mainWnd(), nullptr);
    EXPECT_TRUE(scene->mainWnd()->isShow());
    EXPECT_EQ(connects(), 1);
    // Every showing of the city reconnects.
    scene->showMain();
    EXPECT_EQ(connects(), 2);
}

TEST_F(MainSceneInitTest, ANamedRoleGetsTheCityThenTheSpecialSubjectOnTopWithTheTutorialPaused) {
    start("Lưu Bị");
    EXPECT_FALSE(g_Guide->isPowerOn());
    ASSERT_NE(scene->mainWnd(), nullptr);
    kqBaseWnd* subject = scene->getWnd(kqWnd::SpecialSubject);
    ASSERT_NE(subject, nullptr);
    EXPECT_TRUE(subject->isShow());
    // At least two entries, the city and the subject, are needed for "on top" to mean anything;
    // the back of the list is the topmost window.
    ASSERT_GE(scene->watchWndList().size(), 2u);
    EXPECT_EQ(scene->watchWndList().back(), subject);
    EXPECT_EQ(connects(), 1);
    EXPECT_EQ(scene->getWnd(kqWnd::Subtitle), nullptr);
}

}  // namespace
