#pragma once
// The shops' and VIP's data tables, registered with the data configuration by registerShopTables
// and read through kqTables: config/vip and config/shop are kqVipLevelDescTable and
// kqShopItemTable (both give the ways to obtain what they sell while they load).
#include "game/gamecore/data/kqShopItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"

// config.vipShop: the recharge goods.
using kqVipShopCfg = kqJsonTable<struct kqVipShopCfgTag>;

void registerShopTables(kqTableRegistry& registry);
