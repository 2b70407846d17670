#pragma once
// Bag family: selling bag entries, using an item, and composing equipment or god-equipment
// parts from their fragments. The answers show what was gained in the award popup.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgBag {

// Sale entries [item id, template id, count], sent highest item id first. An entry that is
// not three whole numbers with a count of 1 or more is left out with a log line; nothing is
// sent when no entry is left.
void SaleItem_Req(const nlohmann::ordered_json& saleList);
// Uses `count` of one bag entry; a stamina item's amount is kept for its answer's popup.
void UseBagItem_Req(long long itemId, int templateId, int count);
void EquipFragCompose_Req(int templateId);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgBag
