#pragma once
// The campaign tables: the forces (chapters) with their opening level, challenge limits and
// win rewards per mode (config.force/force), the levels with their enemy lineup, gold,
// experience and award list per mode (config.force/force_set), the award lists
// (config.force/force_award) and the enemy lineups (config.force/force_hero). A level id is
// force id * 10000 + stage.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kqTranslationTable;
class kqGetWayItemTable;

struct rvForceRecord {
    std::optional<double> id;
    std::string name;  // translated
    std::optional<double> loginLevel;
    std::optional<double> normalMaxFight, loginNormalLevelUseJunLing, winNormalLevelUseJunLing,
        winNormalLevelSkillPoint, winNormalLevelRoleExp;
    std::optional<double> eliteMaxFight, loginEliteLevelUseJunLing, winEliteLevelUseJunLing, winEliteLevelSkillPoint,
        winEliteLevelRoleExp;
    std::optional<double> nightmareMaxFight, loginNightmareLevelUseJunLing, winNightmareLevelUseJunLing,
        winNightmareLevelSkillPoint, winNightmareLevelRoleExp;
    std::string awardLua, staraward;
};

class kqForceTable {
public:
    kqForceTable& load(std::string_view moduleName, const kqTranslationTable& translation);
    const rvForceRecord* getRecord(int id) const;
    // The force's name; "" without a row.
    std::string getRecordName(int id) const;

    std::map<int, rvForceRecord> records;
};

struct kqForceAwardEntry {
    std::optional<double> awardType, awardId, awardCount, dropRate;
};

struct rvForceLevelAwardRecord {
    std::optional<double> awardID;
    std::vector<kqForceAwardEntry> awardList;  // groups with an award type, in group order
};

class kqForceLevelAwardTable {
public:
    kqForceLevelAwardTable& load(std::string_view moduleName);
    const rvForceLevelAwardRecord* getRecord(int id) const;

    std::map<int, rvForceLevelAwardRecord> records;
};

struct kqForceHeroEntry {
    std::optional<double> templateId, level, formationIndex, difficult, boss;
};

struct rvForceHeroRecord {
    std::optional<double> npcID;
    std::vector<kqForceHeroEntry> heroList;  // groups with a hero (template not empty nor 0)
};

class kqForceHeroDataTable {
public:
    kqForceHeroDataTable& load(std::string_view moduleName);
    const rvForceHeroRecord* getRecord(int id) const;

    std::map<int, rvForceHeroRecord> records;
};

struct rvForceLevelRecord {
    std::optional<double> levelId, forceId;
    std::string name, desc1, desc2;  // translated
    std::optional<double> talkId, sceneId, levelMode;
    std::vector<double> heroListNormal, heroListElite, heroListNightmare;
    std::optional<double> awardExpNormal, awardGoldNormal, awardItemListNormal;
    std::optional<double> awardExpElite, awardGoldElite, awardItemListElite;
    std::optional<double> awardExpNightmare, awardGoldNightmare, awardItemListNightmare;
};

// What a level gives in one mode: the award list's entries, then gold and hero experience.
struct kqLevelAwardItems {
    std::vector<kqForceAwardEntry> items;
    std::optional<double> gold, exp;
};

class kqForceLevelDataTable {
public:
    // Each level registers the campaign as a way to obtain the awards of its modes, so the
    // award lists load first.
    kqForceLevelDataTable& load(std::string_view moduleName, const kqTranslationTable& translation,
                                const kqForceLevelAwardTable& awards, kqGetWayItemTable* ways);
    const rvForceLevelRecord* getRecord(int levelId) const;
    std::string getRecordName(int levelId) const;
    // The enemy heroes of the mode's lineup (the last of the mode's list); absent for an
    // unknown level, empty without a lineup.
    std::optional<std::vector<kqForceHeroEntry>> getLevelHeroList(int levelId, int levelMode) const;
    // Absent for an unknown level.
    std::optional<kqLevelAwardItems> getLevelAwardItems(int levelId, int levelMode) const;
    // "[1,2]" or "1" -> the numbers; "" -> none.
    static std::vector<double> parseContains(std::string_view text);

    std::map<int, rvForceLevelRecord> records;
    // Reached by getLevelHeroList; set by whoever loads the lineups.
    const kqForceHeroDataTable* heroes = nullptr;

private:
    const kqForceLevelAwardTable* m_awards = nullptr;
};
