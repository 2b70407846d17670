/*
 * Sends the legion battle's requests and turns the answers into handler updates, events and
 * windows. A member fight runs from the matching request, which leaves its three teams in a shared
 * template, through the checked answer, which puts legion, player and seed into the legion-battle
 * handler, to the combat system and back through sendBattleResult, whose request is built from
 * both stores. Both must keep their values until the result has been sent. Notes left in the
 * handler steer what some answers do next. registerHandlers has to run before answers or battle
 * results can reach this code.
 */
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"

#include <functional>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;


namespace kqNetMsgLegionBattle {

namespace {

// Null while there is no self role or it holds no legion-battle handler; callers test the result
// before using it.
kqLegionBattleHandler* battle() { return g_Self ? g_Self->kLegionBattleHandler.get() : nullptr; }

// Called as an argument of openOver, so it finds the window that was running before the new one
// opens.
kqBaseWnd* heldWnd(kqWndId id) { return kqWndStack::runningWnd(id); }

// The window of `id`, just opened, covers `under` (when that exists), which becomes its previous
// window and shows again as it closes.
void coverWith(kqWndId id, kqBaseWnd* under) {
    kqWndStack* stack = kqWndStack::running();
    kqBaseWnd* w = stack ? stack->getWnd(id) : nullptr;
    // Nothing is covered when the window did not open, when no window lies beneath it, or when
    // both are the same window, which would otherwise be hidden and made its own predecessor.
    if (!w || !under || under == w) return;
    under->setVisibleWithBackGround(false);
    w->setPrevWnd(under);
}

// Opens the window of `id` with `open`, over `under`.
void openOver(kqWndId id, kqBaseWnd* under, const std::function<void(kqWndStack&)>& open) {
    onWndStack([&](kqWndStack& stack) { open(stack); });
    // The lookup by id needs the new window on the stack, so covering follows opening.
    coverWith(id, under);
}

void LegionFightStateInfo_Ack(const Json& msg) {
    if (auto* h = battle()) h->updateLegionFightStateInfo(retData(msg));
}

void LegionFightApply_Ack(const Json&) {
    auto* h = battle();
    if (!h) return;
    // Set before either event goes out, so that a listener reading the state finds 1.
    h->setSelfApplyState(1);
    // The answer itself is not read; the SetTeam note in the handler picks the event, and one of
    // the two goes out, never both.
    if (h->takeNote(kqLegionBattleHandler::Note::SetTeam)) {
        sendEvent(kqGameEvent::Event_LegionBattleSetteam);
    } else {
        sendEvent(kqGameEvent::Event_LegionBattleApply);
    }
}

void LegionFightMatchingLegion_Ack(const Json& msg) {
    if (auto* h = battle()) h->updateLegionFightList(retData(msg));
}

void LegionFightMatchingMember_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // An answer that starts a battle is checked first: a forged one spends nothing and
    // starts nothing.
    if (!kqBattleExchange::checkedBattleInfo(data, "LegionFightMatchingMember_Ack")) return;
    // Held before the battle starts, because the result request takes its legion id, player id and
    // random seed from here.
    if (auto* h = battle()) h->holdMatchedFight(data);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    // The wealth above has been updated by now even when the battle does not start; the event goes
    // out only when it does.
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_LEGIONBATTLE, data)) return;
    sendEvent(kqGameEvent::Event_Legionbattle_Fight_Ack);
}

void LegionFightMatchingMemberFightSys_Ack(const Json& msg) {
    const Json& data = retData(msg);
    const Json& self = kqRecord::at(data, "selfLegionInfo");
    auto* h = battle();
    // The handler settles the fight and returns the gain; without a handler the record's SelfGrade
    // is shown as it is.
    const double gain = h ? h->settleMemberFight(self) : kqRecord::number(self, "SelfGrade");
    kqCombatResult::answerArrived(data);
    onWndStack([&](kqWndStack& stack) { kqWnd::showLegionBattleBalance(stack, data, gain); });
}

void LegionFightMemberState_Ack(const Json& msg) {
    auto* h = battle();
    if (!h) return;
    h->updateLegionBattleFormation(retData(msg));
    // The formation is updated either way, but a window opens only if a note asks for it. Fight is
    // tried first and Sign only when there is no Fight note; the note also decides which window
    // ends up beneath the team window.
    if (h->takeNote(kqLegionBattleHandler::Note::Fight)) {
        openOver(kqWnd::LegionBattleSetteam, heldWnd(kqWnd::LegionBattleFight), kqWnd::showLegionBattleSetteamWnd);
    } else if (h->takeNote(kqLegionBattleHandler::Note::Sign)) {
        openOver(kqWnd::LegionBattleSetteam, heldWnd(kqWnd::LegionBattleSign), kqWnd::showLegionBattleSetteamWnd);
    }
}

void sendBattleResult(const kqCombatResult::ClientBattleResult& r) {
    const auto* h = battle();
    // Without a handler the seed is a null value, and the request sends it as such.
    const Json seed = h ? h->matchedFight().randomSeed : Json();
    // The 0 and the empty array fill parameters that the request ignores. Result is wrapped in an
    // object because the request looks it up by key.
    LegionFightMatchingMemberFightSys_Req(0, Json::array(), seed, Json{{"Result", r.Result}});
}

}  // namespace

void LegionFightStateInfo_Req() {
    send(&msgTemplate("LegionFightStateInfoReq"), MSG_ID::LegionFightStateInfo_Req, "LegionFightStateInfo_Req");
}

void LegionFightApply_Req(const Json& teams) {
    // A copy, so the caller's teams stay as they are. Anything but an object is replaced by an
    // empty one, since adding a string key to an array or a number would throw; the request then
    // carries GodEquipId alone.
    Json body = teams.is_object() ? teams : Json::object();
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    send(&body, MSG_ID::LegionFightApply_Req, "LegionFightApply_Req");
}

void LegionFightMatchingLegion_Req() {
    send(&msgTemplate("LegionFightMatchingLegionReq"), MSG_ID::LegionFightMatchingLegion_Req,
         "LegionFightMatchingLegion_Req");
}

void LegionFightMatchingMember_Req(long long legionId) {
    // A reference to the shared template, not a copy: the teams written here are read again by the
    // result request, and a further matching request overwrites them.
    Json& body = msgTemplate("LegionFightMatchingMemberReq");
    body["LegionId"] = legionId;
    auto* h = battle();
    // The loop below relies on this check, as it uses each lineup pointer untested.
    if (!h || !h->hasFightFormations()) return;
    for (int team = 1; team <= 3; ++team) {
        const kqBaseFormation* lineup = h->fightFormation(team);
        // The team number ends the key: team 2 fills FormationId2 and LayOut2.
        body["FormationId" + std::to_string(team)] = lineup->techId;
        // Parentheses convert the slots themselves; with braces the JSON library could wrap them
        // in one more array.
        body["LayOut" + std::to_string(team)] = Json(lineup->slots);
    }
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    send(&body, MSG_ID::LegionFightMatchingMember_Req, "LegionFightMatchingMember_Req");
}

// The teams are those of the matching request, whatever the lineups hold by now.
void LegionFightMatchingMemberFightSys_Req(int, const Json&, const Json& randomSeed, const Json& result) {
    const Json& matched = msgTemplate("LegionFightMatchingMemberReq");
    Json body = Json::object();
    const auto* h = battle();
    body["LegionId"] = h ? h->matchedFight().legionId : 0;
    body["PlayerId"] = h ? h->matchedFight().playerId : 0;
    // These are the names the matching loop builds, so the two places have to change together.
    for (const char* key : {"FormationId1", "FormationId2", "FormationId3", "LayOut1", "LayOut2", "LayOut3"})
        body[key] = kqRecord::at(matched, key);
    body["RandomSeed"] = randomSeed;
    // A result without a Result value is sent as 0.
    const Json resultValue = kqRecord::at(result, "Result").is_null() ? Json(0) : kqRecord::at(result, "Result");
    const Json energy = kqCombatResult::legendEnergy();
    // Fills the ticket's level id place with 0; the player id takes the last place.
    const Json levelId = 0;
    // The ticket is computed from the same result, energy and seed that the message carries, so a
    // value changed in one place must change in the other. PlayerId is read back out of body and
    // therefore has to be set before this step.
    body["BattleResult"] = Json{
        {"Result", resultValue},
        {"Energy", energy},
        {"Ticket", kqBattleExchange::getCombatCheckTicket(&resultValue, &energy, &randomSeed, &levelId, &body["PlayerId"])}};
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    send(&body, MSG_ID::LegionFightMatchingMemberFightSys_Req, "LegionFightMatchingMemberFightSys_Req");
}

void LegionFightMemberState_Req(long long playerId, long long legionId) {
    Json& body = msgTemplate("LegionFightMemberStateReq");
    body["PlayerId"] = playerId;
    body["LegionId"] = legionId;
    send(&body, MSG_ID::LegionFightMemberState_Req, "LegionFightMemberState_Req");
}

void LegionFightLogInfo_Req() {
    send(&msgTemplate("LegionFightLogInfoReq"), MSG_ID::LegionFightLogInfo_Req, "LegionFightLogInfo_Req");
}

void LegionFightMemberRank_Req() {
    send(&msgTemplate("LegionFightMemberRankReq"), MSG_ID::LegionFightMemberRank_Req, "LegionFightMemberRank_Req");
}

void LegionFightLegionList_Req() {
    send(&msgTemplate("LegionFightLegionListReq"), MSG_ID::LegionFightLegionList_Req, "LegionFightLegionList_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    // The handler gets these two requests as functions to call, so it can send them without
    // including this code.
    kqLegionBattleHandler::sendStateRequest = LegionFightStateInfo_Req;
    kqLegionBattleHandler::sendMatchingLegionRequest = LegionFightMatchingLegion_Req;
    net.registerAck(MSG_ID::LegionFightStateInfo_Ack, LegionFightStateInfo_Ack);
    net.registerAck(MSG_ID::LegionFightApply_Ack, LegionFightApply_Ack);
    net.registerAck(MSG_ID::LegionFightMatchingLegion_Ack, LegionFightMatchingLegion_Ack);
    net.registerAck(MSG_ID::LegionFightMatchingMember_Ack, LegionFightMatchingMember_Ack);
    net.registerAck(MSG_ID::LegionFightMatchingMemberFightSys_Ack, LegionFightMatchingMemberFightSys_Ack);
    net.registerAck(MSG_ID::LegionFightMemberState_Ack, LegionFightMemberState_Ack);
    // The inner lambda refers to msg without copying it, so the window has to be built before the
    // handling of this answer ends. The same holds for the two ranks below.
    net.registerAck(MSG_ID::LegionFightLogInfo_Ack, [](const Json& msg) {
        openOver(kqWnd::LegionBattleLog, heldWnd(kqWnd::LegionBattleFight),
                 [&](kqWndStack& stack) { kqWnd::showLegionBattleLogWnd(stack, retData(msg)); });
    });
    net.registerAck(MSG_ID::LegionFightMemberRank_Ack, [](const Json& msg) {
        openOver(kqWnd::LegionBattleMemberRank, heldWnd(kqWnd::LegionBattleFight),
                 [&](kqWndStack& stack) { kqWnd::showLegionBattleMemberRankWnd(stack, retData(msg)); });
    });
    net.registerAck(MSG_ID::LegionFightLegionList_Ack, [](const Json& msg) {
        // This rank covers the sign window, while the log and the member rank above cover the
        // fight window.
        openOver(kqWnd::LegionBattleLastweekRank, heldWnd(kqWnd::LegionBattleSign),
                 [&](kqWndStack& stack) { kqWnd::showLegionBattleLastweekRankWnd(stack, retData(msg)); });
    });
    // Registers the sender for this battle type together with the id of the answer to the request
    // it sends.
    kqCombatResult::registerSender(COMBAT_TYPE_LEGIONBATTLE, sendBattleResult, MSG_ID::LegionFightMatchingMemberFightSys_Ack);
}

}  // namespace kqNetMsgLegionBattle
