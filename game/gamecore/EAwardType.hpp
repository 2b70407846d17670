#pragma once
// Award types: the first number of an award triple such as "[[12,-1,60]]" in the data tables
// and the server's answers (1 gold, 2 diamonds, 3 food, 6 an item, 12 stamina).
enum EAwardType : int {
    EAwardType_Gold = 1,
    EAwardType_Diamond = 2,
    EAwardType_Food = 3,
    EAwardType_Hero = 4,
    EAwardType_ItemFrag = 5,
    EAwardType_Item = 6,
    EAwardType_Skillpoint = 7,
    EAwardType_RoleExp = 8,
    EAwardType_HeroFrag = 9,
    EAwardType_Soal = 10,
    EAwardType_Rank = 11,
    EAwardType_Junling = 12,
    EAwardType_YuanZhengMoney = 13,
    EAwardType_EquipMoney = 14,
    EAwardType_Nightmare = 15,
    EAwardType_Legion = 16,
    EAwardType_WeiWang = 17,
};
