#pragma once
// Legion family, the legion bosses: the row of bosses, their damage and clear ranks, the pass
// award, a boss fight and its result. The result carries the lineup fought, the damage dealt
// (rounded up) and the share of the boss's hit points taken, which its ticket signs in the
// places of the level id and the player id.
#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqEnums.hpp"

class kqNetMsgHandler;

namespace kqNetMsgLegionBoss {

void LegionBossList_Req();
void LegionBossHurtRank_Req(int bossId);
void LegionBossPassRank_Req(int bossId);
void LegionBossPassAward_Req(int bossId);
// boss: the boss's configuration record ({bossId, ...}).
void LegionBossFight_Req(int formationId, const nlohmann::ordered_json& layOut, const nlohmann::ordered_json& boss);
// hpValue: the damage of the battle (rounded up here); hpPercent: the share of the boss's hit
// points it took (rounded to three decimals, at most 100).
void LegionBossFightResult_Req(int formationId, const nlohmann::ordered_json& layOut, int bossId,
                               const nlohmann::ordered_json& randomSeed, const nlohmann::ordered_json& result,
                               double hpValue, double hpPercent);
// The two damage figures as the result sends them.
double bossHpValue(double damage);
double bossHpPercent(double percent);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgLegionBoss
