/*
 * Exercises the state machine at two levels. First a bare machine holds states that write each
 * enter, exit and update into a shared journal, so a whole sequence of calls can be compared as
 * one list. Then the real logo, login and main states run on stepped frames, and the checks read
 * the current id, the running scene's name, the game's globals and the log. In that second half
 * start() has to come first: it builds the global machine that the helpers and tests dereference.
 */
#include <gtest/gtest.h>

#include "native/kqHostHooks.hpp"

#include <climits>
#include <vector>

#include "engine/Log.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Scene.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/SceneExtend.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/city/kqMainState.hpp"
#include "game/gamelogic/login/kqLoginState.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/state/kqLogoScene.hpp"
#include "tests/game/GameTestSupport.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"

namespace {

// --- the machine alone, with states that record what happens to them ---------------------

struct Journal {
    std::vector<std::string> lines;
    std::vector<double> dts;
};

// Holds the journal by reference, so both states of a fixture write to one list and their calls
// keep their relative order. The name tells the lines apart, as in "enter logo".
class RecordingState : public kqGameState {
public:
    RecordingState(Journal& j, std::string name) : m_j(j), m_name(std::move(name)) {}
    void onEnter() override { m_j.lines.push_back("enter " + m_name); }
    void onExit() override { m_j.lines.push_back("exit " + m_name); }
    void onUpdate(double dt) override {
        m_j.lines.push_back("update " + m_name);
        m_j.dts.push_back(dt);
    }

private:
    Journal& m_j;
    std::string m_name;
};

class StateMachineTest : public gametest::GameTest {
protected:
    StateMachineTest() {
        // Only Logo and Login are registered. GameState_Scene stays empty on purpose, for the
        // tests that need a valid id with no state behind it.
        m.RegisterState(GameState_Logo, std::make_unique<RecordingState>(j, "logo"));
        m.RegisterState(GameState_Login, std::make_unique<RecordingState>(j, "login"));
    }
    // Declared before the machine, so it is built first and destroyed last. The states inside m
    // refer to it and must not outlive it.
    Journal j;
    kqGameStateMachine m;
};

TEST_F(StateMachineTest, RefusesIdsFromTheBoundUpAndAbsentStates) {
    // All three registrations are refused: the first two for an id at or above the bound, the
    // third for a null state. The count therefore stays at the fixture's 2.
    m.RegisterState(GameState_Max, std::make_unique<RecordingState>(j, "four"));
    m.RegisterState(7, std::make_unique<RecordingState>(j, "seven"));
    m.RegisterState(GameState_Scene, nullptr);
    EXPECT_EQ(m.m_kStates.size(), 2u);
    EXPECT_EQ(m.findState(GameState_Max), nullptr);
    EXPECT_EQ(m.findState(GameState_Scene), nullptr);
    EXPECT_NE(m.findState(GameState_Logo), nullptr);
}

TEST_F(StateMachineTest, ImmediateSwitchExitsThenEntersAndIgnoresTheCurrentState) {
    EXPECT_EQ(m.getCurrState(), nullptr);
    EXPECT_EQ(m.getCurrStateId(), GameState_Invalid);
    m.setStateImmediate(GameState_Logo);
    m.setStateImmediate(GameState_Login);
    // Asking for the current state again does nothing. Were it treated as a real switch, the
    // journal would also hold "exit login" and a second "enter login".
    m.setStateImmediate(GameState_Login);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"enter logo", "exit logo", "enter login"}));
    EXPECT_EQ(m.getCurrStateId(), GameState_Login);
    EXPECT_EQ(m.m_eNextState, GameState_Invalid);
}

TEST_F(StateMachineTest, ASwitchToAnUnregisteredIdExitsButEntersNothing) {
    m.setStateImmediate(GameState_Logo);
    // The old state is exited before the new one is looked up. When the lookup finds nothing, the
    // current id still says Logo and the wanted id stays in m_eNextState, whereas a completed
    // switch resets it to GameState_Invalid.
    m.setStateImmediate(GameState_Scene);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"enter logo", "exit logo"}));
    EXPECT_EQ(m.getCurrStateId(), GameState_Logo);
    EXPECT_EQ(m.m_eNextState, GameState_Scene);
}

TEST_F(StateMachineTest, ADeferredSwitchHappensAtTheStartOfTheNextUpdate) {
    m.setStateImmediate(GameState_Logo);
    // SetState only notes the id. The next update then exits logo, enters login and updates login
    // in the same call, so the new state doesn't wait a frame for its first update.
    m.SetState(GameState_Login);
    EXPECT_EQ(m.getCurrStateId(), GameState_Logo);
    m.update(1.0 / 30);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"enter logo", "exit logo", "enter login", "update login"}));
    m.SetState(GameState_Login);  // the current one: ignored
    EXPECT_EQ(m.m_eNextState, GameState_Invalid);
}

TEST_F(StateMachineTest, TheStateGetsTheDirectorsStepOnceADirectorFrame) {
    m.setStateImmediate(GameState_Logo);
    // The two drivers of the Scene state: the host's frame handler, then a scene's own update.
    auto scene = engine::Scene::create();
    director()->runWithScene(scene.get());
    scene->setUpdateCallback([this](float dt) { m.update(dt); });
    scene->scheduleUpdate();
    // Both drivers call the same update, so each frame runs the machine twice, the host's handler
    // first. The machine must not count that frame's time twice: the second run gets 0.
    director()->setFrameHandler([this](double dt) { m.update(dt); });
    h.stepFrames(2);
    // 1/32 has an exact binary form, so it compares equal even after passing through the float
    // parameter of the scene's callback.
    director()->setAnimationInterval(1.0 / 32);
    h.stepFrames(2);
    // Without the host's run, the scene's is the frame's first and passes the time on.
    director()->setFrameHandler(nullptr);
    h.stepFrames(1);
    // Two runs for each of the first four frames and one for the last make nine entries. Each
    // frame's first entry is the director's step and its second, where there is one, is 0.
    EXPECT_EQ(j.dts, (std::vector<double>{1.0 / 30, 0, 1.0 / 30, 0, 1.0 / 32, 0, 1.0 / 32, 0, 1.0 / 32}));
}

TEST_F(StateMachineTest, APurgeRequestedTwiceRunsOnceAtTheEndOfTheNextUpdate) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    engine::TextureCache* textures = director()->getTextureCache();
    auto unused = engine::Texture::fromPixels(1, 1, {0, 0, 0, 0}, "unused");
    textures->addTexture("unused", unused.get());
    // Drops the test's own reference, leaving the cache as the holder, which is what makes the
    // texture count as unused when the purge comes.
    unused.reset();
    // Only raises a request: nothing is logged until update runs. Two requests before that update
    // merge into one purge.
    m.freeUnusedMem();
    m.freeUnusedMem();
    EXPECT_EQ(countLogs("clear start"), 0);
    m.update(1.0 / 30);
    EXPECT_EQ(countLogs("clear start"), 1);
    EXPECT_EQ(countLogs("clear end"), 1);
    EXPECT_EQ(textures->getTextureForKey("unused"), nullptr);
    // The request was used up by the previous update, so this one must leave the count at 1.
    m.update(1.0 / 30);
    EXPECT_EQ(countLogs("clear start"), 1);
}

TEST_F(StateMachineTest, FreeForgetsTheStatesWithoutExitingThem) {
    m.setStateImmediate(GameState_Logo);
    // Drops the states without calling onExit, so the journal still ends at "enter logo". Cleanup
    // that lives in onExit doesn't run on this path.
    m.free();
    EXPECT_TRUE(m.m_kStates.empty());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"enter logo"}));
}

// --- the real states ------------------------------------------------------------------------

class RecordingSelf : public kqSelfRole {
public:
    void init() override {
        // The base init still runs, so the player is really set up, and the counter is added on
        // top. The three overrides below don't call the base: they only record.
        kqSelfRole::init();
        ++inits;
    }
    void onAfterEnterGame() override { ++entered; }
    void onBeforeExitGame() override { ++exited; }
    void update(double dt) override { dts.push_back(dt); }
    int inits = 0, entered = 0, exited = 0;
    std::vector<double> dts;
};

class StateFlowTest : public gametest::GameTest {
protected:
    explicit StateFlowTest(engine::Size frame = {1136, 640}) : gametest::GameTest(frame) {
        g_Layout = createLayout();
        // Kept under its own type so that tests can read the counters, while the game code reaches
        // the same object through g_Self.
        self = new RecordingSelf();
        g_Self = self;
    }
    // The flag has to be set before the machine is created, because creation already enters the
    // first state: Login when it is true, Logo when it is false.
    void start(bool autopatch) {
        kqGameCore::Instance().setAutopatchEnabled(autopatch);
        g_GameStateMachine = createStateMachine(kqLoginState::create(), kqMainState::create());
    }
    int state() const { return g_GameStateMachine->getCurrStateId(); }
    // Gives an empty name when no scene runs, so a check fails with a readable mismatch rather
    // than on a null pointer.
    std::string running() const {
        auto* s = director()->getRunningScene();
        return s ? s->getName() : "";
    }
    // Steps frames until the state changes (at most `seconds`); the frames it took.
    int stepUntilStateIsNot(int id, double seconds) {
        int frames = 0;
        // The limit assumes 30 frames a second: 10 seconds allow 300 frames. A state that never
        // changes ends the loop there instead of hanging the test.
        while (state() == id && frames < seconds * 30) {
            h.stepFrames(1);
            ++frames;
        }
        return frames;
    }
    RecordingSelf* self = nullptr;
};

TEST_F(StateFlowTest, WithTheAutoPatcherOnLogoIsNeverEnteredAndLoginShowsAtOnce) {
    start(true);
    EXPECT_EQ(state(), GameState_Login);
    EXPECT_EQ(running(), "kqLoginScene");
    EXPECT_FALSE(director()->isInTransition());
    ASSERT_NE(g_LoginScene->wndLogin(), nullptr);
    EXPECT_TRUE(g_LoginScene->wndLogin()->isShow());
    ASSERT_NE(g_LoginScene->layerScene(), nullptr);
    EXPECT_EQ(g_LoginScene->layerScene()->getParent(), g_LoginScene.get());
    EXPECT_EQ(self->inits, 1);
    // Six seconds is twice the length of the logo's timeline, so a logo that started late would
    // show up here.
    h.stepSeconds(6);
    EXPECT_EQ(state(), GameState_Login);
    EXPECT_EQ(g_LogoScene, nullptr);
    EXPECT_EQ(running(), "kqLoginScene");
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_TRUE(kqGlobalUtil::Instance().getPVRImagesHavePremultipliedAlpha());
}

TEST_F(StateFlowTest, TheLogoShowsAtOnceAndItsEndFadesToLoginThroughBlack) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    start(false);
    EXPECT_EQ(state(), GameState_Logo);
    EXPECT_EQ(running(), "kqLogoScene");
    EXPECT_FALSE(director()->isInTransition());
    ASSERT_NE(g_LogoScene, nullptr);
    ASSERT_NE(g_LogoScene->wndLogo(), nullptr);
    EXPECT_FALSE(g_LogoScene->wndLogo()->isFadeOver());

    // The tolerance below allows about 87 to 93 frames, well under the 300 this call may take.
    int frames = stepUntilStateIsNot(GameState_Logo, 10);
    EXPECT_EQ(state(), GameState_Login);
    // The logo's timeline is 3 s long.
    EXPECT_NEAR(frames / 30.0, 3.0, 0.1);
    // The global is already cleared while the director still holds the old scene for the fade.
    // That is why the outgoing scene is asked for through the director.
    EXPECT_EQ(g_LogoScene, nullptr);
    EXPECT_EQ(running(), "kqLoginScene");
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_EQ(director()->getOutgoingScene()->getName(), "kqLogoScene");
    // Halfway the screen is black: no light frame flashes between the scenes.
    h.stepSeconds(0.3);
    std::vector<engine::DrawCommand> cmds = h.draw();
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds.back().nodeKind, "Fade");
    EXPECT_EQ(cmds.back().color.r, 0);
    EXPECT_EQ(cmds.back().color.g, 0);
    EXPECT_EQ(cmds.back().color.b, 0);
    EXPECT_GT(cmds.back().color.a, 200);
    // The fade lasts 0.6 s, or 18 frames. Ten are already spent, so about 8 remain: (8 + 10) / 30
    // = 0.6. The tolerance of 0.02 is less than one frame, and the limit of 100 stops a fade that
    // never ends.
    int fadeFrames = 0;
    while (director()->isInTransition() && fadeFrames < 100) {
        h.stepFrames(1);
        ++fadeFrames;
    }
    // One frame of the fade ran with the switch, nine in the 0.3 s above.
    EXPECT_NEAR((fadeFrames + 10) / 30.0, 0.6, 0.02);
    // And it stays in Login.
    h.stepSeconds(5);
    EXPECT_EQ(state(), GameState_Login);
    EXPECT_EQ(countLogs("clear start"), 1);
}

TEST_F(StateFlowTest, AMissingLogoLayoutDoesNotHoldTheGameInLogo) {
    // Must precede start(), which enters the logo state and loads its layout. With only the
    // fixture folder as a root the layout isn't found, the window reports its fade as over at
    // once, and the next frame moves on to Login.
    director()->getFileUtils()->setResourceRoots({std::string(KQ_TEST_FIXTURES) + "/game"});
    start(false);
    EXPECT_EQ(state(), GameState_Logo);
    EXPECT_TRUE(g_LogoScene->wndLogo()->isFadeOver());
    h.stepFrames(1);
    EXPECT_EQ(state(), GameState_Login);
}

TEST_F(StateFlowTest, SwitchingToLoginWhileInLoginRebuildsNothing) {
    start(true);
    // Remembered only to compare identity: the same address afterwards means the scene wasn't
    // rebuilt. The init count staying at 1 shows the same for the player.
    kqLoginScene* scene = g_LoginScene.get();
    g_GameStateMachine->setStateImmediate(GameState_Login);
    EXPECT_EQ(g_LoginScene.get(), scene);
    EXPECT_EQ(self->inits, 1);
}

TEST_F(StateFlowTest, TheMainStatePassesTheDirectorsStepOnOnceAFrameAndZeroOnItsFirstUpdate) {
    start(true);
    g_GameStateMachine->setStateImmediate(GameState_Scene);
    EXPECT_EQ(state(), GameState_Scene);
    EXPECT_EQ(self->entered, 1);
    ASSERT_NE(g_MainScene, nullptr);
    ASSERT_NE(g_Guide, nullptr);
    EXPECT_TRUE(h.logged("kqMainState.onEnter"));
    h.stepFrames(30);
    // The host's frame handler and the main scene's own update both run the machine, in that
    // order: the first run of a frame passes the director's step on, the second 0.
    ASSERT_EQ(self->dts.size(), 60u);
    // Thirty frames with two runs each give 60 entries. Entry 0 is the first update after entering
    // and gets 0. Entries 2, 4 and so on up to 58 are the host's runs and get 1/30, and the odd
    // ones are the scene's second runs and get 0.
    for (size_t i = 0; i < self->dts.size(); ++i) EXPECT_EQ(self->dts[i], i > 0 && i % 2 == 0 ? 1.0 / 30 : 0) << i;
}

TEST_F(StateFlowTest, LeavingTheSceneStateFreesItsObjectsAndLoginStartsThePlayerAfresh) {
    start(true);
    kqLoginScene* firstLogin = g_LoginScene.get();
    g_GameStateMachine->setStateImmediate(GameState_Scene);
    h.stepSeconds(1);
    EXPECT_EQ(running(), "kqMainScene");
    g_GameStateMachine->setStateImmediate(GameState_Login);
    EXPECT_EQ(g_MainScene, nullptr);
    EXPECT_EQ(g_Guide, nullptr);
    EXPECT_EQ(g_QuickLink, nullptr);
    EXPECT_NE(g_CombatSystem, nullptr);  // kept until the next entry replaces it
    EXPECT_EQ(self->exited, 1);
    // One init came with the first login and the second with this return to it, so the player's
    // data is set up anew.
    EXPECT_EQ(self->inits, 2);
    EXPECT_NE(g_LoginScene.get(), firstLogin);
    EXPECT_EQ(running(), "kqLoginScene");
    // Unlike the first scene after start(), this one replaces a running scene, so there is
    // something to fade from.
    EXPECT_TRUE(director()->isInTransition());
}

TEST_F(StateFlowTest, ComingBackToTheForegroundShowsTheWelcomeBackOnlyInTheSceneState) {
    start(false);
    kqHost::enterForeground();
    g_GameStateMachine->setStateImmediate(GameState_Login);
    kqHost::enterForeground();
    // The log keeps adding up over the test: one return in Logo and one in Login make 2, with no
    // popup from either.
    EXPECT_EQ(countLogs("appWillEnterForeground"), 2);
    EXPECT_EQ(countLogs("popupWelcomeback"), 0);
    g_GameStateMachine->setStateImmediate(GameState_Scene);
    kqHost::enterForeground();
    EXPECT_EQ(countLogs("popupWelcomeback"), 1);
    kqHost::enterBackground();
    EXPECT_TRUE(h.logged("appDidEnterBackground"));
}

// A 4:3 frame instead of the default 1136 x 640. The layout is fitted to the width, which leaves
// room for bars above and below.
class NarrowStateFlowTest : public StateFlowTest {
protected:
    NarrowStateFlowTest() : StateFlowTest({1024, 768}) {}
};

TEST_F(NarrowStateFlowTest, TheLogoScenesBarsStayAboveTheLogoWindow) {
    start(false);
    ASSERT_NE(g_LogoScene, nullptr);
    auto* top = g_LogoScene->getChildByTag(SceneExtend::kTopBorderTag);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(g_LogoScene->wndLogo()->getParent(), nullptr);
    // Local z orders compare only among children of one parent, so the window must be a direct
    // child of the scene, like the bar, for the next check to mean anything.
    EXPECT_EQ(g_LogoScene->wndLogo()->getParent(), g_LogoScene.get());
    EXPECT_GT(top->getLocalZOrder(), g_LogoScene->wndLogo()->getLocalZOrder());
    // The logo layout sits between the bars.
    engine::Node* layout = g_LogoScene->wndLogo()->getChildren().front().get();
    // Scaling 1136 x 640 down to a width of 1024 gives a height of 576.9014. The remaining 768 -
    // 576.9014 = 191.0986 is split between the two bars, 95.5493 each.
    EXPECT_NEAR(layout->getPositionY(), 95.5493, 1e-3);
    // The drawn bars are the last things drawn.
    std::vector<engine::DrawCommand> cmds = h.draw();
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds.back().color, engine::Color4B(0, 0, 0, 255));
}

}  // namespace
