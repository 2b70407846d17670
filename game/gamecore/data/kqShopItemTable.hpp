#pragma once
// The goods of the shops (config/shop). The server sends each shop's goods with their prices,
// so the client reads only which shop sells which template: loading registers the shops as
// ways to obtain their goods.
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/ERequestTypes.hpp"

class kqGetWayItemTable;

// Kinds of goods (`shopItemType`): EShopItemType, shared with the server.

struct kqShopItemRecord {
    std::optional<double> index;
    std::optional<double> shoptype;      // column `shopType`: EShopType
    std::optional<double> templateId;    // column `itemId`
    std::optional<double> shopItemType;  // EShopItemType
    std::optional<double> maxLevel;      // column `comeOutLevel`: the player level it appears at
    std::optional<double> minLevel;      // column `clearLevel`: the level it disappears at
    std::optional<double> vipLimited;    // column `viplvl`
};

class kqShopItemTable {
public:
    // Reads the goods in row order; each registers its shop's way (the normal shop's for a
    // shop without a way of its own, the legion shop among them) under its award kind.
    kqShopItemTable& load(std::string_view moduleName, kqGetWayItemTable& ways);

    std::vector<kqShopItemRecord> record;  // in row order
};
