#pragma once
// The server's short keys: an answer may come in a compact form in which every member name,
// at every depth, is a short code. This table turns each code back into the field name.
// An answer is in that form exactly when its top level has no member named "Header".
//
// Shared by the client (which expands such answers) and the stand-in game server (which can
// send them), so it depends on nothing but the standard library. Codes are a letter and a
// digit, in the order the rows were added; a new field takes the next free code.
#include <cstddef>
#include <iterator>
#include <string_view>

struct kqShortKey {
    std::string_view code;
    std::string_view name;
};

inline constexpr kqShortKey TypeNameMap[] = {
    {"A0", "MsgID"},
    {"A1", "Header"},
    {"A2", "Msg"},
    {"A3", "ProtoVersion"},
    {"A4", "NoticeEventList"},
    {"A5", "Ret"},
    {"A6", "RetData"},
    {"A7", "RetCode"},
    {"A8", "DataChange"},
    {"A9", "Hero"},
    {"B0", "Bag"},
    {"B1", "HeroFrag"},
    {"B2", "EquipFrag"},
    {"B3", "New"},
    {"B4", "Del"},
    {"B5", "Change"},
    {"B6", "IdListLen"},
    {"B7", "IdList"},
    {"B8", "Id"},
    {"B9", "HeroDataList"},
    {"C0", "AttrType"},
    {"C1", "AttrColor"},
    {"C2", "AttrValue"},
    {"C3", "HoleShape"},
    {"C4", "TemplateId"},
    {"C5", "ItemId"},
    {"C6", "ItemType"},
    {"C7", "ItemSubType"},
    {"C8", "Count"},
    {"C9", "Bind"},
    {"D0", "Level"},
    {"D1", "Quality"},
    {"D2", "MainAttribute"},
    {"D3", "MainAttributeValue"},
    {"D4", "MainAttributePercent"},
    {"D5", "SubAttributeLen"},
    {"D6", "SubAttribute"},
    {"D7", "ExtraAttributeLen"},
    {"D8", "ExtraAttribute"},
    {"D9", "ExtraAttributeTempLen"},
    {"E0", "ExtraAttributeTemp"},
    {"E1", "BackExtraAttributeLen"},
    {"E2", "BackExtraAttribute"},
    {"E3", "GemListLen"},
    {"E4", "GemList"},
    {"E5", "EquipCount"},
    {"E6", "EquipDatas"},
    {"E7", "BagItemInfo"},
    {"E8", "BagEquipListLen"},
    {"E9", "BagEquipList"},
    {"F0", "EquipFragInfo"},
    {"F1", "EquipFragListLen"},
    {"F2", "EquipFragList"},
    {"F3", "HeroFragInfo"},
    {"F4", "HeroFragListLen"},
    {"F5", "HeroFragList"},
    {"F6", "BuildingId"},
    {"F7", "BuildingLevel"},
    {"F8", "UpdateTime"},
    {"F9", "LeftTime"},
    {"G0", "BuildingLen"},
    {"G1", "BuildingList"},
    {"G2", "NewForceEx"},
    {"G3", "NewForceCo"},
    {"G4", "NewTiliEx"},
    {"G5", "NewTiliCo"},
    {"G6", "NewIntelligenceEx"},
    {"G7", "NewIntelligenceCo"},
    {"G8", "BestForceEx"},
    {"G9", "BestForceCo"},
    {"H0", "BestTiliEx"},
    {"H1", "BestTiliCo"},
    {"H2", "BestIntelligenceEx"},
    {"H3", "BestIntelligenceCo"},
    {"H4", "RefreshMaxCount"},
    {"H5", "RefreshCount"},
    {"H6", "Exp"},
    {"H7", "FightValue"},
    {"H8", "Skill0Id"},
    {"H9", "Skill0Level"},
    {"I0", "Skill1Id"},
    {"I1", "Skill1Level"},
    {"I2", "Skill2Id"},
    {"I3", "Skill2Level"},
    {"I4", "Skill3Id"},
    {"I5", "Skill3Level"},
    {"I6", "Skill4Id"},
    {"I7", "Skill4Level"},
    {"I8", "Skill5Id"},
    {"I9", "Skill5Level"},
    {"J0", "SkillSequence"},
    {"J1", "SkillMaxPoint"},
    {"J2", "SkillPoint"},
    {"J3", "Star"},
    {"J4", "Force"},
    {"J5", "ForceGrowth"},
    {"J6", "Intelligence"},
    {"J7", "IntelligenceGrowth"},
    {"J8", "Tili"},
    {"J9", "TiliGrowth"},
    {"K0", "HP"},
    {"K1", "PhysicAttack"},
    {"K2", "PhysicDefend"},
    {"K3", "MagicAttack"},
    {"K4", "MagicDefend"},
    {"K5", "Violent"},
    {"K6", "Tough"},
    {"K7", "Hit"},
    {"K8", "Dodge"},
    {"K9", "Resist"},
    {"L0", "ResistPercent"},
    {"L1", "MagicResistPercent"},
    {"L2", "ExceptResist"},
    {"L3", "Reback"},
    {"L4", "RebackHurt"},
    {"L5", "EnergyBack"},
    {"L6", "PierceDamage"},
    {"L7", "Block"},
    {"L8", "ViolentPercent"},
    {"L9", "Courage"},
    {"M0", "Knowledge"},
    {"M1", "MagicResist"},
    {"M2", "HeroForce"},
    {"M3", "HeroIntelligence"},
    {"M4", "HeroTili"},
    {"M5", "ForceEx"},
    {"M6", "ForceCo"},
    {"M7", "IntelligenceEx"},
    {"M8", "IntelligenceCo"},
    {"M9", "TiliEx"},
    {"N0", "TiliCo"},
    {"N1", "ExtraAttrData"},
    {"N2", "EquipData"},
    {"N3", "Wealth"},
    {"N4", "MoneyDiamond"},
    {"N5", "MoneyGold"},
    {"N6", "MoneySilver"},
    {"N7", "Food"},
    {"N8", "Junling"},
    {"N9", "YuanZhengMoney"},
    {"O0", "RankMoney"},
    {"O1", "Soal"},
    {"O2", "EquipMoney"},
    {"O3", "MoneyNightmare"},
    {"O4", "LegionMoney"},
    {"O5", "GoldTm"},
    {"O6", "FoodTm"},
    {"O7", "BaseInfo"},
    {"O8", "PlayerId"},
    {"O9", "HeadIconId"},
    {"P0", "RoleName"},
    {"P1", "BaseResInfo"},
    {"P2", "Ticket"},
    {"P3", "PlayerName"},
    {"P4", "HeadId"},
    {"P5", "GameLevelInfo"},
    {"P6", "TaskInfo"},
    {"P7", "ActiveTask"},
    {"P8", "BarInfo"},
    {"P9", "GodEquipsInfo"},
    {"Q0", "SignDaysInfo"},
    {"Q1", "MeiShiInfo"},
    {"Q2", "LoginAwardInfo"},
    {"Q3", "HeroTrialInfo"},
    {"Q4", "WishTurnTable"},
    {"Q5", "CommonInfo"},
    {"Q6", "VipLevel"},
};
inline constexpr std::size_t kTypeNameCount = std::size(TypeNameMap);

// The field name of a short code, or "" when the table has no such code.
constexpr std::string_view findTypeName(std::string_view code) {
    for (const auto& k : TypeNameMap)
        if (k.code == code) return k.name;
    return {};
}

// The short code of a field name, or "" when the table has none.
constexpr std::string_view findShortKey(std::string_view name) {
    for (const auto& k : TypeNameMap)
        if (k.name == name) return k.code;
    return {};
}

namespace kq_typenames_detail {
constexpr bool codesAndNamesAreUnique() {
    for (std::size_t i = 0; i < kTypeNameCount; ++i)
        for (std::size_t j = i + 1; j < kTypeNameCount; ++j)
            if (TypeNameMap[i].code == TypeNameMap[j].code || TypeNameMap[i].name == TypeNameMap[j].name)
                return false;
    return true;
}
}  // namespace kq_typenames_detail
static_assert(TypeNameMap[0].code == "A0" && TypeNameMap[0].name == "MsgID");
static_assert(kq_typenames_detail::codesAndNamesAreUnique(), "a short code or a name stands twice");
