#pragma once
// The campaign's requests besides its battles: a force's star award, sweeping a cleared level
// without a fight, and a new round of attempts on an elite or nightmare level. The answers go
// to the campaign handler's progress and open the sweep result or the award popup.
//
// A sweep request remembers the role's level and experience, so its answer can tell the
// experience the sweeps gave (a reset request leaves that memory alone).
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgWarPath {

void ForceStarAwardObtain_Req(int levelMode, int forceMapId, int starCount);
void ForceStarAwardObtain_Ack(const nlohmann::ordered_json& msg);
// count: 1 for one sweep; a batch sweeps 10 in normal mode or the attempts left otherwise.
void SaoDang_Req(int levelMode, int forceMapId, int forceLevelId, int count);
void SaoDang_Ack(const nlohmann::ordered_json& msg);
void ResetEliteLevel_Req(int forceMapId, int forceLevelId, int levelMode);
void ResetEliteLevel_Ack(const nlohmann::ordered_json& msg);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgWarPath
