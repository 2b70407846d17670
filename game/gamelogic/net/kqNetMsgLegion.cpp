// Legion family: membership and management.
#include <nlohmann/json.hpp>

#include "game/gamelogic/net/kqMsgTemplates.hpp"
#include "game/gamelogic/net/kqNetMsgHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"

// Sends the shared template as it stands; the request fills in no field of its own.
void kqNetMsgHandler::LegionInfo_Req() {
    PackMsg(msgTemplate("LegionInfoReq"), MSG_ID::LegionInfo_Req);
    echoInfo("LegionInfo_Req");
}
