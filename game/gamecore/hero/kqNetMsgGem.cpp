/*
 * Sends the chosen gems to be composed and takes in the answer, which goes to the bag handler
 * first and then into the award collection. The answer function keeps nothing of the request; the
 * event at its end tells the gem window that the answer has been taken in.
 */
#include "game/gamecore/hero/kqNetMsgGem.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using kqRecord::Json;

namespace kqNetMsgGem {

namespace {

// The bracket stays open: the gem window shows the items gained after its animation.
void GemCompose_Ack(const Json& msg) {
    echoInfo("GemCompose_Ack");
    const Json& data = kqNetMsgFamily::retData(msg);
    if (g_Self && g_Self->kBagHandler) g_Self->kBagHandler->holdGemComposeAnswer(data);
    kqAwardGet::beginAwardGet();
    // Collected after the bracket opens, so the items count as gains; the wealth is applied
    // plainly and is not gathered.
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_GemsDecomposeSuccess);
}

}  // namespace

void GemCompose_Req(const std::vector<int>& gemTemplateIds) {
    Json body = Json::object();
    body["GemList"] = Json::array();
    // Repeated ids stay repeated: three gems of id 301 go out as [301, 301, 301].
    for (int tid : gemTemplateIds) body["GemList"].push_back(tid);
    kqNetMsgFamily::send(&body, MSG_ID::GemCompose_Req, "GemCompose_Req");
}

void registerHandlers(kqNetMsgHandler& net) { net.registerAck(MSG_ID::GemCompose_Ack, GemCompose_Ack); }

}  // namespace kqNetMsgGem
