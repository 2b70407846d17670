/*
 * Tells the registry which common tables exist and how the translations and common settings are
 * loaded. The ways to obtain items get no load step here, because other tables add to them during
 * their own loading.
 */
#include "game/gamecore/data/kqSharedTables.hpp"

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/kqStringTable.hpp"

void registerSharedTables(kqTableRegistry& registry) {
    registry.addShared<kqTranslationTable>("the translations");
    registry.addShared<kqGetWayItemTable>("the ways to obtain items");
    // Spread over threads, the load reads the translations itself, in parts.
    registry.add(kqTableStep{kqTranslationModule, 0,
                  [](kqTableLoad& load) { load.tables.edit<kqTranslationTable>().load(load.module, load.threads); }});
    registry.add<kqCommonCfg>({"config/game_common", 10, [](kqTableLoad& load) { load.json<kqCommonCfg>(); },
                               kqLoadWhen::Early, nullptr, 3});
}
