/*
 * Keeps the goods rows and, while reading them, tells the ways table which shop offers which item.
 * Two switches turn the row's shop type and goods kind into the codes passed to that table; values
 * without a case count as the normal shop and a plain item.
 */
#include "game/gamecore/data/kqShopItemTable.hpp"

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqEnums.hpp"

using namespace kqTypedCell;

namespace {

int wayOfShop(int shopType) {
    switch (shopType) {
        case EShopType::EShopType_Battle: return EItemGetWayType::GetWay_ShopArena;
        case EShopType::EShopType_YuanZheng: return EItemGetWayType::GetWay_ShopYuanzheng;
        case EShopType::EShopType_Mystery: return EItemGetWayType::GetWay_ShopShenMi;
        default: return EItemGetWayType::GetWay_ShopNormal;
    }
}

int awardOfGoods(int shopItemType) {
    switch (shopItemType) {
        case EShopItemType::ItemFrag: return EAwardType_ItemFrag;
        case EShopItemType::Hero: return EAwardType_Hero;
        case EShopItemType::HeroFrag: return EAwardType_HeroFrag;
        default: return EAwardType_Item;
    }
}

}  // namespace

kqShopItemTable& kqShopItemTable::load(std::string_view moduleName, kqGetWayItemTable& ways) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int) {
        kqShopItemRecord r{number(row, 0), number(row, 1), number(row, 2), number(row, 3),
                           number(row, 4), number(row, 5), number(row, 6)};
        record.push_back(r);
        // A row without a template id stays in the list but registers no way. An absent shop type
        // or goods kind goes into the switches as 0.
        if (auto templateId = kqIntOf(r.templateId))
            ways.addItemNewWaysShop(*templateId, wayOfShop(kqIntOf(r.shoptype).value_or(0)),
                                    awardOfGoods(kqIntOf(r.shopItemType).value_or(0)));
    });
    return *this;
}
