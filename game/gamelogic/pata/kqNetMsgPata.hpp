#pragma once
// The tower's requests and answers: its record, a floor's fight (ready answer, battle,
// result), sweeps, score awards, the award cards of a won floor and the score ranking.
//
// A fight request remembers its floor, level index, lineup and treasure; the ready answer
// whose start ticket passes remembers its seed. The result request is rebuilt from these
// alone (and the treasure energy), so a resent result is the same request, and its ticket's
// level id is the level index. A ready answer whose start ticket fails is refused with a log
// line and a bubble: no battle, no event, the previous seed kept. The last result answer and
// the card the last card answer turned are held by the tower handler for its windows.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgPata {

void PataInfo_Req();
void PataInfo_Ack(const nlohmann::ordered_json& msg);
void PataFight_Req(int curLevel, int levelIndex, int formationId, const nlohmann::ordered_json& layOut);
void PataFight_Ack(const nlohmann::ordered_json& msg);
void PataFightResult_Req(int result);
void PataFightResult_Ack(const nlohmann::ordered_json& msg);
void PataSaoDang_Req(int curLevel, int levelIndex);
void PataSaoDang_Ack(const nlohmann::ordered_json& msg);
void PataScoreAward_Req(int score);
void PataScoreAward_Ack(const nlohmann::ordered_json& msg);
// awardIndex: the card chosen, 1 to 3.
void PataRandAward_Req(int awardIndex);
void PataRandAward_Ack(const nlohmann::ordered_json& msg);
void TopPataScoreList_Req();
void TopPataScoreList_Ack(const nlohmann::ordered_json& msg);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgPata
