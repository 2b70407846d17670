#pragma once
// Fates (bonds): what a hero gains when named heroes fight beside it, or when it wears named
// equipment (config/fate). One hero has several rows; the table keeps them as a list per hero,
// sorted for display each time they are asked for.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kqTranslationTable;
class kqHeroTable;

namespace EFateType {
inline constexpr int EFateAttr_Hero = 1;   // the condition lists hero templates
inline constexpr int EFateAttr_Equip = 2;  // the condition lists item templates
}  // namespace EFateType

struct kqFateRecord {
    std::optional<double> templateId;  // the hero that owns the fate
    std::optional<double> fateType;    // EFateType
    std::string fateName;              // translated
    std::vector<double> fateCondition;  // the template ids that complete it
    std::optional<double> fateAttr;    // EFateAttrType
    std::optional<double> growthPercent;
    std::string desc;   // translated, not shown
    std::string desc2;  // translated, not shown
};

// The attributes of a player's hero record that a partner's fate bonus is a share of.
struct kqFateHeroStats {
    double PhysicAttack = 0, MagicAttack = 0, PhysicDefend = 0, MagicDefend = 0, HP = 0;
};

class kqFateTable {
public:
    kqFateTable& load(std::string_view moduleName, const kqTranslationTable& translation);
    // The hero table that names the owners and gives their attack type.
    void link(const kqHeroTable* heroes) { m_heroes = heroes; }

    // The hero's fates, sorted in place first: greater fateType first, then greater fateName
    // (byte order); nullptr when the hero has none.
    std::vector<kqFateRecord>* getRecord(int templateId);
    // The first fate of the hero's sorted list with that (translated) name.
    const kqFateRecord* getRecordByIdAndFateName(int templateId, const std::string& fateName);
    // The names of the heroes with a fate whose condition holds the id, joined by ","; a hero
    // is named once per such fate. String 400065 when there is none.
    std::string getFateName(int templateId) const;
    // The bonus the hero's complete hero fates of that attribute kind add: growthPercent times
    // the hero's attack or defence (physical or magic by its attack type) or HP. A fate is
    // complete when every template of its condition stands in the lineup's slots.
    double getPartFateAttrAdd(const kqFateHeroStats& heroData, int templateId, int attrType,
                              const std::vector<int>& formationSlots);

    // "[1002,1021]" -> 1002, 1021; an empty or unreadable cell gives the empty list.
    static std::vector<double> parseAbilityContains(std::string_view text);

    std::map<int, std::vector<kqFateRecord>> records;

private:
    const kqHeroTable* m_heroes = nullptr;
};
