#pragma once
// Legion family, what members do inside the legion: donating, the treasure game, training in
// the legion's rooms, the party, the blessing and the daily award.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgLegionActivity {

// donationType: ELegionContribution (1 gold, 2 diamonds).
void LegionDonation_Req(int donationType);
void LegionJumpTreasureState_Req();
// Start or re-roll.
void LegionJumpTreasureStart_Req();
void LegionJumpTreasureEnd_Req();
// Sends {Index, TemplateId, TrainMode}; a room outside 1..10 or a mode outside 1..3 is logged
// and nothing is sent.
void LegionTrainingStart_Req(int index, int templateId, int trainMode);
void LegionTrainingEnd_Req(int index);
void LegionDinnerState_Req();
// dinnerType: 1 normal, 2 luxury.
void LegionDinnerStart_Req(int dinnerType);
void LegionDinnerJoin_Req();
void LegionDinnerJustGet_Req();
void LegionDinnerGetAward_Req();
void LegionDinnerLogInfo_Req();
void LegionBlessBuy_Req(int attrType);
void LegionDailyAward_Req();

// Whole stamina points from a gain of stamina time units: none below one point.
int staminaPointsOf(double gainedUnits);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgLegionActivity
