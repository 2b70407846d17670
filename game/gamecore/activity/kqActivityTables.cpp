/*
 * Registers the tables of the activities, tasks and rewards, and looks up single entries in them.
 * Registration pairs each table type with its name and a loader; the finish steps then rework the
 * loaded rows in place, turning award fields into lists and translating texts. The lookups read
 * whichever store the caller passes and return a pointer into it, or nullptr when nothing fits, so
 * a result is good only as long as that store keeps its rows.
 */
#include "game/gamecore/activity/kqActivityTables.hpp"

#include "game/gamecore/data/kqTableRows.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/kqRecord.hpp"

namespace {

// The first matching row wins. number() gives an optional, and an empty one equals no value, so a
// row without the field is passed over even when 0 is sought.
const kqCsvRecord* findRow(const kqCsvRecords& rows, const char* field, double value) {
    for (const kqCsvRecord& row : rows)
        if (row.number(field) == value) return &row;
    return nullptr;
}

}  // namespace

void registerActivityTables(kqTableRegistry& registry) {
    // The table argument serves only to carry its type: the inner lambda captures nothing and
    // names the type through decltype. Tables read as records have names starting "config." and
    // those read as JSON "config/", so the loader and the name must be chosen together.
    auto records = [](auto table) { return [](kqTableLoad& load) { load.records<decltype(table)>(); }; };
    auto json = [](auto table) { return [](kqTableLoad& load) { load.json<decltype(table)>(); }; };
    registry.add<kqMainTaskTable>({"config.maintask", 200, records(kqMainTaskTable{}), kqLoadWhen::Early, nullptr, 1});
    registry.add<kqActivenessTable>({"config.activeness", 210, records(kqActivenessTable{}), kqLoadWhen::Early});
    registry.add<kqActiveRewardTable>({"config.activenessReward", 220, records(kqActiveRewardTable{}), kqLoadWhen::Early});
    registry.add<kqLevelPrizeTable>({"config.levelPrize", 460, records(kqLevelPrizeTable{}), kqLoadWhen::Early});
    registry.add<kqRewardTaskCfg>({"config/rewardTask", 470, json(kqRewardTaskCfg{}), kqLoadWhen::Early});
    registry.add<kqInviteCodeCfg>({"config/inviteCode", 510, json(kqInviteCodeCfg{}), kqLoadWhen::Early});
    registry.add<kqOpenServiceFundCfg>({"config/openServiceFund", 520, json(kqOpenServiceFundCfg{}), kqLoadWhen::Early});
    registry.add<kqWishTurnTableCfg>({"config/wishTurntable", 530, json(kqWishTurnTableCfg{}), kqLoadWhen::Early});
    registry.add<kqActivityDropCfg>({"config/activityDrop", 630, json(kqActivityDropCfg{}), kqLoadWhen::Early});
    registry.add<kqOpenServiceRankTable>(
        {"config.openServiceRank", 640, records(kqOpenServiceRankTable{}), kqLoadWhen::Early});
    registry.add<kqOpenServiceArenaAwardTable>(
        {"config.openServiceArenaAward", 650, records(kqOpenServiceArenaAwardTable{}), kqLoadWhen::Early});
    registry.add<kqOnlineAwardTable>({"config.onlineAward", 660, records(kqOnlineAwardTable{}), kqLoadWhen::Early});

    using kqTableRows::toAwardList;
    // The names listed here are the five tables the step edits; keep the list and the edits in
    // step.
    registry.addFinish({{"config.activenessReward", "config.levelPrize", "config.openServiceRank",
                         "config.openServiceArenaAward", "config.onlineAward"},
                        400, [](kqTableLoad& load) {
                            kqTableStore& t = load.tables;
                            for (kqCsvRecord& row : t.edit<kqActiveRewardTable>().rows) toAwardList(row, "rewardItem");
                            for (kqCsvRecord& row : t.edit<kqLevelPrizeTable>().rows) toAwardList(row, "awardList");
                            // The two rank tables keep their rows as loaded and get ranges built
                            // from them, where the other tables of this step have the award field
                            // of each row converted.
                            kqOpenServiceRankTable& fight = t.edit<kqOpenServiceRankTable>();
                            fight.ranges = buildRankRanges(fight.rows, "fightRankAward");
                            kqOpenServiceArenaAwardTable& arena = t.edit<kqOpenServiceArenaAwardTable>();
                            arena.ranges = buildRankRanges(arena.rows, "awardList");
                            for (kqCsvRecord& row : t.edit<kqOnlineAwardTable>().rows) toAwardList(row, "awardList");
                        }});
    registry.addFinish({{"config.activeness"}, 600, [](kqTableLoad& load) {
                            for (kqCsvRecord& row : load.tables.edit<kqActivenessTable>().rows) {
                                toAwardList(row, "award1");
                                toAwardList(row, "award2");
                                // Only the texts named here go through the translations; a further
                                // text column of this table has to be added to the list.
                                kqTableRows::translateFields(row, {"linkName", "description"}, load.translations);
                            }
                        }});
    registry.addFinish({{"config.maintask"}, 700, [](kqTableLoad& load) {
                            for (kqCsvRecord& row : load.tables.edit<kqMainTaskTable>().rows) {
                                toAwardList(row, "awardItem");
                                kqTableRows::translateFields(row, {"title", "desc"}, load.translations);
                            }
                        }});
}

const kqCsvRecord* getActiveRecord(int type, const kqTableStore& tables) {
    return findRow(tables.records<kqActivenessTable>(), "type", type);
}

// Goes by position, not by a field: n counts from 1, so with 30 rows n = 1 gives rows[0], n = 30
// gives rows[29], and 0 or 31 gives nullptr. The order of the table's rows therefore matters.
const kqCsvRecord* getLevelPrize(int n, const kqTableStore& tables) {
    const kqCsvRecords& rows = tables.records<kqLevelPrizeTable>();
    if (n < 1 || n > static_cast<int>(rows.size())) return nullptr;
    return &rows[n - 1];
}

const kqCsvRecord* getOnlineAward(int online, const kqTableStore& tables) {
    return findRow(tables.records<kqOnlineAwardTable>(), "online", online);
}

const nlohmann::ordered_json* getActivityDrop(int fubenType, const kqTableStore& tables) {
    const nlohmann::ordered_json* table = tables.json<kqActivityDropCfg>();
    if (!table) return nullptr;
    return kqRecord::findEntry(kqRecord::at(*table, "activityList"), [&](const nlohmann::ordered_json& entry) {
        // The hasNumber test comes first so that an entry without a numeric fubenType cannot match
        // through whatever number() gives in its place.
        return kqRecord::hasNumber(entry, "fubenType") && kqRecord::number(entry, "fubenType") == fubenType;
    });
}
