/*
 * Lists where an item or a currency can be obtained. Item ways are read from the loaded get-way
 * table and sorted there on each read, while currency sources are built from literals on each
 * call. Both calls return by value, so a caller may change its result without touching the table.
 */
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <algorithm>
#include <tuple>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"

kqItemWays kqGetWayHandler::getWays(int templateId) const {
    // The empty record still carries the requested template id.
    if (!g_DataConfig) {
        kqItemWays none;
        none.templateId = templateId;
        return none;
    }
    kqGetWayItemTable& table = g_DataConfig->edit<kqGetWayItemTable>();
    auto it = table.itemWays.find(templateId);
    // Looking up with find, not operator[], keeps an unknown template from being inserted.
    if (it == table.itemWays.end()) return table.getWays(templateId);
    std::vector<kqItemWay>& ways = it->second.ways;
    // The first differing key decides: with equal wayType, forceId 2 level 9 comes before forceId
    // 3 level 1. Ways equal in all four keys keep their stored order.
    std::stable_sort(ways.begin(), ways.end(), [](const kqItemWay& a, const kqItemWay& b) {
        return std::tie(a.wayType, a.forceId, a.levelId, a.levelMode) <
               std::tie(b.wayType, b.forceId, b.levelId, b.levelMode);
    });
    return it->second;
}

std::vector<kqMoneyGetWay> kqGetWayHandler::getMoneyGetWays(int awardType) const {
    struct Source {
        int title;
        const char* icon;
        const char* link;
    };
    std::vector<Source> sources;
    switch (awardType) {
    case EAwardType_Gold:
        sources = {{400103, "image/reshint/sliver1", EQuickLinkType::BaGuaZhen},
                   {400104, "image/reshint/sliver2", EQuickLinkType::PataFuben},
                   {400105, "image/reshint/sliver3", EQuickLinkType::MainCity}};
        break;
    case EAwardType_Diamond:
        sources = {{400106, "image/reshint/gold1", EQuickLinkType::Recharge},
                   {400107, "image/reshint/gold2", EQuickLinkType::WarPath},
                   {400108, "image/reshint/gold3", EQuickLinkType::Arena},
                   {400109, "image/reshint/gold4", EQuickLinkType::WorldMap}};
        break;
    case EAwardType_Food:
        sources = {{400110, "image/reshint/food1", EQuickLinkType::Farm},
                   {400109, "image/reshint/food2", EQuickLinkType::WorldMap},
                   {400111, "image/reshint/food3", EQuickLinkType::FoodExchange}};
        break;
    default:
        break;
    }
    std::vector<kqMoneyGetWay> ways;
    // Titles are string-table ids, resolved on every call.
    for (const Source& s : sources) ways.push_back({getStringTable(s.title), s.icon, s.link});
    return ways;
}
