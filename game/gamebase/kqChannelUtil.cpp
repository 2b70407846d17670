#include "game/gamebase/kqChannelUtil.hpp"

#include "game/gamemain/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

namespace kqChannelUtil {

void onLoginTokenValidByChanelType() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    if (util.getTargetPlatform() != TARGET_PLATFORM_ANDROID || util.getChannelType().empty()) return;
    // The channel's SDK takes the player through its own login again.
    util.loginGame();
}

}  // namespace kqChannelUtil
