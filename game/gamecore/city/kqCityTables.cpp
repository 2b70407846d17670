#include "game/gamecore/city/kqCityTables.hpp"

void registerCityTables(kqTableRegistry& registry) {
    registry.add<kqRoleLevelTable>({"config/roleLevel", 20, [](kqTableLoad& load) { load.typed<kqRoleLevelTable>(); },
                                    kqLoadWhen::Early, nullptr, 1});
    registry.add<kqRoleTable>({"config.role", 30, [](kqTableLoad& load) { load.typed<kqRoleTable>(); }, kqLoadWhen::Early});
    registry.add<kqNewFuncOpenTable>({"config/openfunc", 410, [](kqTableLoad& load) { load.translated<kqNewFuncOpenTable>(); },
                                      kqLoadWhen::Translating, nullptr, 2});
}
