// Science family.
#include <nlohmann/json.hpp>

#include "game/gamelogic/net/kqNetMsgHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"

// The null pointer selects the overload that sends an envelope without a body.
void kqNetMsgHandler::ScienceInfo_Req() {
    PackMsg(nullptr, MSG_ID::ScienceInfo_Req);
    echoInfo("ScienceInfo_Req");
}
