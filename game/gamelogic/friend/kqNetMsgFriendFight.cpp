#include "game/gamelogic/friend/kqNetMsgFriendFight.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

Json FriendPlayFightResultSynAck;

namespace kqNetMsgFriendFight {

namespace {

// The duel under way: the lineup it was asked with, then the ready answer's battle data.
struct Duel {
    int formationId = 0;
    Json layOut = Json::array();
    long long playerId = 0;
    Json battleInfo;
};
Duel s_duel;

// No treasure selector is in place yet: a duel is fought without a treasure.
long long selectedTreasure() { return 0; }

void FriendPlayFight_Ack(const Json& msg) {
    const Json& info = kqRecord::at(retData(msg), "BattleInfo");
    if (!info.is_object()) {
        echoInfo("FriendPlayFight_Ack: no battle data in the answer");
        return;
    }
    s_duel.battleInfo = info;
    // The battle system's friend duel is not in place yet: nothing starts.
    echoInfo("FriendPlayFight_Ack: the duel cannot start yet, no battle system for it");
}

void FriendPlayFightResultSyn_Ack(const Json& msg) {
    FriendPlayFightResultSynAck = retData(msg);
    sendEvent(kqGameEvent::Event_FriendFightResultSyn_Ack);
}

}  // namespace

void FriendPlayFight_Req(int formationId, const Json& layOut, long long playerId) {
    Json& body = msgTemplate("FriendPlayFightReq");
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    body["PlayerId"] = playerId;
    body["GodEquipId"] = selectedTreasure();
    s_duel = Duel{formationId, layOut, playerId, nullptr};
    send(&body, MSG_ID::FriendPlayFight_Req, "FriendPlayFight_Req");
}

void FriendPlayFightResultSyn_Req(const Json&) {
    echoInfo("FriendPlayFightResultSyn_Req: no duel result to send without the battle system");
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::FriendPlayFight_Ack, FriendPlayFight_Ack);
    net.registerAck(MSG_ID::FriendPlayFightResultSyn_Ack, FriendPlayFightResultSyn_Ack);
}

}  // namespace kqNetMsgFriendFight
