/*
 * Builds the game's global objects at start-up and takes them down again in two separate stages.
 * entry installs the error trap, loads the string table and calls startUp, which creates the
 * globals, registers the network handlers and hooks the control events. While the game runs,
 * onControlEvent plays the controls' sounds through the audio global. exit frees and deletes the
 * network, model, login and state objects, while releaseLongLivedGlobals lets go of the layout,
 * audio, bubbles, mask textures and scenes.
 */
#include "game/gamemain/kqGame.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/FileUtils.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/kqBase64Encode.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/login/kqChannelPostUtil.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqMusicState.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/bag/kqNetMsgBag.hpp"
#include "game/gamecore/city/kqNetMsgBuilding.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamecore/hero/kqNetMsgGem.hpp"
#include "game/gamecore/hero/kqNetMsgGodEquip.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/social/kqNetMsgMail.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamecore/city/kqNetMsgScience.hpp"
#include "game/gamecore/shop/kqNetMsgShop.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/shop/kqNetMsgVip.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/arena/kqNetMsgArena.hpp"
#include "game/gamelogic/battle/kqNetMsgBattle.hpp"
#include "game/gamelogic/chat/kqNetMsgChat.hpp"
#include "game/gamelogic/city/kqBackKey.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainState.hpp"
#include "game/gamelogic/city/kqNetMsgOnlineAward.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/friend/kqNetMsgFriendFight.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBoss.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/herotrial/kqNetMsgHeroTrial.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginState.hpp"
#include "game/gamelogic/login/kqNameUtil.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/login/kqNetMsgIap.hpp"
#include "game/gamelogic/login/kqNetMsgOvanta.hpp"
#include "game/gamelogic/net/kqNetMsgError.hpp"
#include "game/gamelogic/net/kqNetWindows.hpp"
#include "game/gamelogic/pata/kqNetMsgPata.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/state/kqLogoScene.hpp"
#include "game/gamelogic/warpath/kqNetMsgWarPath.hpp"
#include "game/gamelogic/yuanzheng/kqNetMsgYuanZheng.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamemain/ErrorTrap.hpp"
#include "game/gamemain/kqScriptErrorDialog.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

namespace game {

// An error other than missing data ends startUp midway but not the program: it is reported and
// entry returns normally. The globals that startUp would have created after that point are then
// missing, so code that uses them, such as exit, has to test them first.
void entry() {
    // Goes first so that a failure while the string table loads already finds the trap in place.
    installErrorTrap();
    try {
        // The constants' text tables look texts up while they load: the string table first.
        loadStringTable();
        startUp();
    } catch (const kqMissingDataModule&) {
        // No game to run without its data: the host says so and stops.
        throw;
    } catch (...) {
        engine::reportError("start-up", std::current_exception());
    }
}

void startUp() {
    // The stored configuration has to be in before getConfigValue is asked for anything, such as
    // the updateres_post flag at the end of this function.
    kqGameCore::Instance().loadConfig();

    // The search paths come before the steps that load resources, such as the two mask textures
    // below.
    addResourceSearchPaths();
    echoDebug("finish ot set file path");
    // The codec checks itself once as it comes into use, into the log only.
    kqBase64Encode::test();

    g_Layout = createLayout();
    // errorTrap skips the dialog while this global is null, so an error raised before this line is
    // reported without one.
    g_ScriptErrorDialog = createScriptErrorDialog();
    g_NetMsgHandler = createNetMsgHandler();
    // The model and login objects do not exist yet on this first pass, so a registerHandlers
    // function must not use g_Self, g_DataConfig or g_Login while registering; its handlers may
    // look them up when a message arrives.
    registerNetMessages(*g_NetMsgHandler);
    g_DataConfig = createDataConfig();
    g_Login = createLogin();
    g_Self = createSelfRole();
    g_Audio = createAudioSystem();
    g_GameEventMgr = createGameEventMgr();
    g_GameStateMachine = createStateMachine(kqLoginState::create(), kqMainState::create());
    // This is the address of a shared instance and not an object made for this pointer, so exit
    // calls free on it but must not delete it.
    g_MessageBox = &kqMessageBox::instance();
    g_Bubble = kqBubble::create();
    g_BubbleBroadcast = kqBubble_Broadcast::create();
    // The model shows its popups and bubbles through the screens from here on.
    kqWnd::registerScreens();
    g_MusicState = kqMusicState::create();
    g_NameUtil = kqNameUtil::create();
    g_NameUtil->init();

    registerGlobalEventHook();
    kqBackKey::install();

    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // The local reference ends with this block, so the global takes one of its own through retain,
    // which releaseLongLivedGlobals gives back. If the image does not load, the global is left as
    // it was.
    if (engine::RefPtr<engine::Texture> t = textures->addImage(MASK_NOMRML_TEX_PATH)) {
        MASK_NOMRML_TEX = t.get();
        MASK_NOMRML_TEX->retain();
    }
    if (engine::RefPtr<engine::Texture> t = textures->addImage(MASK_FRAG_TEX_PATH)) {
        MASK_FRAG_TEX = t.get();
        MASK_FRAG_TEX->retain();
    }

    const std::string platform = kqGlobalUtil::Instance().getTargetPlatform();
    v_PutoutLog = !(platform == TARGET_PLATFORM_ANDROID || platform == TARGET_PLATFORM_IOS);

    // The flag goes first, so the report is sent at most once per installation, whether it
    // arrives or not. The store gives numbers back as text: the number 1 reads "1".
    std::optional<std::string> posted = kqGameCore::Instance().getConfigValue("updateres_post");
    // A flag that was never stored counts the same as one with another value: the report is still
    // to be sent.
    if (!posted || *posted != "1") {
        kqGameCore::Instance().setConfigValue("updateres_post", "1");
        kqGameCore::Instance().saveConfig();
        kqChannelPostUtil::IOS_PostResUpdateData();
    }
    echo("finish create global handler");
}

// Each feature class adds its own handlers to the object passed in, so a new feature's messages
// need a line here. The caller must have created the handler object already, as it is taken by
// reference.
void registerNetMessages(kqNetMsgHandler& net) {
    // Ownership of the window object moves into the handler, so nothing here has to delete it.
    net.setScreen(std::make_unique<kqNetWindows>());
    kqNetMsgError::registerHandlers(net);
    kqNetMsgBattle::registerHandlers(net);
    kqNetMsgWarPath::registerHandlers(net);
    kqNetMsgPata::registerHandlers(net);
    kqNetMsgArena::registerHandlers(net);
    kqNetMsgHeroTrial::registerHandlers(net);
    kqNetMsgYuanZheng::registerHandlers(net);
    kqNetMsgLogin::registerHandlers(net);
    kqNetMsgOvanta::registerHandlers(net);
    kqNetMsgIap::registerHandlers(net);
    kqNetMsgPlayer::registerHandlers(net);
    kqNetMsgHero::registerHandlers(net);
    kqNetMsgBuilding::registerHandlers(net);
    kqNetMsgScience::registerHandlers(net);
    kqNetMsgEquip::registerHandlers(net);
    kqNetMsgGem::registerHandlers(net);
    kqNetMsgGodEquip::registerHandlers(net);
    kqNetMsgBag::registerHandlers(net);
    kqNetMsgShop::registerHandlers(net);
    kqNetMsgOnlineAward::registerHandlers(net);
    kqNetMsgChat::registerHandlers(net);
    kqNetMsgFriend::registerHandlers(net);
    kqNetMsgFriendFight::registerHandlers(net);
    kqNetMsgRank::registerHandlers(net);
    kqNetMsgMail::registerHandlers(net);
    kqNetMsgGift::registerHandlers(net);
    kqNetMsgActivity::registerHandlers(net);
    kqNetMsgTask::registerHandlers(net);
    kqNetMsgVip::registerHandlers(net);
    kqNetMsgLegion::registerHandlers(net);
    kqNetMsgLegionActivity::registerHandlers(net);
    kqNetMsgLegionBattle::registerHandlers(net);
    kqNetMsgLegionBoss::registerHandlers(net);
    kqNetMsgWorld::registerHandlers(net);
}

namespace {
// Takes the pointer by reference so that the global itself becomes null. Deleting null does
// nothing, so a global that was never created, or was already dropped, can be passed without a
// test.
template <class T>
void drop(T*& p) {
    delete p;
    p = nullptr;
}
}  // namespace

// Works in two passes: first free is called on the objects, and then they are deleted. While one
// object's free runs, the others still exist, so it can reach them through their globals; deleting
// each right after its own free would leave the later ones with null pointers to the earlier ones.
void exit() {
    // The control and back key hooks go before the objects, so that no input reaches code that
    // works with half of them gone.
    unregisterGlobalEventHook();
    kqBackKey::uninstall();
    if (g_NetMsgHandler) g_NetMsgHandler->free();
    if (g_Self) g_Self->free();
    if (g_DataConfig) g_DataConfig->free();
    if (g_GameStateMachine) g_GameStateMachine->free();
    if (g_Login) g_Login->free();
    if (g_GameEventMgr) g_GameEventMgr->free();
    if (g_MessageBox) g_MessageBox->free();
    if (g_NameUtil) g_NameUtil->free();
    if (g_ScriptErrorDialog) g_ScriptErrorDialog->free();

    // g_MessageBox has no line in this pass because it is not owned. Layout, audio and the bubbles
    // are left alone too, as releaseLongLivedGlobals handles them.
    drop(g_NetMsgHandler);
    drop(g_Self);
    drop(g_DataConfig);
    drop(g_GameStateMachine);
    g_GameData.reset();
    drop(g_Login);
    drop(g_GameEventMgr);
    drop(g_NameUtil);
    drop(g_MusicState);
    drop(g_ScriptErrorDialog);
}

void registerGlobalEventHook() { engine::Control::setEventHook(onControlEvent); }

void unregisterGlobalEventHook() { engine::Control::setEventHook(nullptr); }

// Chooses the sound for a control event. The touch and drag phases listed first are silent, and
// whatever gets past them plays either the control's own sound or the common click.
void onControlEvent(engine::ControlEvent event, engine::Control* control) {
    using E = engine::ControlEvent;
    switch (event) {
        case E::TouchDown:
        case E::TouchMove:
        case E::DragInside:
        case E::DragOutside:
        case E::DragEnter:
        case E::DragExit:
        case E::TouchEnd: return;
        default: break;
    }
    // Audio is created late in startUp and dropped in releaseLongLivedGlobals, and the hook may be
    // called outside that span.
    if (!g_Audio) return;
    if (control) {
        // There are three outcomes: a tag with a sound name plays that sound, a tag mapped to the
        // empty name returns in silence, and a tag without a mapping falls through to the common
        // click. An event without a control ends at the click as well.
        if (std::optional<std::string> sound = ESoundTag(control->getSoundTag())) {
            // The silent tag maps to the empty sound, which plays nothing.
            if (!sound->empty()) g_Audio->playSound(*sound);
            return;
        }
    }
    g_Audio->playSound(AudioDefine::UI_CLICK);
}

// Can be called a second time without harm to the dropped objects and textures, because their
// pointers are null after the first call.
void releaseLongLivedGlobals() {
    drop(g_Layout);
    // Once this is null, onControlEvent returns before it plays anything, even if the hook is
    // still set.
    drop(g_Audio);
    // They hold themselves and may sit on a scene: released, not deleted.
    kqBubble::releaseBubble(g_Bubble);
    kqBubble_Broadcast::releaseTicker(g_BubbleBroadcast);
    drop(g_CombatSystem);
    drop(g_NewFuncOpen);
    drop(g_Guide);
    drop(g_QuickLink);
    // Gives back the reference startUp took with retain. The texture cache may hold references of
    // its own, so the texture is released here and not deleted.
    if (MASK_NOMRML_TEX) MASK_NOMRML_TEX->release();
    if (MASK_FRAG_TEX) MASK_FRAG_TEX->release();
    // Cleared so that neither a later call nor other code uses a texture whose reference has been
    // given up.
    MASK_NOMRML_TEX = MASK_FRAG_TEX = nullptr;
    g_LogoScene.reset();
    // The login scene holds itself until it is freed; freeing twice is harmless.
    if (g_LoginScene) g_LoginScene->free();
    g_LoginScene.reset();
    g_MainScene.reset();
    v_PutoutLog.reset();
}

}  // namespace game
