#pragma once
// The privileges of every VIP level (config/vip), two values derived over all levels and the
// numbered privilege lines of the VIP windows.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kqGetWayItemTable;

struct rvVipLevelDescRecord {
    std::optional<double> vipLevel = -1;
    std::optional<double> growthValue = 0;
    std::string vipGift;  // award-list text, kept as text
    std::optional<double> vipGiftInitDiamond = 0;
    std::optional<double> vipGiftDiamond = 0;
    std::optional<double> eliteLevelResetNum = 0;
    std::optional<double> nightmareLevelResetNum = 0;
    std::optional<double> equipCritPercent = 0;
    std::optional<double> equipCritMaxValue = 0;
    std::optional<double> bagSlotNum = 0;
    std::optional<double> exchangeGoldNum = 0;
    std::optional<double> exchangeFoodNum = 0;
    std::optional<double> exchangeSkillBookNum = 0;  // column `exchangeSkillbookNum`
    std::optional<double> exchangeJunlingNum = 0;
    std::optional<double> arenaResetNum = 0;
    std::optional<double> pataResetNum = 0;
    std::optional<double> campaignResetNum = 0;
    std::optional<double> saodang10 = 0;
    std::optional<double> friendsActionNum = 0;
    std::optional<double> maxheroTrialTimes = 0;     // column `heroTrialnNum`
    bool heroTrialSweepbOpen = false;                // column `herotrialSweepbOpen`
    std::optional<double> yuanzhengResetTimes = 0;   // column `bgzReset`
};

class kqVipLevelDescTable {
public:
    // Reads the levels; every entry of a level's gift registers the VIP-gift way.
    kqVipLevelDescTable& load(std::string_view moduleName, kqGetWayItemTable& ways);
    const rvVipLevelDescRecord* getRecord(int vipLevel) const;
    // The numbered privilege lines of a level; empty when the level has no row.
    std::vector<std::string> getVipLevelDesc(int vipLevel) const;
    // Daily friend interactions and hero trial challenges; 0 for a level without a row.
    double getActionNum(int vipLevel) const;
    double getMaxTrialNum(int vipLevel) const;

    std::map<int, rvVipLevelDescRecord> records;
    int minheroTrialSweepOpenlv = 0;   // lowest level with the hero trial sweep; 0 for none
    int yuanzhengResetOpenViplv = 0;   // lowest level with expedition resets; 0 for none
};
