#pragma once
// The tower's and the hero trial's data tables, registered with the data configuration by
// registerCampaignTables and read through kqTables (kqTables::records<kqPataScoreAwardCfg>()).
#include "game/gamecore/data/kqTables.hpp"

// config.pataAward: the tower's floors, "itemType" and "expType" award lists.
using kqPataAwardCfg = kqRecordsTable<struct kqPataAwardCfgTag>;
// config.pataScoreAward: the tower's score awards, "awardList" an award list.
using kqPataScoreAwardCfg = kqRecordsTable<struct kqPataScoreAwardCfgTag>;
// config/heroTrial: the trials, each with its levels and their awards.
using kqHeroTrialCfg = kqJsonTable<struct kqHeroTrialCfgTag>;

void registerCampaignTables(kqTableRegistry& registry);
