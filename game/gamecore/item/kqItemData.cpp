/*
 * Registers the item and forge tables, each with its name, its loader and the phase it loads in;
 * the loaders run later, when they are handed a kqTableLoad. The item table is loaded with raw
 * texts and translated by a finish step, the tables loaded already translated belong to the
 * Translating phase, and the others load early.
 */
#include "game/gamecore/item/kqItemData.hpp"


void registerItemTables(kqTableRegistry& registry) {
    // Makes a loader for one table type. Only the type of the argument counts: the empty table
    // passed in is dropped and the loader holds no data.
    auto typed = [](auto table) { return [](kqTableLoad& load) { load.typed<decltype(table)>(); }; };
    // The item table is one of the big ones: read with its texts as written, translated after.
    registry.add<kqItemTable>({"config.item", 80, [](kqTableLoad& load) { load.untranslated<kqItemTable>(); },
                               kqLoadWhen::Early, nullptr, 15});
    // Tied to config.item by name: it edits the loaded table in place, using the translations that
    // the raw load did without.
    registry.addFinish({{"config.item"}, 100, [](kqTableLoad& load) {
                            load.tables.edit<kqItemTable>().translate(load.translations, load.threads);
                        }, 2});
    registry.add<kqItemUpgradeTable>({"config.equip_upgrade", 250, typed(kqItemUpgradeTable{}), kqLoadWhen::Early, nullptr, 2});
    registry.add<kqOpenExtrAttCostTable>({"config.openExtrAttCost", 260, typed(kqOpenExtrAttCostTable{}), kqLoadWhen::Early});
    registry.add<kqOpenExtrAttTable>({"config.openExtrAtt", 270, typed(kqOpenExtrAttTable{}), kqLoadWhen::Early, nullptr, 1});
    registry.add<kqOpenHoleCostTable>({"config.openHoleCost", 280, typed(kqOpenHoleCostTable{}), kqLoadWhen::Early});
    registry.add<kqGemRemoveCostTable>({"config.gemRemoveCost", 290, typed(kqGemRemoveCostTable{}), kqLoadWhen::Early});
    registry.add<kqGodEquipTable>({"config.godEquip", 370, [](kqTableLoad& load) { load.translated<kqGodEquipTable>(); },
                                   kqLoadWhen::Translating, nullptr, 2});
    registry.add<kqGodEquipUpgradeTable>(
        {"config.godEquip_upgrade", 380, typed(kqGodEquipUpgradeTable{}), kqLoadWhen::Early, nullptr, 1});
    registry.add<kqEquipDecomposeTable>({"config/equip_quality", 390, typed(kqEquipDecomposeTable{}), kqLoadWhen::Early});
    registry.add<kqItemAwardBoxTable>({"config/item_awardBox", 490, typed(kqItemAwardBoxTable{}), kqLoadWhen::Early, nullptr, 1});
    registry.add<kqEmboitementTable>({"config/Emboitement", 670,
                                      [](kqTableLoad& load) { load.translated<kqEmboitementTable>(); },
                                      kqLoadWhen::Translating, nullptr, 1});
    // Loaded as a json document, having no typed rows of its own.
    registry.add<kqGemComposeCfg>({"config.gemCompose", 560, [](kqTableLoad& load) { load.json<kqGemComposeCfg>(); },
                                   kqLoadWhen::Early, nullptr, 1});
}
