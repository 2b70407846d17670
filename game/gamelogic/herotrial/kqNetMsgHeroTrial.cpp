/*
 * Carries the hero trial messages between the network layer and kqHeroTrialHandler, and keeps a
 * fight's values from its request to its result. HeroTrialFight_Req stores the chosen fields in
 * one static record, HeroTrialFight_Ack adds the seed once the battle info passes its check, and
 * HeroTrialFightResult_Req reads them all back. The three must run in that order, since a result
 * sent too early would carry zeros or an earlier fight's values. registerHandlers connects the
 * answers and the battle's result sender to these functions.
 */
#include "game/gamelogic/herotrial/kqNetMsgHeroTrial.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNetMsgFamily;

namespace kqNetMsgHeroTrial {

namespace {

// The trial battle as the last fight request and ready answer left it.
struct TrialBattle {
    // The values stay Json, so the result sends them back in the type they came in, number or
    // text. The zeros go out if no fight was requested before.
    Json heroTrialType = 0, level = 0, formationId = 0, layOut = 0, godEquipId = 0;
    Json seed = 0;
};

TrialBattle& rememberedTrialBattle() {
    static TrialBattle battle;
    return battle;
}

kqHeroTrialHandler* trials() { return g_Self ? g_Self->kHerotrialHandler.get() : nullptr; }

// A field that reads as null becomes 0. The returned reference points into body or at the static
// zero, so copy it if it must outlive body.
const Json& fieldOf(const Json& body, const char* key) {
    static const Json zero = 0;
    const Json& v = kqRecord::at(body, key);
    return v.is_null() ? zero : v;
}

// The answer's RetData for the handler, or nullptr with a log line.
const Json* answerData(const Json& msg, const char* name) {
    const Json& data = retData(msg);
    if (data.is_object()) return &data;
    echo(std::string(name) + ": no RetData record; nothing changes");
    return nullptr;
}

}  // namespace

void HeroTrialInfo_Req() { send(nullptr, MSG_ID::HeroTrialInfo_Req, "HeroTrialInfo_Req"); }

void HeroTrialInfo_Ack(const Json& msg) {
    echoInfo("HeroTrialInfo_Ack");
    if (const Json* data = answerData(msg, "HeroTrialInfo_Ack"))
        if (kqHeroTrialHandler* h = trials()) h->updateHeroTrialInfo(*data);
}

void HeroTrialFight_Req(const Json& body) {
    send(&body, MSG_ID::HeroTrialFight_Req, "HeroTrialFight_Req");
    TrialBattle& r = rememberedTrialBattle();
    // Each field is replaced, so one left out of this body becomes 0 instead of keeping the value
    // of an earlier fight.
    r.heroTrialType = fieldOf(body, "HeroTrialType");
    r.level = fieldOf(body, "Level");
    r.formationId = fieldOf(body, "FormationId");
    r.layOut = fieldOf(body, "LayOut");
    r.godEquipId = fieldOf(body, "GodEquipId");
}

void HeroTrialFight_Ack(const Json& msg) {
    echoInfo("HeroTrialFight_Ack");
    const Json& data = retData(msg);
    const Json* info = kqBattleExchange::checkedBattleInfo(data, "hero trial");
    if (!info) return;
    rememberedTrialBattle().seed = kqRecord::at(*info, "RandomSeed");
    // The seed is stored first, so it is in place for whatever the handler starts with this
    // answer.
    if (kqHeroTrialHandler* h = trials()) h->HeroTrialFight_Ack(data);
}

void HeroTrialFightResult_Req(int result) {
    // This is a reference to the message's template, so the writes below change the template
    // itself. Keys not set here go out as it holds them.
    Json& body = msgTemplateOf(MSG_ID::HeroTrialFightResult_Req);
    const TrialBattle& r = rememberedTrialBattle();
    // The ticket function takes pointers, so these values need names. The same resultValue and
    // energy go into the record and into its ticket, which keeps the two in agreement.
    const Json resultValue = result;
    const Json energy = kqCombatResult::legendEnergy();
    const Json playerId = 0;
    body["HeroTrialType"] = r.heroTrialType;
    body["Level"] = r.level;
    body["FormationId"] = r.formationId;
    body["LayOut"] = r.layOut;
    body["GodEquipId"] = r.godEquipId;
    body["RandomSeed"] = r.seed;
    body["BattleResult"] =
        Json{{"Result", resultValue},
             {"Energy", energy},
             {"Ticket", kqBattleExchange::getCombatCheckTicket(&resultValue, &energy, &r.seed, &r.level, &playerId)}};
    send(&body, MSG_ID::HeroTrialFightResult_Req, "HeroTrialFightResult_Req");
}

void HeroTrialFightResult_Ack(const Json& msg) {
    echoInfo("HeroTrialFightResult_Ack");
    // answerArrived gets the data as it came, object or not. The handler gets an empty object in
    // place of anything else, so its call never depends on the answer's shape.
    const Json& data = retData(msg);
    // The difficulty window shows the battle's result window from the answer kept here.
    kqCombatResult::answerArrived(data);
    // The battle's finish state waits for the result event, whatever the answer holds.
    if (kqHeroTrialHandler* h = trials()) h->HeroTrialFightResult_Ack(data.is_object() ? data : Json::object());
}

void HeroTrialSaoDang_Req(const Json& body) { send(&body, MSG_ID::HeroTrialSaoDang_Req, "HeroTrialSaoDang_Req"); }

void HeroTrialSaoDang_Ack(const Json& msg) {
    echoInfo("HeroTrialSaoDang_Ack");
    if (const Json* data = answerData(msg, "HeroTrialSaoDang_Ack"))
        if (kqHeroTrialHandler* h = trials()) h->HeroTrialSaoDang_Ack(*data);
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::HeroTrialInfo_Ack, HeroTrialInfo_Ack);
    net.registerAck(MSG_ID::HeroTrialFight_Ack, HeroTrialFight_Ack);
    net.registerAck(MSG_ID::HeroTrialFightResult_Ack, HeroTrialFightResult_Ack);
    net.registerAck(MSG_ID::HeroTrialSaoDang_Ack, HeroTrialSaoDang_Ack);
    // The sender passes on just the Result of the battle's record; HeroTrialFightResult_Req
    // fetches the energy itself.
    kqCombatResult::registerSender(
        COMBAT_TYPE_HERO_TRIAL, [](const kqCombatResult::ClientBattleResult& r) { HeroTrialFightResult_Req(r.Result); },
        MSG_ID::HeroTrialFightResult_Ack);
    kqHeroTrialHandler::requestHeroTrialInfo = HeroTrialInfo_Req;
}

}  // namespace kqNetMsgHeroTrial
