#pragma once
// The award-get bracket that answers granting rewards go through: the player object's
// award-get list is emptied, the answer's Wealth and DataChange are applied with their gains
// collected into it, and the award popup shows what was collected.
#include <nlohmann/json_fwd.hpp>

namespace kqAwardGet {

// The usual bracket over an answer's RetData: wealth first unless dataChangeFirst; critRate
// is shown when above 1.
void showAwardGet(const nlohmann::ordered_json& retData, bool dataChangeFirst = false, double critRate = 0);

// Its steps, for the handlers whose family varies them.
void beginAwardGet();
// Collecting update of the wealth; stamina is listed only when staminaPoints > 0.
void collectWealth(const nlohmann::ordered_json& wealth, int staminaPoints = 0);
void collectDataChange(const nlohmann::ordered_json& dataChange);
void endAwardGet(double critRate = 0);

// Plain updates outside the bracket: no bubble, no award-get entry.
void updateWealthPlain(const nlohmann::ordered_json& wealth);
void updateDataChangePlain(const nlohmann::ordered_json& dataChange);

}  // namespace kqAwardGet
