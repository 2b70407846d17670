/*
 * Sends the campaign level's ready and result requests, and applies their answers to the player's
 * data and the combat system. A good ready answer starts a battle. When that battle ends, the
 * registered sender takes the level from the battle's own record and the lineup from the ready
 * request's shared template, so both must still hold their values then. A local test battle sends
 * nothing and hands a made-up answer to the same result handler. The callbacks set in
 * registerHandlers let the message core ask about, settle, resend or refuse the pending result.
 */
#include "game/gamelogic/battle/kqNetMsgBattle.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "protocol/MsgIds.hpp"

using Json = nlohmann::ordered_json;

namespace kqNetMsgBattle {

using kqBattleExchange::checkStartCombatTicket;
using kqBattleExchange::getCombatCheckTicket;
using kqBattleExchange::selectedGodEquipId;

namespace {


// Gives nullptr when the combat system or its result is missing. Callers ask again on each use
// instead of keeping the pointer.
kqCombatResult* currentResult() { return g_CombatSystem ? g_CombatSystem->combatResult.get() : nullptr; }

// A field of the last campaign ready request, as the request's shared template still holds
// it; the templates are put back at every logout, so one account's lineup never goes out in
// another's result: -1 and an empty text before any ready request of the account.
Json lastReadyField(const char* key, const Json& before) {
    // This is the body LevelBattleReady_Req filled in place, so it shows the values of the latest
    // request, whether or not its battle started.
    const Json& ready = msgTemplateOf(MSG_ID::LevelBattleReady_Req);
    auto it = ready.find(key);
    return it == ready.end() ? before : *it;
}

// A null record, a record that is no object and a missing key all give nullptr, so lookups can be
// chained without checks between them. The pointer leads into the record and is good only while
// that record lives unchanged.
const Json* member(const Json* record, const char* key) {
    if (!record || !record->is_object()) return nullptr;
    auto it = record->find(key);
    return it == record->end() ? nullptr : &*it;
}


// The made-up answer a local test battle hands the level result handler.
void answerLocalLevelResult(const kqCombatResult::ClientBattleResult& result) {
    const Json* record = g_CombatSystem && g_CombatSystem->combatData
                             ? g_CombatSystem->combatData->getRecord(COMBAT_TYPE_LOCALTEST)
                             : nullptr;
    Json data = Json::object();
    // Keys the record lacks are left out of the answer, and the result handler then reads them as
    // 0.
    for (const char* key : {"ForceMapId", "ForceLevelId", "LevelMode"})
        if (const Json* v = member(record, key)) data[key] = *v;
    data["Result"] = result.Result;
    // The envelope has the shape of a server answer with Ret 0, so stars, player data and events
    // take the same path as after a real level.
    LevelBattleResultSyn_Ack(Json{{"Ret", 0}, {"RetData", data}});
}

void sendLevelResult(const kqCombatResult::ClientBattleResult& result) {
    const Json* record = g_CombatSystem && g_CombatSystem->combatData
                             ? g_CombatSystem->combatData->getRecord(COMBAT_TYPE_LEVEL)
                             : nullptr;
    // A missing record or key counts as 0, so the request still goes out with its full set of
    // fields.
    const auto number = [&](const char* key) {
        const Json* v = member(record, key);
        return v ? kqRecord::whole(*v) : 0;
    };
    LevelBattleResultSyn_Req(number("LevelMode"), number("ForceMapId"), number("ForceLevelId"), result.Result);
}

}  // namespace

// The request is written into the shared template, not into a copy. FormationId and LayOut must
// stay there until the result request reads them back through lastReadyField.
void LevelBattleReady_Req(int levelMode, int forceMapId, int forceLevelId, int formationId, const Json& layOut) {
    Json& body = msgTemplateOf(MSG_ID::LevelBattleReady_Req);
    body["LevelMode"] = levelMode;
    body["ForceMapId"] = forceMapId;
    body["ForceLevelId"] = forceLevelId;
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    body["GodEquipId"] = selectedGodEquipId();
    kqNetMsgFamily::send(&body, MSG_ID::LevelBattleReady_Req, "LevelBattleReady_Req");
}

// Wealth is applied before the ticket check, so the new amounts stay even when the battle is
// refused. The event goes out last, and only after startBattle has succeeded, so its listeners can
// count on a battle.
void LevelBattleReady_Ack(const Json& msg) {
    echoInfo("LevelBattleReady_Ack");
    const Json& data = kqNetMsgFamily::retData(msg);
    if (const Json* wealth = member(&data, "Wealth")) kqAwardGet::updateWealthPlain(*wealth);
    const Json* info = member(&data, "BattleInfo");
    if (!checkStartCombatTicket(info)) {
        echo("LevelBattleReady_Ack: the start ticket does not match; no battle");
        return;
    }
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, data)) return;
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_LevelBattleReady_Ack);
}

void LevelBattleResultSyn_Req(int levelMode, int forceMapId, int forceLevelId, int result) {
    Json& body = msgTemplateOf(MSG_ID::LevelBattleResultSyn_Req);
    // The ticket call takes pointers to Json values, hence these locals. Energy and seed are read
    // once and used for both the body and the ticket; reading them again could make the two
    // disagree.
    const Json resultValue = result;
    const Json energy = kqCombatResult::legendEnergy();
    const Json seed = kqCombatFormula::getRandomSeed();
    const Json levelId = forceLevelId;
    // This value goes into the ticket alone; the body has no field for it.
    const Json playerId = 0;
    body["LevelMode"] = levelMode;
    body["ForceMapId"] = forceMapId;
    body["ForceLevelId"] = forceLevelId;
    body["FormationId"] = lastReadyField("FormationId", -1);
    body["LayOut"] = lastReadyField("LayOut", "");
    body["RandomSeed"] = seed;
    body["GodEquipId"] = selectedGodEquipId();
    body["BattleResult"] = Json{{"Result", resultValue},
                                {"Energy", energy},
                                {"Ticket", getCombatCheckTicket(&resultValue, &energy, &seed, &levelId, &playerId)}};
    kqNetMsgFamily::send(&body, MSG_ID::LevelBattleResultSyn_Req, "LevelBattleResultSyn_Req");
}

// The pending result hears of the answer first, then the player's data and stars change, and the
// event follows, so its listeners read the new state.
void LevelBattleResultSyn_Ack(const Json& msg) {
    echoInfo("LevelBattleResultSyn_Ack");
    const Json& data = kqNetMsgFamily::retData(msg);
    kqCombatResult::answerArrived(data);
    if (g_Self) {
        if (const Json* base = member(&data, "BaseInfo"); base && base->is_object()) g_Self->updateBaseInfo(*base);
        if (const Json* change = member(&data, "DataChange"); change && change->is_object())
            g_Self->updateBagAndHeroData(*change);
    }
    if (kqWarPathHandler* h = g_Self ? g_Self->kWarPathHandler.get() : nullptr) {
        const auto number = [&](const char* key) {
            const Json* v = member(&data, key);
            return v ? kqRecord::whole(*v) : 0;
        };
        const int mode = number("LevelMode"), force = number("ForceMapId");
        // Result is also the number of stars passed on: 3 is handed over as 3, while 0 or less
        // leaves the level's stars untouched.
        if (number("Result") > 0) h->updateLevelStar(mode, force, number("ForceLevelId"), number("Result"));
        if (const Json* info = member(&data, "LevelInfo"); info && mode != ELevelMode::ELevelMode_Normal)
            h->ResetEliteLevel(force, *info, mode);
    }
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_LevelBattleResultSyn_Ack);
    // A chapter's end brings its god equipment: the answer carries the player's list whole.
    if (const Json* gods = member(&data, "GodEquipsInfo"); gods && g_Self && g_Self->kGodEquipHandler)
        g_Self->kGodEquipHandler->updateGodEquipListAckData(*gods);
    // Sent after the list update so listeners see the new list; it also goes out when the answer
    // carried no list.
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_GodEquip_ListDataAck);
    if (g_Self && g_Self->kHeroHandler) g_Self->kHeroHandler->checkClientShowHero2007();
}

void registerHandlers(kqNetMsgHandler& net) {
    // None of these callbacks captures a result. They look up the current one when called, so a
    // single registration serves battle after battle, and without a result they do nothing or
    // answer false.
    kqNetMsgHandler::PendingResult result;
    result.pending = [] {
        const kqCombatResult* r = currentResult();
        return r && r->breqCombatResult;
    };
    // An answer matches only while a request is pending and its id is the awaited one; other
    // messages that arrive meanwhile leave the result pending.
    result.answers = [](int msgId) {
        const kqCombatResult* r = currentResult();
        return r && r->breqCombatResult && r->pendingAnswerId() == msgId;
    };
    result.settle = [] {
        if (kqCombatResult* r = currentResult()) r->settle();
    };
    result.resend = [] {
        if (kqCombatResult* r = currentResult()) r->sendServerResult();
    };
    result.refused = [] {
        if (kqCombatResult* r = currentResult()) r->refuse();
    };
    net.setPendingResult(std::move(result));
    net.registerAck(MSG_ID::LevelBattleReady_Ack, LevelBattleReady_Ack);
    net.registerAck(MSG_ID::LevelBattleResultSyn_Ack, LevelBattleResultSyn_Ack);
    kqCombatResult::registerSender(COMBAT_TYPE_LEVEL, sendLevelResult, MSG_ID::LevelBattleResultSyn_Ack);
    // The local sender calls the answer handler directly, so there is no message id to wait for
    // and 0 stands in its place.
    kqCombatResult::registerSender(COMBAT_TYPE_LOCALTEST, answerLocalLevelResult, 0);
}

}  // namespace kqNetMsgBattle
