#pragma once
// The campaign's, the tower's and the hero trial's data tables, registered with the data
// configuration by registerCampaignTables and read through kqTables
// (kqTables::records<kqPataScoreAwardCfg>()). The campaign's four modules are each kept twice: as
// records (kqForceTable, kqForceLevelAwardTable, kqForceLevelDataTable, kqForceHeroDataTable) and
// as written, for the readers that look a column up by name.
#include <map>

#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/data/kqTables.hpp"

using kqForceRows = kqRowsTable<struct kqForceRowsTag>;                      // config.force/force
using kqForceLevelAwardRows = kqRowsTable<struct kqForceLevelAwardRowsTag>;  // config.force/force_award
using kqForceLevelDataRows = kqRowsTable<struct kqForceLevelDataRowsTag>;    // config.force/force_set
using kqForceLevelHeroRows = kqRowsTable<struct kqForceLevelHeroRowsTag>;    // config.force/force_hero

// The forces' star awards and the bounds of the force ids, made from config.force/force once it
// is loaded: every force up to the last one the client opens shares one star-award set.
struct kqForceStarAwardTable {
    std::map<int, kqStructuredPtr> forceStarAwards;
    int minForceId = 1;
    int maxForceId = 1;
};

// config.scene: the battle scenes, each with its id.
using kqSceneCfg = kqJsonTable<struct kqSceneCfgTag>;

// config.pataAward: the tower's floors, "itemType" and "expType" award lists.
using kqPataAwardCfg = kqRecordsTable<struct kqPataAwardCfgTag>;
// config.pataScoreAward: the tower's score awards, "awardList" an award list.
using kqPataScoreAwardCfg = kqRecordsTable<struct kqPataScoreAwardCfgTag>;
// config/heroTrial: the trials, each with its levels and their awards.
using kqHeroTrialCfg = kqJsonTable<struct kqHeroTrialCfgTag>;

// Entry index (1-based) of the force's star-award list of that mode (normal, elite,
// nightmare), or nullptr.
const nlohmann::ordered_json* getForceStarAward(int levelMode, int forceId, int index,
                                                const kqTableStore& tables = kqTables::current());

void registerCampaignTables(kqTableRegistry& registry);
