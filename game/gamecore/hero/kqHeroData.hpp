#pragma once
// The heroes' data tables, registered with the data configuration by registerHeroTables and read
// through kqTables (kqTables::get<kqHeroTable>()): config/hero, config/avatar,
// config/avatarsound, config/fate and config/heroFightValue are kqHeroTable, kqAvatarTable,
// kqAvatarSoundTable, kqFateTable and kqHeroFightvalueTable; the tavern's preview lists
// (config/barRewards, kqHeroPreviewListTable) are read the first time they are asked for. And
// the lookups of a hero's template, its soul price and the tavern's previews.
#include <vector>

#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"

// config.heroexp: the experience each hero level needs (kqHeroTable::getHeroUpgradeNeedExp).
using kqHeroExpTable = kqRecordsTable<struct kqHeroExpTableTag>;
// config/heroRefreshAttr: the costs and ranges of refreshing a hero's attributes.
using kqHeroAttrRefreshCfg = kqJsonTable<struct kqHeroAttrRefreshCfgTag>;
// config.herotag: the tag lists the hero columns index (EHeroTagType).
using kqHeroTagCfg = kqJsonTable<struct kqHeroTagCfgTag>;

// The hero template of an id, or nullptr (the hero table's record).
const rvHeroRecord* getHeroDetailById(int templateId, const kqTableStore& tables = kqTables::current());
// soalNum of heroExchangeSoal.qualityList (config/game_common) for that quality; -1 when none.
double getHeroExchangeSoalNum(int quality, const kqDataConfig* config = g_DataConfig);
// The preview list of a draw kind (EBarGameType Common or Advance), empty for another kind. The
// first ask reads the tavern's pools, which registers the tavern as a way to obtain their awards.
const std::vector<int>& getPreviewHerosByType(int type, kqDataConfig* config = g_DataConfig);

void registerHeroTables(kqTableRegistry& registry);
