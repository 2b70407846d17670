/*
 * Sends the tower's requests and applies the answers to the player's tower handler, wealth and
 * award list, then tells the windows through game events. A fight runs through three steps that
 * share one remembered record: the request stores the floor and lineup, the ready answer adds the
 * seed, and the result request is put together from both. Answer handlers store their data before
 * they send their event, so that listeners can read it; the fight's ready answer stores its seed
 * last. registerHandlers() ties the answers to the network and the result request to the combat
 * result code.
 */
#include "game/gamelogic/pata/kqNetMsgPata.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNetMsgFamily;

namespace {

// The tower battle as the last fight request and ready answer left it.
struct PataBattle {
    int curLevel = 0, levelIndex = 0, formationId = 0, godEquipId = 0;
    Json layOut = 0;
    Json seed = 0;
};

// A function-local static: one record, made on first use and shared by all fights, so a new fight
// request overwrites the one before.
PataBattle& rememberedPataBattle() {
    static PataBattle battle;
    return battle;
}

// Null without a player or a tower handler; the answer handlers then skip the tower part and carry
// on with the rest.
kqFubenHandler* fuben() { return g_Self ? g_Self->kFubenHandler.get() : nullptr; }

}  // namespace

namespace kqNetMsgPata {

void PataInfo_Req() {
    Json& body = msgTemplateOf(MSG_ID::PataInfo_Req);
    send(&body, MSG_ID::PataInfo_Req, "PataInfo_Req");
}

void PataInfo_Ack(const Json& msg) {
    echoInfo("PataInfo_Ack");
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo("PataInfo_Ack: no RetData record; nothing changes");
        // Returns before the event, so listeners are not told of a change that did not happen.
        return;
    }
    if (kqFubenHandler* h = fuben()) h->updatePataInfo(data);
    sendEvent(kqGameEvent::Event_PataInfo_Ack);
}

void PataFight_Req(int curLevel, int levelIndex, int formationId, const Json& layOut) {
    // A reference, so the assignments write into the object msgTemplateOf() hands out and not into
    // a copy. Keep setting each field on each call, or a value from an earlier request could go
    // out again.
    Json& body = msgTemplateOf(MSG_ID::PataFight_Req);
    // Read once, so the treasure sent and the one remembered for the result request are the same
    // even if the selection changes during the battle.
    const int godEquipId = kqBattleExchange::selectedGodEquipId();
    body["CurLevel"] = curLevel;
    body["LevelIndex"] = levelIndex;
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    body["GodEquipId"] = godEquipId;
    send(&body, MSG_ID::PataFight_Req, "PataFight_Req");
    // Kept at sending time, because the result request has only these values to name the fight.
    // The seed is not touched here; it changes when a ready answer has started a battle.
    PataBattle& r = rememberedPataBattle();
    r.curLevel = curLevel;
    r.levelIndex = levelIndex;
    r.formationId = formationId;
    r.layOut = layOut;
    r.godEquipId = godEquipId;
}

void PataFight_Ack(const Json& msg) {
    echoInfo("PataFight_Ack");
    const Json& data = retData(msg);
    const Json* info = kqBattleExchange::checkedBattleInfo(data, "tower");
    if (!info) return;
    // A battle that does not start sends no event and leaves the remembered seed as it was.
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_PATA, data)) return;
    sendEvent(kqGameEvent::Event_PataFight_Ack);
    rememberedPataBattle().seed = kqRecord::at(*info, "RandomSeed");
}

void PataFightResult_Req(int result) {
    Json& body = msgTemplateOf(MSG_ID::PataFightResult_Req);
    // Of the fight's values only the result and the energy are new here; the rest comes from the
    // record. After PataFight_Req(12, 3, 1, layOut), a result of 2 goes out with CurLevel 12,
    // LevelIndex 3 and FormationId 1, whatever floor the player looks at by then.
    const PataBattle& r = rememberedPataBattle();
    // The ticket function takes pointers, so its inputs need named locals. The same resultValue
    // and energy go into the body and the ticket; reading the energy a second time could make the
    // two disagree.
    const Json resultValue = result;
    const Json energy = kqCombatResult::legendEnergy();
    const Json levelId = r.levelIndex;
    const Json playerId = 0;
    body["CurLevel"] = r.curLevel;
    body["LevelIndex"] = r.levelIndex;
    body["FormationId"] = r.formationId;
    body["LayOut"] = r.layOut;
    body["GodEquipId"] = r.godEquipId;
    body["RandomSeed"] = r.seed;
    body["BattleResult"] =
        Json{{"Result", resultValue},
             {"Energy", energy},
             {"Ticket", kqBattleExchange::getCombatCheckTicket(&resultValue, &energy, &r.seed, &levelId, &playerId)}};
    send(&body, MSG_ID::PataFightResult_Req, "PataFightResult_Req");
}

void PataFightResult_Ack(const Json& msg) {
    echoInfo("PataFightResult_Ack");
    const Json& data = retData(msg);
    // Held before the check below, so the handler gets this answer even when it is not a record.
    if (kqFubenHandler* h = fuben()) h->holdFightResult(data);
    if (data.is_object()) {
        // Each part is looked up by itself: one that is absent is skipped and the others still
        // apply.
        if (const Json* wealth = record(data, "Wealth", "PataFightResult_Ack")) kqAwardGet::updateWealthPlain(*wealth);
        if (kqFubenHandler* h = fuben())
            if (const Json* info = record(data, "PataInfo", "PataFightResult_Ack")) h->updateFightPataInfo(*info);
        if (const Json* change = record(data, "DataChange", "PataFightResult_Ack"))
            kqAwardGet::updateDataChangePlain(*change);
    } else {
        echo("PataFightResult_Ack: no RetData record");
    }
    // The battle's finish state waits for this event, whatever the answer holds.
    sendEvent(kqGameEvent::Event_PataFightResult_Ack);
}

// Leaves the remembered fight alone, so a sweep cannot alter the result request of a battle.
void PataSaoDang_Req(int curLevel, int levelIndex) {
    Json& body = msgTemplateOf(MSG_ID::PataSaoDang_Req);
    body["CurLevel"] = curLevel;
    body["LevelIndex"] = levelIndex;
    send(&body, MSG_ID::PataSaoDang_Req, "PataSaoDang_Req");
}

void PataSaoDang_Ack(const Json& msg) {
    echoInfo("PataSaoDang_Ack");
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo("PataSaoDang_Ack: no RetData record; nothing changes");
        return;
    }
    if (const Json* wealth = record(data, "Wealth", "PataSaoDang_Ack")) kqAwardGet::updateWealthPlain(*wealth);
    if (kqFubenHandler* h = fuben())
        if (const Json* info = record(data, "PataInfo", "PataSaoDang_Ack")) h->updateFightPataInfo(*info);
    if (const Json* change = record(data, "DataChange", "PataSaoDang_Ack")) kqAwardGet::updateDataChangePlain(*change);
    sendEvent(kqGameEvent::Event_PataSaoDang_Ack);
    // Unlike a battle's result, a sweep opens its window from here, and last, so the window comes
    // up over wealth and tower data already updated.
    kqScreens::show(kqShowPataBalanceWin{data, true});
}

void PataScoreAward_Req(int score) {
    // A fresh object and not the shared template, so nothing carries over between calls.
    Json body = Json::object();
    body["Score"] = score;
    send(&body, MSG_ID::PataScoreAward_Req, "PataScoreAward_Req");
}

void PataScoreAward_Ack(const Json& msg) {
    echoInfo("PataScoreAward_Ack");
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo("PataScoreAward_Ack: no RetData record; nothing changes");
        return;
    }
    // Gains are collected between begin and end. The score record is updated before the list ends
    // and the event goes out, so whoever reacts to either finds the new scores.
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    if (kqFubenHandler* h = fuben())
        if (const Json* score = record(data, "ScoreInfo", "PataScoreAward_Ack")) h->updateScoreinfo(*score);
    kqAwardGet::endAwardGet();
    sendEvent(kqGameEvent::Event_PataCoreRefresh);
}

void PataRandAward_Req(int awardIndex) {
    Json body = Json::object();
    // Goes out as given; the win window's onGet() lets only 1 to 3 through.
    body["AwardIndex"] = awardIndex;
    send(&body, MSG_ID::PataRandAward_Req, "PataRandAward_Req");
}

void PataRandAward_Ack(const Json& msg) {
    echoInfo("PataRandAward_Ack");
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo("PataRandAward_Ack: no RetData record; nothing changes");
        return;
    }
    // The card must be held before the event below: the win window reads turnedCard() when the
    // event reaches it, and the award list right after.
    if (kqFubenHandler* h = fuben()) h->holdTurnedCard(data);
    // The list stays open: the win window shows the first gain on the card turned over and
    // ends the list when the card has turned.
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    sendEvent(kqGameEvent::Event_PataRandAward);
}

void TopPataScoreList_Req() {
    Json& body = msgTemplateOf(MSG_ID::TopPataScoreList_Req);
    send(&body, MSG_ID::TopPataScoreList_Req, "TopPataScoreList_Req");
}

void TopPataScoreList_Ack(const Json& msg) {
    echoInfo("TopPataScoreList_Ack");
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo("TopPataScoreList_Ack: no RetData record; nothing changes");
        return;
    }
    // No event follows; the handler alone takes the ranking.
    if (kqFubenHandler* h = fuben()) h->updateTopPataScoreInfo(data);
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::PataInfo_Ack, PataInfo_Ack);
    net.registerAck(MSG_ID::PataFight_Ack, PataFight_Ack);
    net.registerAck(MSG_ID::PataFightResult_Ack, PataFightResult_Ack);
    net.registerAck(MSG_ID::PataSaoDang_Ack, PataSaoDang_Ack);
    net.registerAck(MSG_ID::PataScoreAward_Ack, PataScoreAward_Ack);
    net.registerAck(MSG_ID::PataRandAward_Ack, PataRandAward_Ack);
    net.registerAck(MSG_ID::TopPataScoreList_Ack, TopPataScoreList_Ack);
    // The sender passes on only the result code, since the rest of the request comes from the
    // remembered fight. The answer's id is registered with it.
    kqCombatResult::registerSender(
        COMBAT_TYPE_PATA, [](const kqCombatResult::ClientBattleResult& r) { PataFightResult_Req(r.Result); },
        MSG_ID::PataFightResult_Ack);
    // Gives the tower handler a function to ask for the tower's record with.
    kqFubenHandler::requestPataInfo = PataInfo_Req;
}

}  // namespace kqNetMsgPata
