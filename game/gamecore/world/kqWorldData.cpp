/*
 * Registers the tables of the world map and the expedition, each with the lambda that parses it in
 * its own form, and adds finishing steps that turn the awards in loaded tables into entries of
 * load.ways, which tells where an item is obtained. The finishing steps read through load.tables,
 * so they rest on the loaders having filled it. A separate lookup walks the event table for one
 * task and hands out a pointer into the store it was given.
 */
#include "game/gamecore/world/kqWorldData.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/data/kqWorldCityRewardTable.hpp"
#include "game/gamecore/kqRecord.hpp"

// Each entry ties a table type to its config path and to the lambda that fills it. The load call
// has to suit the form of the type: json for a kqJsonTable, rows for a kqRowsTable, records for a
// kqRecordsTable.
void registerWorldTables(kqTableRegistry& registry) {
    using Json = nlohmann::ordered_json;
    registry.add<kqWorldAreaTable>({"config/world_area", 310, [](kqTableLoad& load) { load.translated<kqWorldAreaTable>(); }});
    registry.add<kqWorldNodeTable>({"config/world_node", 320, [](kqTableLoad& load) { load.translated<kqWorldNodeTable>(); },
                                    kqLoadWhen::Translating, nullptr, 1});
    registry.add<kqWorldTaskTable>({"config/world_task", 330, [](kqTableLoad& load) { load.translated<kqWorldTaskTable>(); },
                                    kqLoadWhen::Translating, nullptr, 1});
    registry.add<kqWorldNodeResCfg>(
        {"config.world_node_npc", 340, [](kqTableLoad& load) { load.json<kqWorldNodeResCfg>(); }, kqLoadWhen::Early});
    registry.add<kqWorldEventCfg>(
        {"config.world_node_event", 350, [](kqTableLoad& load) { load.json<kqWorldEventCfg>(); }, kqLoadWhen::Early});
    registry.add<kqWorldCityRewardRows>({"config/world_node_city_rewards", 360,
                                         [](kqTableLoad& load) { load.rows<kqWorldCityRewardRows>(); }, kqLoadWhen::Early});
    registry.add<kqYuanZhengCfg>({"config/yuanzheng", 540, [](kqTableLoad& load) { load.json<kqYuanZhengCfg>(); }, kqLoadWhen::Early});
    registry.add<kqBgzScoreAwardTable>(
        {"config/bgzScoreAward", 550, [](kqTableLoad& load) { load.records<kqBgzScoreAwardTable>(); }, kqLoadWhen::Early});
    registry.add<kqWorldUpgradeTable>(
        {"config/world_upgrade", 620, [](kqTableLoad& load) { load.typed<kqWorldUpgradeTable>(); }, kqLoadWhen::Early});

    // What the cities and the map's tasks award is obtained on the world map.
    registry.addFinish({{"config/world_node_city_rewards", "config/world_task"}, 500, [](kqTableLoad& load) {
                            // The rows are kept as written, so a local kqWorldCityRewardTable
                            // parses them just for this step and is dropped at the end of the
                            // block. Without the rows the cities add nothing, and the tasks below
                            // are still registered.
                            if (const kqRowModulePtr& rows = load.tables.rows<kqWorldCityRewardRows>()) {
                                kqWorldCityRewardTable cityRewards;
                                cityRewards.load(*rows);
                                for (const auto& [key, r] : cityRewards.records)
                                    load.ways.addItem(kGetWayWorldNode, kqWayAward{r.awardId, r.awardType});
                            }
                            if (const kqWorldTaskTable* tasks = load.tables.find<kqWorldTaskTable>()) tasks->registerWays(load.ways);
                        }});
    registry.addFinish({{"config/bgzScoreAward"}, 520, [](kqTableLoad& load) {
                            for (kqCsvRecord& row : load.tables.edit<kqBgzScoreAwardTable>().rows)
                                kqTableRows::registerWays(load.ways, kqTableRows::toAwardList(row, "awardList"),
                                                          kGetWayYuanzhengJiFen);
                        }});
    registry.addFinish({{"config/yuanzheng"}, 550, [](kqTableLoad& load) {
                            const Json* cfg = load.tables.json<kqYuanZhengCfg>();
                            // A missing config, level list, award or randList only ends its own
                            // branch: a level without random awards adds no way, and the levels
                            // after it are still read.
                            if (const Json* levels = cfg ? kqRecord::find(*cfg, "levelList") : nullptr)
                                for (const Json* level : kqTableRows::elementsOf(*levels))
                                    if (const Json* award = kqRecord::find(*level, "award"))
                                        if (const Json* randList = kqRecord::find(*award, "randList"))
                                            for (const Json* entry : kqTableRows::elementsOf(*randList))
                                                kqTableRows::registerJsonAward(load.ways, *entry, kGetWayYuanzheng);
                        }});
}

const nlohmann::ordered_json* getWorldEvent(int eventType, int taskId, const kqTableStore& tables) {
    using namespace kqTableRows;
    const nlohmann::ordered_json* events = tables.json<kqWorldEventCfg>();
    if (!events) return nullptr;
    for (const nlohmann::ordered_json* event : elementsOf(*events)) {
        if (memberNumber(*event, "eventType") != eventType) continue;
        // A matching type does not end the search. With two events of type 3, the first listing
        // tasks 1 and 2 and the second task 5, asking for type 3 and task 5 passes over the first
        // and returns the entry of the second.
        if (const nlohmann::ordered_json* tasks = kqRecord::find(*event, "taskList"))
            for (const nlohmann::ordered_json* task : elementsOf(*tasks))
                if (memberNumber(*task, "taskId") == taskId) return task;
    }
    return nullptr;
}
