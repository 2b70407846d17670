/*
 * Carries the boss messages between the server and the legion-boss handler, the combat system and
 * the rank window. A fight request leaves its lineup in a template; the checked answer stores the
 * seed in the handler and starts the battle; afterwards sendBossResult gathers damage, percentage,
 * seed and boss id, and the result request joins them with the lineup from that template. A new
 * fight request before the result would replace the lineup that the result reports. The award and
 * result answers update the handler before they send their events, so listeners find the new list.
 */
#include "game/gamelogic/legion/kqNetMsgLegionBoss.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/legion/kqLegionBossRankWnd.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace kqNetMsgLegionBoss {

namespace {

// Null before the self role or its boss handler exists, so each use is guarded.
kqLegionBossHandler* boss() { return g_Self ? g_Self->kLegionBossHandler.get() : nullptr; }

// Shared by the damage and clear rank answers; kind tells the window which one it shows. msg is
// captured by reference and must stay alive until the window is built.
void showRank(int kind, const Json& msg) {
    onWndStack([&](kqWndStack& stack) { kqWnd::showLegionBossRankWnd(stack, kind, retData(msg)); });
}

void LegionBossList_Ack(const Json& msg) {
    if (auto* h = boss()) h->updateLegionBossInfo(retData(msg));
}

void LegionBossPassAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* h = boss()) h->updateLegionBossListData(kqRecord::at(data, "LegionBossListData"));
    // The award is shown even when there is no handler to take the list.
    kqAwardGet::showAwardGet(data);
    sendEvent(kqGameEvent::Event_LegionBossPassAward_Get);
}

void LegionBossFight_Ack(const Json& msg) {
    const Json& data = retData(msg);
    const Json& info = kqRecord::at(data, "BattleInfo");
    // Checked before anything is stored, so a mismatch leaves the seed held so far in place.
    if (!kqBattleExchange::checkStartCombatTicket(&info)) {
        echo("LegionBossFight_Ack: the start ticket does not match; no battle");
        return;
    }
    // Stored before the start, because sendBossResult reads the seed from the handler once the
    // battle is over. It stays stored even if startBattle returns false.
    if (auto* h = boss()) h->holdFightSeed(data);
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_LEGIONBOSS, data)) return;
    sendEvent(kqGameEvent::Event_LegionBossFight_Ack);
}

void LegionBossFightResult_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqCombatResult::answerArrived(data);
    if (auto* h = boss()) h->updateLegionBossListData(kqRecord::at(data, "LegionBossListData"));
    sendEvent(kqGameEvent::Event_LegionBossFightResultSyn_Ack);
}

// The result sender's call: the damage of the player's side and the share the boss lost.
void sendBossResult(const kqCombatResult::ClientBattleResult& r) {
    // Each figure stays 0 when there is no combat system or the side it comes from has no player.
    double damage = 0, percent = 0;
    if (g_CombatSystem) {
        // The damage is read from the player's own side and the percentage from the opposite one,
        // found by flipping the force type.
        const int own = g_CombatSystem->getMyForceType();
        if (kqCombatPlayer* p = g_CombatSystem->getCombatPlayer(own)) damage = p->getBigBossHitHpStat();
        if (kqCombatPlayer* b = g_CombatSystem->getCombatPlayer(kqCombatDefine::getFlipForceType(own)))
            percent = b->getBigBossCurrHpPercent();
    }
    const kqLegionBossHandler* h = boss();
    const Json seed = h ? h->fightSeed() : Json();
    // Boss id 0 stands for no handler or no fight boss held in it.
    const int bossId = h && h->fightBoss() ? h->fightBoss()->bossId : 0;
    // The request ignores the first two arguments. Both figures go in raw and are rounded there.
    LegionBossFightResult_Req(0, Json::array(), bossId, seed, Json{{"Result", r.Result}}, damage, percent);
}

}  // namespace

// Rounds up, so that any damage at all counts as at least 1: 0.2 becomes 1 and 1234.2 becomes
// 1235. Zero and negative damage give 0.
double bossHpValue(double damage) { return damage > 0 ? std::ceil(damage) : 0; }

double bossHpPercent(double percent) {
    // Scaling by 1000 keeps three decimals: 12.34567 becomes 12345.67, rounds to 12346 and ends as
    // 12.346. Limiting the result to 0..100 then turns 100.4 into 100 and -0.2 into 0.
    const double rounded = std::round(percent * 1000) / 1000;
    return rounded < 0 ? 0 : (rounded > 100 ? 100 : rounded);
}

void LegionBossList_Req() { send(&msgTemplate("LegionBossListReq"), MSG_ID::LegionBossList_Req, "LegionBossList_Req"); }

void LegionBossHurtRank_Req(int bossId) {
    // The template is changed in place, so the boss id stays in it until the next call writes
    // another.
    Json& body = msgTemplate("LegionBossHurtRankReq");
    body["BossId"] = bossId;
    send(&body, MSG_ID::LegionBossHurtRank_Req, "LegionBossHurtRank_Req");
}

void LegionBossPassRank_Req(int bossId) {
    Json& body = msgTemplate("LegionBossPassRankReq");
    body["BossId"] = bossId;
    send(&body, MSG_ID::LegionBossPassRank_Req, "LegionBossPassRank_Req");
}

void LegionBossPassAward_Req(int bossId) {
    Json& body = msgTemplate("LegionBossPassAwardReq");
    body["BossId"] = bossId;
    send(&body, MSG_ID::LegionBossPassAward_Req, "LegionBossPassAward_Req");
}

void LegionBossFight_Req(int formationId, const Json& layOut, const Json& bossRecord) {
    // These fields stay in the template after sending; LegionBossFightResult_Req reads FormationId
    // and LayOut back from it.
    Json& body = msgTemplate("LegionBossFightReq");
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    // The configuration record spells the key bossId, the message BossId.
    body["BossId"] = kqRecord::at(bossRecord, "bossId");
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    send(&body, MSG_ID::LegionBossFight_Req, "LegionBossFight_Req");
}

// The lineup is the fight request's (the one fought), not the one the result sender passes.
void LegionBossFightResult_Req(int, const Json&, int bossId, const Json& randomSeed, const Json& result,
                               double hpValue, double hpPercent) {
    // Needs an earlier LegionBossFight_Req, which fills this template with the lineup.
    const Json& fight = msgTemplate("LegionBossFightReq");
    Json& body = msgTemplate("LegionBossFightResultReq");
    // A missing or null Result is sent as 0.
    const Json resultValue = kqRecord::at(result, "Result").is_null() ? Json(0) : kqRecord::at(result, "Result");
    const Json energy = kqCombatResult::legendEnergy();
    const double value = bossHpValue(hpValue);
    const double percent = bossHpPercent(hpPercent);
    // Whole numbers travel as such, so the ticket and the record read alike.
    const Json valueJson = value == std::floor(value) ? Json(static_cast<long long>(value)) : Json(value);
    // A percentage of 25.0 travels as 25, while 12.346 stays a decimal. The damage above has been
    // through ceil, so it takes the whole-number branch.
    const Json percentJson = percent == std::floor(percent) ? Json(static_cast<long long>(percent)) : Json(percent);
    body["FormationId"] = kqRecord::at(fight, "FormationId");
    body["LayOut"] = kqRecord::at(fight, "LayOut");
    body["BossId"] = bossId;
    body["RandomSeed"] = randomSeed;
    // Assigned as a new object, which also drops the ticket of an earlier result from the
    // template; the new one is added below.
    body["BattleResult"] = Json{{"Result", resultValue}, {"Energy", energy}};
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    body["HpValue"] = valueJson;
    body["HpPercent"] = percentJson;
    // The ticket takes the very values placed in the message, with damage and percentage already
    // rounded; passing the raw figures would make the ticket disagree with the record.
    body["BattleResult"]["Ticket"] =
        kqBattleExchange::getCombatCheckTicket(&resultValue, &energy, &randomSeed, &valueJson, &percentJson);
    send(&body, MSG_ID::LegionBossFightResult_Req, "LegionBossFightResult_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    // Gives the handler a function for requesting the list, so it can do so without including this
    // code.
    kqLegionBossHandler::sendListRequest = LegionBossList_Req;
    net.registerAck(MSG_ID::LegionBossList_Ack, LegionBossList_Ack);
    net.registerAck(MSG_ID::LegionBossHurtRank_Ack, [](const Json& msg) { showRank(ELegionBossRank::E_Damage, msg); });
    net.registerAck(MSG_ID::LegionBossPassRank_Ack, [](const Json& msg) { showRank(ELegionBossRank::E_Clear, msg); });
    net.registerAck(MSG_ID::LegionBossPassAward_Ack, LegionBossPassAward_Ack);
    net.registerAck(MSG_ID::LegionBossFight_Ack, LegionBossFight_Ack);
    net.registerAck(MSG_ID::LegionBossFightResult_Ack, LegionBossFightResult_Ack);
    // Registers the sender for boss battles with the id of the answer to its request;
    // LegionBossFightResult_Ack hands that answer on through answerArrived.
    kqCombatResult::registerSender(COMBAT_TYPE_LEGIONBOSS, sendBossResult, MSG_ID::LegionBossFightResult_Ack);
}

}  // namespace kqNetMsgLegionBoss
