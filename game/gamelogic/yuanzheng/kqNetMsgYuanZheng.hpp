#pragma once
// The expedition's requests and answers: its record, a base's rival, the fight (ready answer,
// battle with the carried hero states, result), the box of a base passed, score awards, the
// reset, the event record and the score ranking. The answers go to the expedition handler.
//
// The result reports the lineup of the fight request it belongs to (its FormationId and
// LayOut, remembered when the fight request is sent), the two sides' hero states in percent
// of their maximum, and a ticket over the base index and the rival's player id. A ready
// answer whose start ticket fails is refused with a log line and a bubble: no battle, no
// event, the rival and expedition data as they were.
#include <vector>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgYuanZheng {

void YuanZhengInfo_Req();
void YuanZhengInfo_Ack(const nlohmann::ordered_json& msg);
void YuanZhengLevelRival_Req(int level, int baseIndex);
void YuanZhengLevelRival_Ack(const nlohmann::ordered_json& msg);
void YuanZhengLevelFight_Req(int baseIndex, int formationId, const nlohmann::ordered_json& layOut, int rivalId);
void YuanZhengLevelFight_Ack(const nlohmann::ordered_json& msg);
// hpMpState, playerHpMpState: [template id, HP percent, MP percent] per fighter of the current
// wave of the player's and the rival's side.
void YuanZhengFightResultSyn_Req(const nlohmann::ordered_json& baseIndex, const nlohmann::ordered_json& playerId,
                                 const nlohmann::ordered_json& randomSeed, int result,
                                 const std::vector<std::vector<double>>& hpMpState,
                                 const std::vector<std::vector<double>>& playerHpMpState);
void YuanZhengFightResultSyn_Ack(const nlohmann::ordered_json& msg);
void YuanZhengLevelBoxAward_Req(int level, int baseIndex);
void YuanZhengLevelBoxAward_Ack(const nlohmann::ordered_json& msg);
void BgzEventInfo_Req();
void BgzEventInfo_Ack(const nlohmann::ordered_json& msg);
void YuanZhengScoreAward_Req(int score);
void YuanZhengScoreAward_Ack(const nlohmann::ordered_json& msg);
void TopBgzScoreList_Req();
void TopBgzScoreList_Ack(const nlohmann::ordered_json& msg);
void YuanZhengReset_Req();
void YuanZhengReset_Ack(const nlohmann::ordered_json& msg);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgYuanZheng
