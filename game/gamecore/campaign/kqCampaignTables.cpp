#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/kqRecord.hpp"

void registerCampaignTables(kqTableRegistry& registry) {
    using Json = nlohmann::ordered_json;
    using namespace kqTableRows;
    registry.add<kqHeroTrialCfg>({"config/heroTrial", 430, [](kqTableLoad& load) { load.json<kqHeroTrialCfg>(); }, kqLoadWhen::Early});
    registry.add<kqPataAwardCfg>({"config.pataAward", 680, [](kqTableLoad& load) { load.records<kqPataAwardCfg>(); }, kqLoadWhen::Early});
    registry.add<kqPataScoreAwardCfg>(
        {"config.pataScoreAward", 690, [](kqTableLoad& load) { load.records<kqPataScoreAwardCfg>(); }, kqLoadWhen::Early});

    // What the tower and the trials award is obtained there.
    registry.addFinish({{"config.pataScoreAward", "config.pataAward"}, 530, [](kqTableLoad& load) {
                            for (kqCsvRecord& row : load.tables.edit<kqPataScoreAwardCfg>().rows)
                                registerWays(load.ways, toAwardList(row, "awardList"), kGetWayPataJiFen);
                            for (kqCsvRecord& row : load.tables.edit<kqPataAwardCfg>().rows) {
                                registerWays(load.ways, toAwardList(row, "itemType"), kGetWayPata);
                                registerWays(load.ways, toAwardList(row, "expType"), kGetWayPata);
                            }
                        }});
    registry.addFinish({{"config/heroTrial"}, 560, [](kqTableLoad& load) {
                            if (const Json* trials = load.tables.json<kqHeroTrialCfg>())
                                for (const Json* trial : elementsOf(*trials))
                                    if (const Json* levels = kqRecord::find(*trial, "trialLevelInfo"))
                                        for (const Json* level : elementsOf(*levels))
                                            if (const Json* awards = kqRecord::find(*level, "awardInfo"))
                                                for (const Json* entry : elementsOf(*awards))
                                                    registerJsonAward(load.ways, *entry, kGetWayTrial);
                        }});
}
