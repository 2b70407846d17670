#pragma once
// Where an item or hero can be obtained: built while the data tables load, from every table
// that hands out items, and read by the where-to-obtain windows.
#include <map>
#include <vector>

// Way kinds (EItemGetWayType) registered by the tables of the data configuration.
inline constexpr int kGetWayYuanzheng = 8;
inline constexpr int kGetWayYuanzhengJiFen = 9;
inline constexpr int kGetWayTrial = 10;
inline constexpr int kGetWayPata = 11;
inline constexpr int kGetWayPataJiFen = 12;
inline constexpr int kGetWayVipGift = 14;

struct kqItemWay {
    int wayType = 0;   // an EItemGetWayType member
    int levelMode = 0;  // ELevelMode of a campaign way, else 0
    int forceId = 0;
    int levelId = 0;
    int itemType = 0;  // the EAwardType under which the way gives the template
    bool operator==(const kqItemWay&) const = default;
};

struct kqItemWays {
    int templateId = 0;
    std::vector<kqItemWay> ways;  // in the order registered
};

class kqGetWayItemTable {
public:
    // The template's ways, or a new empty entry (not stored).
    kqItemWays getWays(int templateId) const;
    // A campaign way; a normal-mode way only for levels whose number in the chapter (level id
    // modulo 10000) is a multiple of 3.
    void addItemNewWays(int templateId, int wayType, int levelMode, int forceId, int levelId, int itemType);
    // Any other way, once per way kind for each template.
    void addItemNewWaysShop(int templateId, int wayType, int itemType);

    std::map<int, kqItemWays> itemWays;
};
