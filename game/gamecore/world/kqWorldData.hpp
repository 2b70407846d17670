#pragma once
// The world map's and the expedition's data tables, registered with the data configuration by
// registerWorldTables and read through kqTables (kqTables::get<kqWorldNodeTable>()).
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"

// config/world_area, world_node, world_task and world_upgrade are kqWorldAreaTable,
// kqWorldNodeTable, kqWorldTaskTable and kqWorldUpgradeTable.
// config.world_node_npc: the resource nodes' defenders.
using kqWorldNodeResCfg = kqJsonTable<struct kqWorldNodeResCfgTag>;
// config.world_node_event: the events of the map, each with its task list.
using kqWorldEventCfg = kqJsonTable<struct kqWorldEventCfgTag>;
// config/world_node_city_rewards: the cities' rewards as written (kqWorldCityRewardTable reads them).
using kqWorldCityRewardRows = kqRowsTable<struct kqWorldCityRewardRowsTag>;
// config/yuanzheng: the expedition's levels and their awards.
using kqYuanZhengCfg = kqJsonTable<struct kqYuanZhengCfgTag>;
// config/bgzScoreAward: the expedition's score awards, each with its "awardList".
using kqBgzScoreAwardTable = kqRecordsTable<struct kqBgzScoreAwardTableTag>;

// The task entry of an event of that type whose task list holds that task id, or nullptr.
const nlohmann::ordered_json* getWorldEvent(int eventType, int taskId, const kqTableStore& tables = kqTables::current());

void registerWorldTables(kqTableRegistry& registry);
