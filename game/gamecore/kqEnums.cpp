/*
 * Turns the small integers of server records and data tables into texts, colours and shop opening
 * levels. Two of the lookups index an array of string ids through textAt; the rest switch on the
 * named constants. Nothing is cached, so each text is read from the string table at the call.
 */
#include "game/gamecore/kqEnums.hpp"

#include "game/gamecore/kqStringTable.hpp"

namespace {

// The text of the string id at `index` (1-based) of the list, or "" outside it.
template <size_t N>
std::string textAt(const int (&ids)[N], int index) {
    // N comes from the array itself, so a longer list widens the accepted range. With four ids, 4
    // reads ids[3], while 0 and 5 stop here instead of reading outside the array.
    if (index < 1 || index > static_cast<int>(N)) return "";
    return getStringTable(ids[index - 1]);
}

}  // namespace

std::string EServerStateName(int serverState) {
    // The position is the state, so the order matters: New (1) gives 600492 and Full (3) gives
    // 600392.
    static const int ids[] = {600492, 600391, 600392};
    return textAt(ids, serverState);
}

std::optional<engine::Color3B> EServerStateColor(int serverState) {
    switch (serverState) {
        case EServerState::New: return engine::Color3B(0, 255, 0);
        case EServerState::Normal: return engine::Color3B(0, 255, 0);
        case EServerState::Full: return engine::Color3B(255, 0, 0);
        default: return std::nullopt;
    }
}

std::string EFateAttrTypeName(int fateAttrType) {
    switch (fateAttrType) {
        case EFateAttrType::EFateAttrType_Attack: return getStringTable(600309);
        case EFateAttrType::EFateAttrType_Defend: return getStringTable(600310);
        case EFateAttrType::EFateAttrType_HP: return getStringTable(600311);
        case EFateAttrType::EFateAttrType_Treat: return getStringTable(600312);
        default: return "";
    }
}

std::string ESkillClassname(int skillClass) {
    static const int ids[] = {600305, 600306, 600307, 600308};
    return textAt(ids, skillClass);
}

std::optional<int> E_ShopLevelOpen(int shopType) {
    switch (shopType) {
        case EShopType::EShopType_Normal: return 1;
        case EShopType::EShopType_Battle: return 13;
        // Levels do not rise with the shop number: shop 3 opens at 100, shop 5 at 21.
        case EShopType::EShopType_Legion: return 100;
        case EShopType::EShopType_YuanZheng: return 28;
        case EShopType::EShopType_Mystery: return 21;
        default: return std::nullopt;
    }
}

std::string E_ShopName(int shopType) {
    switch (shopType) {
        case EShopType::EShopType_Normal: return getStringTable(600301);
        case EShopType::EShopType_Battle: return getStringTable(600302);
        case EShopType::EShopType_Legion: return getStringTable(600303);
        case EShopType::EShopType_YuanZheng: return getStringTable(600304);
        case EShopType::EShopType_Mystery: return getStringTable(500114);
        default: return "";
    }
}
