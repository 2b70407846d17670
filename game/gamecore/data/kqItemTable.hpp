#pragma once
// Everything that can lie in the bag (config.item): equipment, gems, gift boxes, resource
// items, other items and god-equipment parts, one template per row; and the helpers that name
// an equipment's attributes.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamebase/kqDataLoader.hpp"

namespace engine {
class Node;
}
class kqTranslationTable;

// ---- Codes of the item columns ----------------------------------------------------------------

// Hero and item attributes; each has its string-table name (getItemPropStr).
namespace EAttrType {
inline constexpr int EAttrType_Force = 1, EAttrType_Intelligence = 2, EAttrType_Tili = 3, EAttrType_HP = 4,
                     EAttrType_PhysicAttack = 5, EAttrType_PhysicDefend = 6, EAttrType_MagicAttack = 7,
                     EAttrType_MagicDefend = 8, EAttrType_Violent = 9, EAttrType_Tough = 10, EAttrType_Hit = 11,
                     EAttrType_Dodge = 12, EAttrType_Resist = 13, EAttrType_ResistPercent = 14,
                     EAttrType_MagicResistPercent = 15, EAttrType_ExceptResist = 16, EAttrType_Reback = 17,
                     EAttrType_RebackHurt = 18, EAttrType_EnergyBack = 19, EAttrType_PierceDamage = 20,
                     EAttrType_Block = 21, EAttrType_ViolentPercent = 22, EAttrType_Courage = 23,
                     EAttrType_Knowledge = 24, EAttrType_MagicResist = 25, EAttrType_MaxNum = 26;
}  // namespace EAttrType
namespace EItemType {
inline constexpr int EItemType_Equip = 1, EItemType_Gem = 2, EItemType_Gift = 3, EItemType_Res = 4,
                     EItemType_Other = 5, EItemType_GodEquipPart = 6;
}
// Equipment slots (the `subType` of equipment).
namespace EEquipType {
inline constexpr int EEquipType_Weapon = 1, EEquipType_Armor = 2, EEquipType_Mount = 3, EEquipType_Cloak = 4,
                     EEquipType_Book = 5, EEquipType_Magic = 6;
}
// What a resource item gives (its `subType`; `contains` is the amount).
namespace EResType {
inline constexpr int EResType_Exp = 1, EResType_Junling = 2, EResType_SkillPoint = 3, EResType_GodEquipExp = 4;
}
// Kinds of other items (their `subType`), numbered as the item table numbers them: 9 is the
// kind that exists only to be sold, which the shop's quick sale gathers; no shipped item is of
// kind 10 or 11 yet.
namespace EOtherType {
inline constexpr int EOtherType_SaoDangJuan = 1, EOtherType_OpenExtrAttMat = 2, EOtherType_ResetAttMat = 3,
                     EOtherType_LockAttTypeMat = 4, EOtherType_LockAttValueMat = 5, EOtherType_OpenHoleMat = 6,
                     EOtherType_HeroReset = 7, EOtherType_Key = 8, EOtherType_AutoSaleType = 9,
                     EOtherType_GodEquipFrag = 10, EOtherType_ExchangeItem = 11;
}
// Hole shapes: a gem fits a hole of its `gemShape`.
namespace EGemShape {
inline constexpr int EGemShape_Round = 1, EGemShape_Square = 2, EGemShape_Triangle = 3, EGemShape_Rhombus = 4,
                     EGemShape_Star = 5;
}

// ---- Item templates -------------------------------------------------------------------------

struct rvItemRecord {
    std::optional<double> templateId = -1;
    std::string name;         // translated
    std::string description;  // translated
    std::string iconPath;
    std::optional<double> quality = 0;   // 1 white .. 6 red
    std::optional<double> itemClass = 0;  // column `type`, the record's `class`: an EItemType
    std::optional<double> subClass = 0;  // the slot of equipment, the level of a gem, the kind of others
    std::optional<double> needLevel = 0;
    std::optional<double> mainPropType = 0;  // EAttrType
    std::optional<double> mainPropValue = 0;
    std::optional<double> mainPropGrouth = 0;        // flat growth per level
    std::optional<double> mainPropRelaBasePer = 0;   // share of the hero's attribute, base
    std::optional<double> mainPropRelaGroupPer = 0;  // its growth per level
    // [[attributeType,value],...] as entries {type, value}; absent for a bare number.
    std::optional<kqAwardList> subPropValue;
    std::optional<double> extraHidenId = 0;
    std::optional<double> sellPrice = 0;
    std::optional<double> maxGemHole = 0;
    std::optional<double> gemShape = 0;
    // Digits and underscores: the amount the item gives (absent when empty); else a list of
    // award entries whose value names an award box; a bare number of another form: nothing.
    std::variant<std::monostate, double, kqAwardList> contains;
    std::optional<double> maxStackNum = 0;  // column `maxStacks`
    std::optional<double> preShow = 0;
    std::optional<double> emboitement;  // column `emboitementId`: set id, 0 for none
    std::optional<double> costItem;     // an item that using this one consumes, 0 for none

    const std::string& getIconPath() const { return iconPath; }
    std::optional<double> containsNumber() const;
    const kqAwardList* containsList() const;
    bool operator==(const rvItemRecord&) const = default;
};

class kqItemTable {
public:
    // Above one thread the rows are read in parts on up to `threads` threads, with the same
    // result.
    kqItemTable& load(std::string_view moduleName, const kqTranslationTable& translation, unsigned threads = 1);
    // The two halves of load: the rows with their texts as written, then the texts translated.
    kqItemTable& read(std::string_view moduleName, unsigned threads = 1);
    void translate(const kqTranslationTable& translation, unsigned threads = 1);
    const rvItemRecord* getRecord(int templateId) const;
    // The item's kind, -1 without a record.
    int getItemType(int templateId) const;
    bool isEquip(int templateId) const;
    // Gift, resource and other items: the bag offers them a use action.
    bool IsConsumItem(int templateId) const;
    // Catalogue equipment (preShow 1) of one slot, highest quality first.
    std::vector<const rvItemRecord*> getAllShowEquipList(int equipType) const;
    // Catalogue equipment of a slot the player does not hold, lowest quality first; the main
    // attribute filter (or -1 for none) applies to weapons and mounts only.
    std::vector<const rvItemRecord*> getNeedShowEquipList(int equipType, int mainPropType,
                                                          const std::set<int>& heldTemplateIds) const;
    // Brackets read as a list of entries {type, value, number}; absent for a bare number.
    static std::optional<kqAwardList> parseContains(std::string_view text);

    std::map<int, rvItemRecord> records;
};

// ---- Attribute texts --------------------------------------------------------------------------
// getItemPropStr (kqItemPropStr.hpp) names one attribute type.

// The n-th (1-based) entry of an equipment's ExtraAttribute list as "<name> +<value>"; "" when
// the equipment, its list or the entry is missing.
std::string getEquipExtraAttributeStr(const nlohmann::ordered_json* equip, int n);
// Its name alone.
std::string getEquipExtraAttributeStrName(const nlohmann::ordered_json* equip, int n);
// The same over ExtraAttributeTemp.
std::string getEquipExtraAttributeTempStr(const nlohmann::ordered_json* equip, int n);
// The same over BackExtraAttribute, but string 400065 when that list or entry is missing.
std::string getEquipBackExtraAttributeStr(const nlohmann::ordered_json* equip, int n);
// Universal fragments a decomposed equipment is counted for by quality and slot.
int getEquipDecomposeNum(const rvItemRecord* record);
// Shows the children tagged 1..6 up to the record's quality; all hidden without a record.
void RefreshEquipQuality(engine::Node* node, const rvItemRecord* record);
