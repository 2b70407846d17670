#include "game/gamelogic/legion/kqNetMsgLegion.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"

namespace kqNetMsgLegion {

void LegionInfo_Req() {
    if (!g_NetMsgHandler) return;
    g_NetMsgHandler->PackMsg(msgTemplate("LegionInfoReq"), MSG_ID::LegionInfo_Req);
    echoInfo("LegionInfo_Req");
}

}  // namespace kqNetMsgLegion
