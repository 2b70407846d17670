#pragma once
// The lord's tables: the experience curve of the player's level (config/roleLevel) and the
// two roles a player can choose at role creation (config.role).
#include <map>
#include <optional>
#include <string_view>

struct kqRoleLevelRecord {
    std::optional<double> level;
    std::optional<double> nextLevelNeedExp;  // column `exp`: experience from this level to the next
};

class kqRoleLevelTable {
public:
    kqRoleLevelTable& load(std::string_view moduleName);
    const kqRoleLevelRecord* getRecord(int level) const;
    // Experience needed to rise from that level to the next; 0 when the level has no row.
    double getExpNeed(int level) const;

    std::map<int, kqRoleLevelRecord> records;
};

struct rvRoleRecord {
    std::optional<double> id;
    std::optional<double> sex;         // an ESex member
    std::optional<double> avatarId;    // avatar template of the figure
    std::optional<double> headIconId;  // kept, read by nothing
};

class kqRoleTable {
public:
    kqRoleTable& load(std::string_view moduleName);
    const rvRoleRecord* getRecord(int id) const;

    std::map<int, rvRoleRecord> records;
};
