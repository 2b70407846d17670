#pragma once
// The hero trials' requests and answers: the trial record, a trial level's fight (ready
// answer, battle, result) and the sweep of a won level. Every answer goes to the hero-trial
// handler, which applies it.
//
// A fight request goes out as the caller made it and remembers its five fields; the ready
// answer whose start ticket passes remembers its seed. The result is rebuilt from these, its
// ticket over the trial level and player 0. A ready answer whose start ticket fails is refused
// with a log line and a bubble: no battle, no event, no wealth change, the previous seed kept.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgHeroTrial {

void HeroTrialInfo_Req();
void HeroTrialInfo_Ack(const nlohmann::ordered_json& msg);
// body: {HeroTrialType, Level, FormationId, LayOut, GodEquipId}, sent unchanged.
void HeroTrialFight_Req(const nlohmann::ordered_json& body);
void HeroTrialFight_Ack(const nlohmann::ordered_json& msg);
void HeroTrialFightResult_Req(int result);
void HeroTrialFightResult_Ack(const nlohmann::ordered_json& msg);
// body: {HeroTrialType, Level}, sent unchanged.
void HeroTrialSaoDang_Req(const nlohmann::ordered_json& body);
void HeroTrialSaoDang_Ack(const nlohmann::ordered_json& msg);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgHeroTrial
