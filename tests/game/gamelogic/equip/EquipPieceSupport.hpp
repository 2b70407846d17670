#pragma once
// A piece of equipment as the server sends it, built from its item record: the equipment
// tests' fixtures.
#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"

namespace equiptest {

inline nlohmann::ordered_json piece(long long itemId, int templateId, int level, double mainValue = 30,
                                    nlohmann::ordered_json gems = nlohmann::ordered_json::array()) {
    const rvItemRecord* r = kqModelTables::item(templateId);
    return {{"ItemId", itemId},
            {"TemplateId", templateId},
            {"Count", 1},
            {"Level", level},
            {"Quality", static_cast<int>(r->quality.value_or(1))},
            {"ItemType", EItemType::EItemType_Equip},
            {"ItemSubType", static_cast<int>(r->subClass.value_or(0))},
            {"MainAttribute", static_cast<int>(r->mainPropType.value_or(0))},
            {"MainAttributeValue", mainValue},
            {"GemListLen", gems.size()},
            {"GemList", gems}};
}

}  // namespace equiptest
