#pragma once
// The legion's data tables, registered with the data configuration by registerLegionTables and
// read through kqTables (kqTables::json<kqLegionBattleCfg>()).
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqTables.hpp"

// config.legion/legion_game: the legion's games (training rooms, treasure openings).
using kqLegionGameCfg = kqJsonTable<struct kqLegionGameCfgTag>;
// config.legion/legion_base: a legion's levels and members.
using kqLegionBaseCfg = kqJsonTable<struct kqLegionBaseCfgTag>;
// config.legion/legion_contribution: the daily contributions.
using kqLegionContributionCfg = kqJsonTable<struct kqLegionContributionCfgTag>;
// config.legion/legionfight_base: the legion battle's rules (entry costs, buffs, fight times).
using kqLegionBattleCfg = kqJsonTable<struct kqLegionBattleCfgTag>;
// config.legion/legion_bless_buff: the blessings a legion can buy and their levels.
using kqLegionBlessCfg = kqJsonTable<struct kqLegionBlessCfgTag>;
// config.legion/legion_boss and legion_boss_award: the bosses, each with its pass award as
// "awardList", and the rank awards, each as "awardList".
using kqLegionBossCfg = kqRecordsTable<struct kqLegionBossCfgTag>;
using kqLegionBossAwardCfg = kqRecordsTable<struct kqLegionBossAwardCfgTag>;
// config.legion/legion_daily_award is kqLegionDailyAwardTable.

void registerLegionTables(kqTableRegistry& registry);
