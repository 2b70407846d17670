/*
 * Drives the login scene from client start to logout and checks which windows exist, which node
 * holds them and in what order they draw. Tests reach the scene through the global g_LoginScene,
 * open windows with its show methods, step frames through the harness h, then look at the node
 * tree, the audio events or the draw commands. The scene keeps a window after its first show, so
 * several checks compare pointers taken before and after a second call. The fixture switches the
 * auto-patcher on before it calls the game's entry function, and a derived fixture repeats that
 * start in a 4:3 frame, where the scene has border bars.
 */
#include "game/gamelogic/login/kqLoginScene.hpp"

#include <gtest/gtest.h>

#include "engine/Audio.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/login/kqRegisterWnd.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

// The client started with the auto-patcher on: the Login state is the first.
class kqLoginSceneTest : public gametest::GameTest {
protected:
    // The frame size is a parameter so that a derived fixture can start the same client in another
    // window shape.
    explicit kqLoginSceneTest(engine::Size frame = {1136, 640}) : GameTest(frame) {
        kqGameCore::Instance().setAutopatchEnabled(true);
        game::entry();
    }
    // Reads the global on each call, because a logout replaces the scene object. The raw pointer
    // holds no reference, so a test that needs the old scene afterwards must keep its own RefPtr.
    kqLoginScene* scene() const { return g_LoginScene.get(); }
};

TEST_F(kqLoginSceneTest, FirstEntryShowsTheSceneAtOnceWithItsBackgroundAndTheLoginWindow) {
    ASSERT_TRUE(scene());
    EXPECT_EQ(director()->getRunningScene(), scene());
    EXPECT_FALSE(director()->isInTransition());
    ASSERT_TRUE(scene()->layerScene());
    EXPECT_EQ(scene()->layerScene()->getParent(), scene());
    ASSERT_NE(scene()->layerScene()->config(), nullptr);
    EXPECT_FALSE(scene()->layerScene()->skeletonList().empty());
    ASSERT_TRUE(scene()->wndLogin());
    EXPECT_EQ(scene()->wndLogin()->getParent(), scene());
    // The login window is a direct child of the scene and has no modal layer. The windows opened
    // by the show methods hang below a layer instead, and there the layer is the scene's child.
    EXPECT_FALSE(scene()->wndLogin()->modelLayer());
    // On the desktop the login window opens the account window at once; nothing else is
    // made before it is asked for.
    ASSERT_TRUE(scene()->wndAccount());
    EXPECT_TRUE(scene()->wndAccount()->isShow());
    EXPECT_FALSE(scene()->wndServerNotice());
    EXPECT_FALSE(h.logged("invalid sceneId"));
}

TEST_F(kqLoginSceneTest, EveryShowMakesItsWindowOnceModalOverTheScene) {
    kqLoginScene* s = scene();
    // The getter is a lambda because the field must be read after the show call, not when the
    // table is built.
    struct Case {
        const char* name;
        std::function<void()> show;
        std::function<kqBaseWnd*()> field;
    };
    const std::vector<Case> cases = {
        {"account", [s] { s->showAccount(); }, [s] { return s->wndAccount().get(); }},
        {"register", [s] { s->showRegister(); }, [s] { return s->wndRegister().get(); }},
        {"server list", [s] { s->showServerList(); }, [s] { return s->wndServerList().get(); }},
        {"server notice", [s] { s->showServerNotice(); }, [s] { return s->wndServerNotice().get(); }},
        {"publisher account", [s] { s->showOvantaAccount(); }, [s] { return s->wndOvantaAccount().get(); }},
        {"publisher register", [s] { s->showOvantaRegister(); }, [s] { return s->wndOvantaRegister().get(); }},
        {"forgotten password", [s] { s->showOvantaForgetPwd(); }, [s] { return s->wndOvantaForgetPwd().get(); }},
        {"binding", [s] { s->showOvantaBangding(1); }, [s] { return s->wndOvantaBangding().get(); }},
        {"password reset", [s] { s->showOvantaFindPwd(2); }, [s] { return s->wndOvantaFindPwd().get(); }},
    };
    // The account window is already open from the scene's start, so in that case even the first
    // show is a repeat.
    for (const Case& c : cases) {
        c.show();
        kqBaseWnd* wnd = c.field();
        ASSERT_NE(wnd, nullptr) << c.name;
        EXPECT_TRUE(wnd->isShow()) << c.name;
        ASSERT_TRUE(wnd->modelLayer()) << c.name;
        EXPECT_EQ(wnd->modelLayer()->getParent(), s) << c.name;
        // The layer is remembered so that the second show can be checked for reusing it; another
        // pointer would mean another layer was made for the same window.
        ModalLayer* layer = wnd->modelLayer();
        c.show();
        EXPECT_EQ(c.field(), wnd) << c.name;
        EXPECT_EQ(wnd->modelLayer(), layer) << c.name;
    }
    // The arguments passed through the table must have reached the windows. The reset window is
    // then shown again with 1 while still open, so its 2 has to be replaced rather than kept from
    // the first show.
    EXPECT_EQ(s->wndOvantaBangding()->regisertType(), 1);
    EXPECT_EQ(s->wndOvantaFindPwd()->bindtype(), 2);
    s->showOvantaFindPwd(1);
    EXPECT_EQ(s->wndOvantaFindPwd()->bindtype(), 1);
}

TEST_F(kqLoginSceneTest, ShowingTheServerNoticeTwiceRefreshesItTwiceAndLeavesOneWindow) {
    scene()->showServerNotice();
    scene()->showServerNotice();
    // The count follows the shows, not the windows made: two shows give 2 although one object
    // served both.
    EXPECT_EQ(scene()->wndServerNotice()->refreshCount(), 2);
    // The window sits below its modal layer, so it is a grandchild of the scene and the search has
    // to go one level deeper than the scene's own children.
    int notices = 0;
    for (const auto& child : scene()->getChildren())
        for (const auto& inner : child->getChildren()) notices += inner.get() == scene()->wndServerNotice().get();
    EXPECT_EQ(notices, 1);
}

TEST_F(kqLoginSceneTest, TheRegistrationOpensEmptyEachTime) {
    scene()->showRegister();
    kqRegisterWnd* wnd = scene()->wndRegister().get();
    ASSERT_TRUE(wnd && wnd->editAccount() && wnd->editPwd() && wnd->editRepeat());
    // The boxes are filled first, since boxes that had stayed empty would pass the final check
    // without being cleared.
    wnd->editAccount()->setText("nguoichoi");
    wnd->editPwd()->setText("matkhau");
    wnd->editRepeat()->setText("matkhau");
    wnd->onReturn();
    scene()->showRegister();
    for (engine::EditBox* box : {wnd->editAccount().get(), wnd->editPwd().get(), wnd->editRepeat().get()})
        EXPECT_EQ(box->getText(), "") << "typing would go onto the last opening's entries";
}

TEST_F(kqLoginSceneTest, HidesTheRegistrationAndTheServerList) {
    scene()->hideRegisteWnd();  // not made yet: nothing happens
    scene()->hideServerList();
    scene()->showRegister();
    scene()->showServerList();
    scene()->hideRegisteWnd();
    scene()->hideServerList();
    EXPECT_FALSE(scene()->wndRegister()->isShow());
    EXPECT_FALSE(scene()->wndServerList()->isShow());
    // Hiding takes the modal layer off the scene but keeps the window object, which is why the
    // window can still be asked here and shown again below.
    EXPECT_EQ(scene()->wndRegister()->modelLayer()->getParent(), nullptr);
    scene()->showServerList();
    EXPECT_TRUE(scene()->wndServerList()->isShow());
}

// Every frame runs the two windows' updates, whether they are shown or not.
class CountingNotice : public kqServerNoticeWnd {
public:
    // Counts without calling the base update, so the number is exactly how often the scene ran it.
    void onFrameUpdate() override { ++frames; }
    int frames = 0;
};

TEST_F(kqLoginSceneTest, FrameUpdateRunsTheServerNoticeShownOrNot) {
    // The test makes this window itself and puts it in the scene's slot, so it calls initBase() by
    // hand before handing it over.
    auto notice = engine::make<CountingNotice>();
    notice->initBase();
    scene()->setServerNoticeWnd(notice);
    h.stepFrames(3);
    EXPECT_EQ(notice->frames, 3);
    scene()->showServerNotice();
    scene()->wndServerNotice()->hide();
    h.stepFrames(2);
    // Three frames before any show and two after the hide add up to 5. It also shows that
    // showServerNotice() kept the window set above instead of making its own.
    EXPECT_EQ(notice->frames, 5);
}

TEST_F(kqLoginSceneTest, TheLoginScenePlaysTheLoginTrackOnceAtTheFightVolume) {
    h.stepFrames(5);
    ASSERT_TRUE(g_Audio);
    EXPECT_EQ(g_Audio->currentMusic(), AudioDefine::BGM_LOGIN);
    // The current track alone would not reveal a restart, so the start events are counted too.
    int starts = 0;
    for (const engine::Audio::Event& e : director()->getAudio()->events())
        starts += e.kind == engine::Audio::Event::Kind::PlayMusic;
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(director()->getAudio()->getBackgroundMusicVolume(), 0.8f);
}

TEST_F(kqLoginSceneTest, LogoutBuildsNewWindowObjects) {
    scene()->showAccount();
    scene()->showServerList();
    // These references keep the old objects alive across the logout. Without them a new object
    // could land on a freed address, and the pointer comparisons at the end could fail by chance.
    engine::RefPtr<kqLoginScene> before = g_LoginScene;
    engine::RefPtr<kqLoginWnd> login = scene()->wndLogin();
    engine::RefPtr<kqAccountWnd> account = scene()->wndAccount();
    engine::RefPtr<kqServerListWnd> servers = scene()->wndServerList();

    g_GameStateMachine->setStateImmediate(GameState_Scene);
    // The checks come after a second of stepped frames, which gives the state change time to
    // finish.
    h.stepSeconds(1);
    // The freed scene holds nothing any more.
    EXPECT_FALSE(before->wndLogin());
    EXPECT_FALSE(before->wndAccount());
    EXPECT_FALSE(before->layerScene());
    EXPECT_EQ(before->getChildrenCount(), 0u);
    // The account window lives on only through the reference taken above, and must not keep a
    // parent from the scene that was left.
    EXPECT_EQ(account->getParent(), nullptr);

    g_GameStateMachine->setStateImmediate(GameState_Login);
    h.stepSeconds(1);
    ASSERT_TRUE(scene());
    EXPECT_NE(scene(), before.get());
    EXPECT_NE(scene()->wndLogin().get(), login.get());
    scene()->showAccount();
    scene()->showServerList();
    EXPECT_NE(scene()->wndAccount().get(), account.get());
    EXPECT_NE(scene()->wndServerList().get(), servers.get());
    EXPECT_TRUE(scene()->layerScene());
}

class kqLoginSceneNarrowTest : public kqLoginSceneTest {
protected:
    kqLoginSceneNarrowTest() : kqLoginSceneTest({1024, 768}) {}
};

TEST_F(kqLoginSceneNarrowTest, BarsStayAboveTheBackgroundAndEveryWindow) {
    scene()->showAccount();
    scene()->showServerNotice();
    engine::Node* top = scene()->getChildByTag(SceneExtend::kTopBorderTag);
    engine::Node* bottom = scene()->getChildByTag(SceneExtend::kBottomBorderTag);
    ASSERT_TRUE(top && bottom);
    for (const auto& child : scene()->getChildren()) {
        if (child.get() == top || child.get() == bottom) continue;
        // Strictly lower is required, since equal orders would not settle which node is drawn on
        // top. Only the top bar is compared here; the draw commands below cover the bottom one.
        EXPECT_LT(child->getLocalZOrder(), top->getLocalZOrder()) << child->kindName();
    }
    // Drawn last: the bars' two rectangles close the frame.
    auto cmds = h.draw();
    // size() is unsigned, so with fewer than two commands the indexes below would wrap round to
    // huge values. The assertion ends the test before that.
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds[cmds.size() - 1].tag, SceneExtend::kBottomBorderTag);
    EXPECT_EQ(cmds[cmds.size() - 2].tag, SceneExtend::kTopBorderTag);
}

}  // namespace

namespace {

TEST_F(kqLoginSceneTest, ToastAndQuestionShowOverTheLoginWindows) {
    scene()->showAccount();
    g_MessageBox->showYesNo("Thông báo", "Thoát trò chơi?");
    g_Bubble->bubbleInfo("Sai mật khẩu");
    // The expected stack from back to front is the account window's layer, the question box, then
    // the bubble. The two comparisons below check neighbours, which fixes the whole order.
    ModalLayer* account = scene()->wndAccount()->modelLayer();
    ModalLayer* box = g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._wnd.get();
    EXPECT_EQ(box->getParent(), scene());
    EXPECT_GT(box->getLocalZOrder(), account->getLocalZOrder());
    EXPECT_EQ(g_Bubble->getParent(), scene());
    EXPECT_GT(g_Bubble->getLocalZOrder(), box->getLocalZOrder());
    h.stepSeconds(0.5);
    // The client's end releases the bubble while it sits on the scene.
}

}  // namespace
