#pragma once
// Kinds that requests carry as numbers and the game server reads back: where a piece of
// equipment lies, how often an upgrade runs, what a gold touch buys, how many tavern draws.
// Shared by the client and the stand-in game server, so it depends on nothing.
namespace EBagType {
inline constexpr int EBagType_NormalBag = 1, EBagType_HeroEquip = 2;
}
namespace EEquipUpgradeType {
inline constexpr int Once = 1, TenTimes = 2;
}
namespace EGoldTouchType {
inline constexpr int Gold = 1, Food = 2, SkillBook = 3, Junling = 4;
}
namespace EBarGameTimeType {
inline constexpr int OneTime = 1, TenTime = 2;
}
// A shop good's state: on sale, sold out, or on sale marked hot or new.
namespace EShopItemState {
inline constexpr int EShopItemState_Sale = 0, EShopItemState_Saleout = 1, EShopItemState_Hot = 2, EShopItemState_New = 3;
}
// What a shop good is: an item, an equipment fragment, a hero, a hero fragment.
namespace EShopItemType {
inline constexpr int Item = 1, ItemFrag = 2, Hero = 3, HeroFrag = 4;
}
// A friendly action on a friend, as the game's action table (friendsAction) and the server
// number them: five free ones and two paid in diamonds.
namespace EFriendsActionType {
inline constexpr int EAction4 = 4, EAction5 = 5, EAction6 = 6, EAction7 = 7, EAction8 = 8, EAction9 = 9, EAction10 = 10;
}
// The kinds of the daily activeness tasks, as the activeness table's type column and the
// server number them; the month card's task has no row of its own.
namespace EDailyTaskType {
inline constexpr int EDailyTaskType_WarPath = 1, EDailyTaskType_EquipIntensify = 2, EDailyTaskType_HeroRefine = 3,
                     EDailyTaskType_Arena = 4, EDailyTaskType_RewardTask = 5, EDailyTaskType_Shop = 6,
                     EDailyTaskType_Bar = 7, EDailyTaskType_GoldExchange = 8, EDailyTaskType_FoodExchange = 9,
                     EDailyTaskType_MonthCard = 10, EDailyTaskType_BaGuaZhen = 11, EDailyTaskType_WorldMap = 14,
                     EDailyTaskType_WorldTask = 16, EDailyTaskType_Pata = 17, EDailyTaskType_HeroTrial = 18,
                     EDailyTaskType_EliteDungeon = 19, EDailyTaskType_HeroTrain = 21, EDailyTaskType_EquipDecompose = 22,
                     EDailyTaskType_FriendsAction = 23, EDailyTaskType_NewDay = 24, EDailyTaskType_LegionDonation = 25;
}
