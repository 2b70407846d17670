/*
 * Registers the role, building, science and function-opening tables with the data configuration,
 * so that readers can fetch them by type. Each entry ties a path to a loader that reads it as
 * typed rows, as plain records or as translated rows; the translated ones are marked Translating,
 * the others Early. The building table is held as plain records, so its texts are translated by a
 * separate finish step, and getBuildingRecord reads its rows by position.
 */
#include "game/gamecore/city/kqCityTables.hpp"

#include "game/gamecore/data/kqTableRows.hpp"

void registerCityTables(kqTableRegistry& registry) {
    registry.add<kqRoleLevelTable>({"config/roleLevel", 20, [](kqTableLoad& load) { load.typed<kqRoleLevelTable>(); },
                                    kqLoadWhen::Early, nullptr, 1});
    registry.add<kqRoleTable>({"config.role", 30, [](kqTableLoad& load) { load.typed<kqRoleTable>(); }, kqLoadWhen::Early});
    registry.add<kqBuildingCfg>({"config.building", 40, [](kqTableLoad& load) { load.records<kqBuildingCfg>(); },
                                 kqLoadWhen::Early, nullptr, 1});
    registry.add<kqBuildingIncomeTable>({"config/building_income", 50,
                                         [](kqTableLoad& load) { load.typed<kqBuildingIncomeTable>(); },
                                         kqLoadWhen::Early, nullptr, 2});
    registry.add<kqBuildingUpgradeTable>({"config.building_upgrade", 60,
                                          [](kqTableLoad& load) { load.typed<kqBuildingUpgradeTable>(); },
                                          kqLoadWhen::Early, nullptr, 5});
    registry.add<kqTechTable>({"config.tech", 170, [](kqTableLoad& load) { load.translated<kqTechTable>(); },
                               kqLoadWhen::Translating, nullptr, 2});
    registry.add<kqTechUpgradeCostTable>({"config.tech_upgrade", 180,
                                          [](kqTableLoad& load) { load.typed<kqTechUpgradeCostTable>(); },
                                          kqLoadWhen::Early, nullptr, 2});
    registry.add<kqNewFuncOpenTable>({"config/openfunc", 410, [](kqTableLoad& load) { load.translated<kqNewFuncOpenTable>(); },
                                      kqLoadWhen::Translating, nullptr, 2});

    // The buildings' names and descriptions, read as written.
    registry.addFinish({{"config.building"}, 800, [](kqTableLoad& load) {
                            // The loop takes the rows by reference, so the texts are replaced in
                            // place and later readers get the translated ones.
                            for (kqCsvRecord& row : load.tables.edit<kqBuildingCfg>().rows)
                                kqTableRows::translateFields(row, {"name", "description", "description2"}, load.translations);
                        }});
}

const kqCsvRecord* getBuildingRecord(int n, const kqTableStore& tables) {
    const kqCsvRecords& rows = tables.records<kqBuildingCfg>();
    // Type 1 is row 0: with 12 rows, 12 gives rows[11], while 0 and 13 give nullptr.
    if (n < 1 || n > static_cast<int>(rows.size())) return nullptr;
    return &rows[n - 1];
}
