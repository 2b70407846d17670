/*
 * Gives the registry a load entry for each legion config file, pairing its path with the loader
 * that fills its table type. Plain JSON tables, record tables and the typed daily award table each
 * go through their own kind of loader. A finish step then works on the two boss tables, turning
 * the award text in their rows into parsed lists, and also registers the bosses' pass awards as
 * ways to obtain items.
 */
#include "game/gamecore/legion/kqLegionTables.hpp"

#include <string>

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/kqDataConfig.hpp"

namespace {

// A row's award text of `from` read into its "awardList".
const kqAwardList& awardListFrom(kqCsvRecord& row, const char* from) {
    // A row without this column is parsed from an empty text, so "awardList" is set either way
    // before the return dereferences it.
    const kqCsvValue* text = row.get(from);
    row.set("awardList", kqDataConfig::parseAwardItemContains(text ? kqTableRows::cellText(*text) : std::string()));
    return *row.awards("awardList");
}

}  // namespace

void registerLegionTables(kqTableRegistry& registry) {
    // The argument is used for its type alone: decltype names it and the inner lambda captures
    // nothing. The type given here and the one given to add must be changed together.
    auto json = [](auto table) { return [](kqTableLoad& load) { load.json<decltype(table)>(); }; };
    auto records = [](auto table) { return [](kqTableLoad& load) { load.records<decltype(table)>(); }; };
    registry.add<kqLegionGameCfg>({"config.legion/legion_game", 500, json(kqLegionGameCfg{}), kqLoadWhen::Early});
    registry.add<kqLegionBaseCfg>({"config.legion/legion_base", 570, json(kqLegionBaseCfg{}), kqLoadWhen::Early});
    registry.add<kqLegionContributionCfg>(
        {"config.legion/legion_contribution", 580, json(kqLegionContributionCfg{}), kqLoadWhen::Early});
    registry.add<kqLegionBattleCfg>({"config.legion/legionfight_base", 590, json(kqLegionBattleCfg{}), kqLoadWhen::Early});
    registry.add<kqLegionBlessCfg>({"config.legion/legion_bless_buff", 600, json(kqLegionBlessCfg{}), kqLoadWhen::Early});
    // The loader is written out because the two helpers above cover only json and records.
    registry.add<kqLegionDailyAwardTable>({"config.legion/legion_daily_award", 610,
                                           [](kqTableLoad& load) { load.typed<kqLegionDailyAwardTable>(); },
                                           kqLoadWhen::Early, nullptr, 3});
    registry.add<kqLegionBossCfg>({"config.legion/legion_boss", 700, records(kqLegionBossCfg{}), kqLoadWhen::Early});
    registry.add<kqLegionBossAwardCfg>(
        {"config.legion/legion_boss_award", 710, records(kqLegionBossAwardCfg{}), kqLoadWhen::Early});
    // The bosses' pass awards are obtained as the tower's points are; the rank awards are lists.
    registry.addFinish({{"config.legion/legion_boss", "config.legion/legion_boss_award"}, 540, [](kqTableLoad& load) {
                            // edit gives the stored rows themselves, so the list stays in the
                            // table after registerWays has read it. The second loop ignores the
                            // returned list, since its rows only need "awardList" filled in.
                            for (kqCsvRecord& row : load.tables.edit<kqLegionBossCfg>().rows)
                                kqTableRows::registerWays(load.ways, awardListFrom(row, "passAward"), kGetWayPataJiFen);
                            for (kqCsvRecord& row : load.tables.edit<kqLegionBossAwardCfg>().rows)
                                awardListFrom(row, "rankAward");
                        }});
}
