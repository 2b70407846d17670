#pragma once
// The activities' data tables (tasks, activeness, gifts, open-server events), registered with
// the data configuration by registerActivityTables and read through kqTables
// (kqTables::records<kqMainTaskTable>()).
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"

// config.maintask: the main tasks, "awardItem" an award list, title and desc translated.
using kqMainTaskTable = kqRecordsTable<struct kqMainTaskTableTag>;
// config.activeness: the activeness rows, "award1"/"award2" award lists, linkName and
// description translated (getActiveRecord).
using kqActivenessTable = kqRecordsTable<struct kqActivenessTableTag>;
// config.activenessReward: the activeness boxes, "rewardItem" an award list.
using kqActiveRewardTable = kqRecordsTable<struct kqActiveRewardTableTag>;
// config.levelPrize: the level-up gifts, "awardList" an award list (getLevelPrize).
using kqLevelPrizeTable = kqRecordsTable<struct kqLevelPrizeTableTag>;
// config.onlineAward: the online awards, "awardList" an award list (getOnlineAward).
using kqOnlineAwardTable = kqRecordsTable<struct kqOnlineAwardTableTag>;
// config/rewardTask, inviteCode, openServiceFund, wishTurntable, activityDrop.
using kqRewardTaskCfg = kqJsonTable<struct kqRewardTaskCfgTag>;
using kqInviteCodeCfg = kqJsonTable<struct kqInviteCodeCfgTag>;
using kqOpenServiceFundCfg = kqJsonTable<struct kqOpenServiceFundCfgTag>;
using kqWishTurnTableCfg = kqJsonTable<struct kqWishTurnTableCfgTag>;
using kqActivityDropCfg = kqJsonTable<struct kqActivityDropCfgTag>;

// config.openServiceRank and config.openServiceArenaAward: the open-server rankings' rows and
// their rank ranges (buildRankRanges of "fightRankAward" and of "awardList").
struct kqOpenServiceRankTable {
    kqCsvRecords rows;
    std::vector<kqRankRangeAward> ranges = {};
};
struct kqOpenServiceArenaAwardTable {
    kqCsvRecords rows;
    std::vector<kqRankRangeAward> ranges = {};
};

// The activeness row of that type, or nullptr.
const kqCsvRecord* getActiveRecord(int type, const kqTableStore& tables = kqTables::current());
// The n-th data row (1-based) of the level-up gifts, or nullptr.
const kqCsvRecord* getLevelPrize(int n, const kqTableStore& tables = kqTables::current());
// The online-award row whose `online` equals the argument, or nullptr.
const kqCsvRecord* getOnlineAward(int online, const kqTableStore& tables = kqTables::current());

// The first activity of the activity-drop table whose own fubenType is the play mode
// (EFuBenType), or nullptr. The shipped table names its play modes only inside each activity's
// fubenTypeList, so it gives none for every mode; nothing calls it.
const nlohmann::ordered_json* getActivityDrop(int fubenType, const kqTableStore& tables = kqTables::current());

void registerActivityTables(kqTableRegistry& registry);
