#include "game/gamelogic/login/kqChannelUtil.hpp"

#include "game/gamelogic/login/kqLogin.hpp"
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

}  // namespace

void onLoginTokenValidByChanelType() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    if (util.getTargetPlatform() != TARGET_PLATFORM_ANDROID || util.getChannelType().empty()) return;
    // The channel's SDK takes the player through its own login again.
    util.loginGame();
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
