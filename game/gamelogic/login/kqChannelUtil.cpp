#include "game/gamelogic/login/kqChannelUtil.hpp"

#include "game/gamecore/kqConstants.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/state/kqGameState.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

namespace kqChannelUtil {

namespace {
// Survives a return to the login state on purpose: the next login compares the SDK's user
// with it.
std::string& sdkUser() {
    static std::string user;
    return user;
}

bool inLoginState() { return g_GameStateMachine && g_GameStateMachine->getCurrStateId() == GameState_Login; }

// The channel's own login: the publisher's account window, or the SDK's.
void openChannelLogin(const std::string& channel) {
    if (channel == kqLogin::kPublisherChannel) {
        if (g_LoginScene) g_LoginScene->showOvantaAccount();
        return;
    }
    kqGlobalUtil::Instance().loginGame();
}

}  // namespace

void onLoginTokenValidByChanelType() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    if (util.getTargetPlatform() != TARGET_PLATFORM_ANDROID || util.getChannelType().empty()) return;
    // The channel takes the player through its own login again.
    openChannelLogin(util.getChannelType());
}

void onSetChannelTypeByChanelType(const std::string& channel) {
    if (!g_Login) return;
    if (channel == kqLogin::kPublisherChannel) g_Login->useChannel(g_Login->platform(), ETokenType::Android100000);
}

void onLoginAreaShowSdkReq() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    const std::string channel = util.getChannelType();
    if (!util.getLoginState()) {
        openChannelLogin(channel);
        return;
    }
    if (g_Login) g_Login->reqAreaList();
    onLoginReqByChanelType(channel);
}

void onLoginReqByChanelType(const std::string& channel) {
    if (!g_Login) return;
    if (channel == kqLogin::kPublisherChannel)
        kqNetMsgLogin::LS_LoginReq(g_Login->tokenType(), g_Login->iMEI() + ";" + g_Login->tokenOvanta());
}

void initSdkLoginState() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    sdkUser() = util.getLoginState() ? util.getUserId() : std::string();
}

void checkSdkLoginStateChange() {
    if (!g_Login || !g_Login->isLogined()) return;
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    if (!util.getLoginState() && !inLoginState()) {
        kqNetMsgLogin::Logout_Req();
        if (g_GameStateMachine) g_GameStateMachine->setStateImmediate(GameState_Login);
    }
    if (sdkUser().empty()) return;
    if (util.getUserId() != sdkUser()) {
        kqNetMsgLogin::Logout_Req();
        sdkUser().clear();
        if (g_GameStateMachine && !inLoginState()) g_GameStateMachine->setStateImmediate(GameState_Login);
    }
}

const std::string& rememberedSdkUser() { return sdkUser(); }

void resetSdkLoginState() { sdkUser().clear(); }

}  // namespace kqChannelUtil
