#pragma once
// Where an item or hero can be obtained: built while the data tables load, from every table
// that hands out items, and read by the where-to-obtain windows.
#include <array>
#include <map>
#include <optional>
#include <vector>

// Way kinds (EItemGetWayType) registered by the tables of the data configuration.
inline constexpr int kGetWayYuanzheng = 8;
inline constexpr int kGetWayYuanzhengJiFen = 9;
inline constexpr int kGetWayTrial = 10;
inline constexpr int kGetWayPata = 11;
inline constexpr int kGetWayPataJiFen = 12;
inline constexpr int kGetWayWorldTask = 13;
inline constexpr int kGetWayVipGift = 14;
inline constexpr int kGetWayWorldNode = 15;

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

// An award a table hands out, as the registry takes it.
struct kqWayAward {
    int awardId = 0;
    int awardType = 0;  // EAwardType
};

// A campaign level: how many modes it has (1 normal, 2 elite, 3 nightmare) and the award lists
// of those modes, looked up by the campaign tables (nullptr for a mode without a list).
struct kqWayCampaignLevel {
    int levelMode = 0;
    int forceId = 0;
    int levelId = 0;
    std::array<const std::vector<kqWayAward>*, 3> awardLists{};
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
    // The award a table gives: a way of that kind, once per kind.
    void addItem(int wayType, const kqWayAward& award);
    // A campaign level: every award of each of its modes up to its highest, as campaign ways.
    void addItem(int wayType, const kqWayCampaignLevel& level);

    std::map<int, kqItemWays> itemWays;

    // A table that only keeps the ways it is given, in order, for replayInto to register on
    // another: tables that load side by side each give theirs to one of these, and the shared
    // table then receives them in the order one table after the other would have given them.
    static kqGetWayItemTable recorder();
    // Registers on `target` every way this recorder was given, in the order given.
    void replayInto(kqGetWayItemTable& target) const;

private:
    struct Given {
        bool shop;  // through addItemNewWaysShop, else addItemNewWays
        int templateId, wayType, levelMode, forceId, levelId, itemType;
    };
    std::optional<std::vector<Given>> m_given;  // set in a recorder
};
