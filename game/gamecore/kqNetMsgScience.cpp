/*
 * Sends the science request without a body; with no network object it neither sends nor logs.
 */
#include "game/gamecore/kqNetMsgScience.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"

namespace kqNetMsgScience {

void ScienceInfo_Req() {
    if (!g_NetMsgHandler) return;
    g_NetMsgHandler->PackMsg(nullptr, MSG_ID::ScienceInfo_Req);
    echoInfo("ScienceInfo_Req");
}

}  // namespace kqNetMsgScience
