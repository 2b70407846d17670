/*
 * Sends the expedition's requests and feeds the answers to the lord's kqYuanZhengHandler, then
 * raises game events for the screens. A fight runs through several functions: its request stores
 * the lineup, the answer starts the battle, sendResult reports the outcome with that lineup, and
 * the result's answer updates the progress and releases the battle's finish state.
 * registerHandlers connects all this and has to run before answers can arrive here. Handlers that
 * raise an event do so last, so listeners find the new data in place.
 */
#include "game/gamelogic/yuanzheng/kqNetMsgYuanZheng.hpp"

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
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNetMsgFamily;

namespace kqNetMsgYuanZheng {

namespace {

// String table id of the bubble text shown after a reset.
constexpr int kResetText = 500042;

// Null before there is a lord or while the lord has no expedition data. It is looked up anew at
// each use, so callers test the result and do not keep it.
kqYuanZhengHandler* expedition() { return g_Self ? g_Self->kYuanZhengHandler.get() : nullptr; }

// Lets an answer through when its data is a JSON object. For null, an array or a plain value it
// logs the handler's name and returns nullptr, and the caller leaves before any update, award or
// event. The fight and result answers do their own checks instead.
const Json* answerData(const Json& msg, const char* name) {
    const Json& data = retData(msg);
    if (data.is_object()) return &data;
    echo(std::string(name) + ": no RetData record; nothing changes");
    return nullptr;
}

// The five updates the info and the reset answers share.
void applyInfo(const Json& data) {
    // Without expedition data the updates are skipped, but both callers still send their open
    // event.
    kqYuanZhengHandler* h = expedition();
    if (!h) return;
    h->updateYuanZhengBaseInfo(data);
    h->updateYuanZhengLevelListInfo(data);
    h->updateYuanZhengHeroStateListInfo(data);
    h->updateYuanZhengLevelAward(kqRecord::at(data, "RewardBoxData"));
    h->updateYuanZhengScoreInfo(kqRecord::at(data, "ScoreInfo"));
}

// Casts each value to a whole number, cutting towards zero: {350.9, 12.2} becomes [350, 12]. Both
// levels start as Json::array(), so a side without states goes out as an empty list and not as
// null.
Json stateList(const std::vector<std::vector<double>>& states) {
    Json list = Json::array();
    for (const auto& s : states) {
        Json entry = Json::array();
        for (double v : s) entry.push_back(static_cast<long long>(v));
        list.push_back(std::move(entry));
    }
    return list;
}

// The result of the running expedition battle, from its kept ready answer and both sides.
void sendResult(const kqCombatResult::ClientBattleResult& result) {
    // Null when there is no combat system, no combat data or no kept record for this battle type.
    const Json* ready = g_CombatSystem && g_CombatSystem->combatData
                            ? g_CombatSystem->combatData->getRecord(COMBAT_TYPE_YUANZHENG)
                            : nullptr;
    // A static null value gives the reference below something to refer to, so the result is still
    // sent when the ready answer is gone, with whatever the lookups give for missing fields.
    static const Json none;
    const Json& data = ready ? *ready : none;
    const Json& info = kqRecord::at(data, "BattleInfo");
    // A side without a player gives an empty list, so the request still carries both state fields.
    const auto states = [](int side) {
        kqCombatPlayer* p = g_CombatSystem ? g_CombatSystem->getCombatPlayer(side) : nullptr;
        return p ? p->getFightHeroHpMpList() : std::vector<std::vector<double>>{};
    };
    // BaseIndex comes from the answer itself, the enemy's id and the seed from its BattleInfo. The
    // left side's states go out as HpMpState and the right side's as PlayerHpMpState; swapping the
    // last two arguments would compile just as well.
    YuanZhengFightResultSyn_Req(kqRecord::at(data, "BaseIndex"), kqRecord::at(info, "EnemyRoleId"),
                                kqRecord::at(info, "RandomSeed"), result.Result, states(ForceType::Left),
                                states(ForceType::Right));
}

}  // namespace

// This request has no fields to fill, so the template is sent as it is.
void YuanZhengInfo_Req() { send(&msgTemplateOf(MSG_ID::YuanZhengInfo_Req), MSG_ID::YuanZhengInfo_Req, "YuanZhengInfo_Req"); }

// The data is applied before the open event, so a window opened by it draws the new state. An
// answer without a record sends no event.
void YuanZhengInfo_Ack(const Json& msg) {
    echoInfo("YuanZhengInfo_Ack");
    const Json* data = answerData(msg, "YuanZhengInfo_Ack");
    if (!data) return;
    applyInfo(*data);
    sendEvent(kqGameEvent::Event_YuanZhengWnd_Open);
}

// The body is a reference to the template and not a copy. A field that is not overwritten here
// goes out with what the template holds, so each request sets all the fields that vary.
void YuanZhengLevelRival_Req(int level, int baseIndex) {
    Json& body = msgTemplateOf(MSG_ID::YuanZhengLevelRival_Req);
    body["Level"] = level;
    body["BaseIndex"] = baseIndex;
    send(&body, MSG_ID::YuanZhengLevelRival_Req, "YuanZhengLevelRival_Req");
}

// Sends no event from here; the handler alone learns of the rival.
void YuanZhengLevelRival_Ack(const Json& msg) {
    echoInfo("YuanZhengLevelRival_Ack");
    if (const Json* data = answerData(msg, "YuanZhengLevelRival_Ack"))
        if (kqYuanZhengHandler* h = expedition()) h->updateYuanZhengLevelRivalAckData(*data);
}

// The formation and layout are stored as well as sent, because the result request reads them back
// from the handler. The GodEquipId is not stored; the result request asks for the selected one
// again.
void YuanZhengLevelFight_Req(int baseIndex, int formationId, const Json& layOut, int rivalId) {
    Json& body = msgTemplateOf(MSG_ID::YuanZhengLevelFight_Req);
    body["BaseIndex"] = baseIndex;
    body["FormationId"] = formationId;
    body["RivalId"] = rivalId;
    body["LayOut"] = layOut;
    body["GodEquipId"] = kqBattleExchange::selectedGodEquipId();
    // The result of this fight reports the same lineup.
    if (kqYuanZhengHandler* h = expedition()) h->setFightFormation(formationId, layOut);
    send(&body, MSG_ID::YuanZhengLevelFight_Req, "YuanZhengLevelFight_Req");
}

// The checks run from cheap to binding: an answer without usable battle info stops first, then a
// battle that cannot start. In both cases the handler keeps its old data and no event is sent, so
// nothing reacts to a fight that is not running.
void YuanZhengLevelFight_Ack(const Json& msg) {
    echoInfo("YuanZhengLevelFight_Ack");
    const Json& data = retData(msg);
    const Json* info = kqBattleExchange::checkedBattleInfo(data, "expedition");
    if (!info) return;
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_YUANZHENG, data)) return;
    if (kqYuanZhengHandler* h = expedition()) h->updateYuanZhengFightAckData(data);
    sendEvent(kqGameEvent::Event_YuanZhengFight_Ack);
}

// Builds the report from the values passed in, the stored lineup and the legend energy. Without
// expedition data it still goes out, with formation 0 and an empty layout.
void YuanZhengFightResultSyn_Req(const Json& baseIndex, const Json& playerId, const Json& randomSeed, int result,
                                 const std::vector<std::vector<double>>& hpMpState,
                                 const std::vector<std::vector<double>>& playerHpMpState) {
    Json& body = msgTemplateOf(MSG_ID::YuanZhengFightResultSyn_Req);
    // The lineup of the fight this result belongs to, as its request sent it.
    const kqYuanZhengHandler* h = expedition();
    // Result and energy are put into Json values once, so the ticket is computed from the very
    // values that the body carries. Asking for the energy a second time could make the two differ.
    const Json resultValue = result;
    const Json energy = kqCombatResult::legendEnergy();
    body["BaseIndex"] = baseIndex;
    body["FormationId"] = h ? h->formationId() : 0;
    body["LayOut"] = h ? h->layout() : Json::array();
    body["PlayerId"] = playerId;
    body["RandomSeed"] = randomSeed;
    body["HpMpState"] = stateList(hpMpState);
    body["PlayerHpMpState"] = stateList(playerHpMpState);
    body["GodEquipId"] = kqBattleExchange::selectedGodEquipId();
    // The list of name and value pairs becomes a JSON object, and ordered_json keeps the fields in
    // the order written. The ticket takes the addresses of five values: result, energy, seed, base
    // index and player id.
    body["BattleResult"] = Json{
        {"Result", resultValue},
        {"Energy", energy},
        {"Ticket", kqBattleExchange::getCombatCheckTicket(&resultValue, &energy, &randomSeed, &baseIndex, &playerId)}};
    send(&body, MSG_ID::YuanZhengFightResultSyn_Req, "YuanZhengFightResultSyn_Req");
}

// The combat side is told of the answer first, even if the data is not an object. The expedition
// updates need an object and a handler, while the wealth is applied on its own condition, so a
// missing handler does not cost the player's wealth update.
void YuanZhengFightResultSyn_Ack(const Json& msg) {
    echoInfo("YuanZhengFightResultSyn_Ack");
    const Json& data = retData(msg);
    kqCombatResult::answerArrived(data);
    if (kqYuanZhengHandler* h = expedition(); h && data.is_object()) {
        h->updateYuanZhengLevelListInfo(data);
        h->updateYuanZhengHeroStateListInfo(data);
        h->updateYuanZhengScoreInfo(kqRecord::at(data, "ScoreInfo"));
    }
    if (const Json& wealth = kqRecord::at(data, "Wealth"); wealth.is_object()) kqAwardGet::updateWealthPlain(wealth);
    // The battle's finish state waits for this event, whatever the answer holds.
    sendEvent(kqGameEvent::Event_YuanZhengFightResultSyn_Ack);
}

void YuanZhengLevelBoxAward_Req(int level, int baseIndex) {
    Json& body = msgTemplateOf(MSG_ID::YuanZhengLevelBoxAward_Req);
    body["Level"] = level;
    body["BaseIndex"] = baseIndex;
    send(&body, MSG_ID::YuanZhengLevelBoxAward_Req, "YuanZhengLevelBoxAward_Req");
}

// The level list and box states are updated before the award is shown. The award appears even
// without a handler, since it is read from the answer itself.
void YuanZhengLevelBoxAward_Ack(const Json& msg) {
    echoInfo("YuanZhengLevelBoxAward_Ack");
    const Json* data = answerData(msg, "YuanZhengLevelBoxAward_Ack");
    if (!data) return;
    if (kqYuanZhengHandler* h = expedition()) {
        h->updateYuanZhengLevelListInfo(*data);
        h->updateYuanZhengLevelAward(kqRecord::at(*data, "RewardBoxData"));
    }
    kqAwardGet::showAwardGet(*data);
}

void BgzEventInfo_Req() { send(&msgTemplateOf(MSG_ID::BgzEventInfo_Req), MSG_ID::BgzEventInfo_Req, "BgzEventInfo_Req"); }

// Like the rival answer, this updates the handler and raises no event.
void BgzEventInfo_Ack(const Json& msg) {
    echoInfo("BgzEventInfo_Ack");
    if (const Json* data = answerData(msg, "BgzEventInfo_Ack"))
        if (kqYuanZhengHandler* h = expedition()) h->updateBgzEventInfo(*data);
}

void YuanZhengScoreAward_Req(int score) {
    Json& body = msgTemplateOf(MSG_ID::YuanZhengScoreAward_Req);
    body["Score"] = score;
    send(&body, MSG_ID::YuanZhengScoreAward_Req, "YuanZhengScoreAward_Req");
}

// The award is shown first, but the score info is in place before the event, so a listener that
// redraws on it reads the new score.
void YuanZhengScoreAward_Ack(const Json& msg) {
    echoInfo("YuanZhengScoreAward_Ack");
    const Json* data = answerData(msg, "YuanZhengScoreAward_Ack");
    if (!data) return;
    kqAwardGet::showAwardGet(*data);
    if (kqYuanZhengHandler* h = expedition()) h->updateYuanZhengScoreInfo(kqRecord::at(*data, "ScoreInfo"));
    sendEvent(kqGameEvent::Event_YuanZhengScoreAward_Ack);
}

void TopBgzScoreList_Req() {
    send(&msgTemplateOf(MSG_ID::TopBgzScoreList_Req), MSG_ID::TopBgzScoreList_Req, "TopBgzScoreList_Req");
}

// The list is kept by the handler; no event announces it from here.
void TopBgzScoreList_Ack(const Json& msg) {
    echoInfo("TopBgzScoreList_Ack");
    if (const Json* data = answerData(msg, "TopBgzScoreList_Ack"))
        if (kqYuanZhengHandler* h = expedition()) h->updateTopScoreList(*data);
}

void YuanZhengReset_Req() {
    send(&msgTemplateOf(MSG_ID::YuanZhengReset_Req), MSG_ID::YuanZhengReset_Req, "YuanZhengReset_Req");
}

// The bubble waits for a usable answer, so it does not announce a reset that brought no data. The
// new state is applied before the reset step is shown and before the open event, as both may lead
// to drawing from it.
void YuanZhengReset_Ack(const Json& msg) {
    echoInfo("YuanZhengReset_Ack");
    const Json* data = answerData(msg, "YuanZhengReset_Ack");
    if (!data) return;
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kResetText));
    applyInfo(*data);
    kqScreens::show(kqResetYuanZhengStep{});
    sendEvent(kqGameEvent::Event_YuanZhengWnd_Open);
}

// Besides the answers, this registers sendResult as the sender for expedition battles, together
// with the id of the answer that follows it. The two static hooks let kqYuanZhengHandler ask for
// fresh data without depending on this network code; until they are set here, such a request has
// no sender.
void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::YuanZhengInfo_Ack, YuanZhengInfo_Ack);
    net.registerAck(MSG_ID::YuanZhengLevelRival_Ack, YuanZhengLevelRival_Ack);
    net.registerAck(MSG_ID::YuanZhengLevelFight_Ack, YuanZhengLevelFight_Ack);
    net.registerAck(MSG_ID::YuanZhengFightResultSyn_Ack, YuanZhengFightResultSyn_Ack);
    net.registerAck(MSG_ID::YuanZhengLevelBoxAward_Ack, YuanZhengLevelBoxAward_Ack);
    net.registerAck(MSG_ID::BgzEventInfo_Ack, BgzEventInfo_Ack);
    net.registerAck(MSG_ID::YuanZhengScoreAward_Ack, YuanZhengScoreAward_Ack);
    net.registerAck(MSG_ID::TopBgzScoreList_Ack, TopBgzScoreList_Ack);
    net.registerAck(MSG_ID::YuanZhengReset_Ack, YuanZhengReset_Ack);
    kqCombatResult::registerSender(COMBAT_TYPE_YUANZHENG, sendResult, MSG_ID::YuanZhengFightResultSyn_Ack);
    kqYuanZhengHandler::requestBgzEventInfo = BgzEventInfo_Req;
    kqYuanZhengHandler::requestYuanZhengInfo = YuanZhengInfo_Req;
}

}  // namespace kqNetMsgYuanZheng
