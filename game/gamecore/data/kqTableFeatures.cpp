// The one list of the features whose tables the data configuration loads: each registers its
// own steps, at their places in the load order, from its folder.
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/arena/kqArenaTables.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/world/kqWorldData.hpp"

void registerFeatureTables(kqTableRegistry& registry) {
    registerSharedTables(registry);
    registerActivityTables(registry);
    registerArenaTables(registry);
    registerCampaignTables(registry);
    registerCityTables(registry);
    registerHeroTables(registry);
    registerItemTables(registry);
    registerLegionTables(registry);
    registerShopTables(registry);
    registerSkillTables(registry);
    registerTalkTables(registry);
    registerWorldTables(registry);
}
