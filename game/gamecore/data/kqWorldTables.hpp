#pragma once
// The world map's tables: its areas (config/world_area), its nodes (config/world_node:
// resource nodes, cities, task nodes and the event node), the world tasks (config/world_task)
// and the world levels of the player's main city (config/world_upgrade). The city reward pools
// are kqWorldCityRewardTable's. Names and descriptions are translated while loading.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kqTranslationTable;
class kqGetWayItemTable;

// Node kinds of the shipped rows (EAreaNodeType).
namespace EAreaNodeType {
inline constexpr int EAreaNodeType_Res = 2, EAreaNodeType_Enemy = 3, EAreaNodeType_Event = 4, EAreaNodeType_Task = 5;
}

// The world's events (nodeSubType of the event node, eventType of config.world_node_event).
namespace ETaskEvent {
inline constexpr int ETaskEvent_Bgz = 1, ETaskEvent_DaoFei = 2;
}

struct kqWorldPoint {
    double x = 0, y = 0;
};

// The map is 3584 x 2560 pixels; the area table counts from an offset corner.
inline constexpr kqWorldPoint WORLD_MAP_SIZE{3584, 2560};
inline constexpr double kWorldMapHeight = WORLD_MAP_SIZE.y;
inline constexpr double kWorldAreaOffsetX = 656, kWorldAreaOffsetY = 640;

namespace kqWorldCell {
// "[-50,80]" as the area table reads it: signed runs of letters and digits.
kqWorldPoint signedPoint(std::string_view text);
// A bracketed list of numbers: "[1,-1,40000]" gives 1, -1, 40000; "[]" nothing. Signs are kept
// (a currency award's id -1 stays -1).
std::vector<double> numberList(std::string_view text);
}  // namespace kqWorldCell

struct rvWorldAreaRecord {
    int templateId = 0;
    std::optional<double> type;
    std::string name;
    std::string description;
    std::string iconPath;  // the fog frame drawn over the area until it opens
    kqWorldPoint pos;       // the centre in map pixels, y down from the top
    double unlockTechLevel = 0;
    double unlockRoleLevel = 0;
    double unlockCost = 0;  // food
    kqWorldPoint titlePos;  // offset of the label from the centre
    const std::string& getIconPath() const { return iconPath; }
    // The centre as the world handler places it: y counted up from the bottom.
    kqWorldPoint mapPosition() const { return {pos.x, kWorldMapHeight - pos.y}; }
};

struct rvWorldNodeRecord {
    int templateId = 0;
    int type = 0;  // EAreaNodeType
    std::string name;
    std::string description;
    std::string iconPath;
    kqWorldPoint pos;  // (0, 0): the area's centre
    int areaId = 0;
    int nodeSubType = 0;  // the award type a resource node or city yields, or the event kind
    double needFood = 0;
    double resOut = 0;
    double maxOut = 0;
    std::optional<double> robPercent;
    std::optional<double> cityboxtime;
    int sceneId = 0;
    const std::string& getIconPath() const { return iconPath; }
};

struct rvWorldTaskRecord {
    int templateId = 0;
    std::string name;
    int quality = 0;
    std::optional<double> taskType;
    std::string description;
    int nodeId = 0;
    std::string iconPath;
    double needTime = 0;  // seconds
    double needHeroLevel = 0;
    double needHeroFightValue = 0;
    int maxHeroNum = 0;
    // EHeroTagType key -> the trait values asked for (an empty list asks nothing).
    std::map<std::string, std::vector<double>> heroTag;
    std::vector<double> award;  // award type, id, count
    double needFood = 0;
    std::optional<double> probability;
    const std::string& getIconPath() const { return iconPath; }
};

struct rvWorldUpgradeRecord {
    int level = 0;
    double needWeiWang = 0;
    double goldGrowth = 0;
    double foodGrowth = 0;
    double diamondGrowth = 0;
};

template <class Record>
class kqWorldTableOf {
public:
    const Record* getRecord(int id) const {
        auto it = records.find(id);
        return it == records.end() ? nullptr : &it->second;
    }
    std::map<int, Record> records;
};

class kqWorldAreaTable : public kqWorldTableOf<rvWorldAreaRecord> {
public:
    kqWorldAreaTable& load(std::string_view moduleName, const kqTranslationTable& translation);
};

class kqWorldNodeTable : public kqWorldTableOf<rvWorldNodeRecord> {
public:
    kqWorldNodeTable& load(std::string_view moduleName, const kqTranslationTable& translation);
};

class kqWorldTaskTable : public kqWorldTableOf<rvWorldTaskRecord> {
public:
    kqWorldTaskTable& load(std::string_view moduleName, const kqTranslationTable& translation);
    // Every task's award as a way to obtain it (once per item).
    void registerWays(kqGetWayItemTable& ways) const;
};

class kqWorldUpgradeTable : public kqWorldTableOf<rvWorldUpgradeRecord> {
public:
    kqWorldUpgradeTable& load(std::string_view moduleName);
    // The highest world level; nothing for an empty table.
    std::optional<int> getMaxCityLv() const;
};
