#pragma once
// God-equipment family: decomposing equipment and fragments, and levelling, advancing and
// fitting parts to god equipment.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgGodEquip {

// The decomposition window's selection: a list (or a map by slot) of entries {isFrag, equip
// {ItemId, TemplateId}, count}. Each becomes a row [award type, item id, template id, count]:
// EAwardType_ItemFrag with item id -1 for fragments, EAwardType_Item with the item id for a
// piece. An entry that does not give those numbers is left out with a log line; nothing is
// sent when no row is left.
void EquipDecompose_Req(const nlohmann::ordered_json& selection);
// The caller's record {TemplateId, ItemId, ItemTemplateId, Count}, sent unchanged.
void UpGodEquipLevel_Req(const nlohmann::ordered_json& body);
void UpGodEquipQuality_Req(int templateId);
// The caller's record {TemplateId, PartType, PartTid, ItemId}, sent unchanged.
void AddGodEquipParts_Req(const nlohmann::ordered_json& body);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgGodEquip
