#include "game/gamecore/legion/kqLegionTables.hpp"

void registerLegionTables(kqTableRegistry& registry) {
    registry.add<kqLegionBattleCfg>({"config.legion/legionfight_base", 590,
                                     [](kqTableLoad& load) { load.json<kqLegionBattleCfg>(); }, kqLoadWhen::Early});
    registry.add<kqLegionBlessCfg>({"config.legion/legion_bless_buff", 600,
                                    [](kqTableLoad& load) { load.json<kqLegionBlessCfg>(); }, kqLoadWhen::Early});
}
