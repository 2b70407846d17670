#pragma once
// The items' and the forge's data tables, registered with the data configuration by
// registerItemTables and read through kqTables (kqTables::get<kqItemTable>()): config.item,
// config.equip_upgrade, config.openExtrAttCost, config.openExtrAtt, config.openHoleCost,
// config.gemRemoveCost, config.godEquip, config.godEquip_upgrade, config/equip_quality and
// config/item_awardBox are kqItemTable, kqItemUpgradeTable, kqOpenExtrAttCostTable,
// kqOpenExtrAttTable, kqOpenHoleCostTable, kqGemRemoveCostTable, kqGodEquipTable,
// kqGodEquipUpgradeTable, kqEquipDecomposeTable and kqItemAwardBoxTable; the equipment sets
// (config/Emboitement) are kqEmboitementTable.
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqItemAwardBoxTable.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"

// config.gemCompose: what a gem of each level is made of.
using kqGemComposeCfg = kqJsonTable<struct kqGemComposeCfgTag>;

void registerItemTables(kqTableRegistry& registry);
