#pragma once
// Award tables by rank and level: the daily welfare of a legion (config.legion/
// legion_daily_award), the diamonds for bettering one's best arena rank
// (config/arenaBestRankAward) and the daily arena awards by rank band (config/arenaDailyAward).
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "game/gamebase/kqDataLoader.hpp"

struct rvLegionDailyAwardRecord {
    std::optional<double> level;
    kqAwardList dailyAward1;  // the leader
    kqAwardList dailyAward2;  // the strategist
    kqAwardList dailyAward3;  // a member
};

class kqLegionDailyAwardTable {
public:
    kqLegionDailyAwardTable& load(std::string_view moduleName);
    const rvLegionDailyAwardRecord* getRecord(int level) const;
    static kqAwardList parseAwardItemContains(std::string_view text) { return readAwardList(text); }

    std::map<int, rvLegionDailyAwardRecord> records;
};

struct kqarenaBestRankAwardRecord {
    std::optional<double> bestRank;  // first rank place of a band
    std::optional<double> rankGold;  // column `awardDiamond`: diamonds per place of the band
};

class kqarenaBestRankAwardTable {
public:
    kqarenaBestRankAwardTable& load(std::string_view moduleName);
    // The diamonds for bettering the best rank to newRank: every place from newRank to
    // bestRank - 1 pays its band's amount; 0 unless bestRank is above newRank.
    double getBestRankAward(double bestRank, double newRank) const;

    std::vector<kqarenaBestRankAwardRecord> records;  // by bestRank ascending
};

struct kqarenaDailyAwardRecord {
    std::optional<double> rank;            // last rank place of a band
    std::optional<double> money_diamond;   // column `diamondMoneyNum`
    std::optional<double> money_Arena;     // column `rankMoneyNum`
};

class kqarenaDailyAwardTable {
public:
    kqarenaDailyAwardTable& load(std::string_view moduleName);
    // The band of a rank place: the first record whose rank is at least it; nullptr for an
    // absent argument or a place beyond the last band.
    const kqarenaDailyAwardRecord* getRecord(std::optional<double> rank) const;
    // The same for a rank written as text ("12"); text that is no number gives nullptr.
    const kqarenaDailyAwardRecord* getRecord(std::string_view rank) const { return getRecord(kqToNumber(rank)); }

    std::vector<kqarenaDailyAwardRecord> records;  // by rank ascending
};
