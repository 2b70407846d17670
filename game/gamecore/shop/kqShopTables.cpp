/*
 * Registers the recharge goods, the VIP levels and the shop items as tables for early loading,
 * each with the function that loads it.
 */
#include "game/gamecore/shop/kqShopTables.hpp"

void registerShopTables(kqTableRegistry& registry) {
    registry.add<kqVipShopCfg>({"config.vipShop", 230, [](kqTableLoad& load) { load.json<kqVipShopCfg>(); }, kqLoadWhen::Early});
    registry.add<kqVipLevelDescTable>({"config/vip", 240,
                                       [](kqTableLoad& load) { load.tables.put<kqVipLevelDescTable>().load(load.module, load.ways); },
                                       kqLoadWhen::Early, nullptr, 2});
    // Like the VIP table, it receives load.ways, to which it adds the ways to obtain its goods.
    registry.add<kqShopItemTable>({"config/shop", 450,
                                   [](kqTableLoad& load) { load.tables.put<kqShopItemTable>().load(load.module, load.ways); },
                                   kqLoadWhen::Early, nullptr, 1});
}
