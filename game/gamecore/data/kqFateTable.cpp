/*
 * Groups fate rows into one list per hero and answers questions about them: a hero's own fates,
 * the heroes tied to a given id, and the bonus a lineup earns. Loading translates the texts first,
 * so sorting and searching by name work on translated names. Owner names and attack types come
 * from the hero table set through link; without it getFateName falls back to its default string
 * and getPartFateAttrAdd returns 0.
 */
#include "game/gamecore/data/kqFateTable.hpp"

#include <algorithm>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

kqFateTable& kqFateTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqFateRecord r;
        setNumber(r.templateId, row, 0);
        setNumber(r.fateType, row, 1);
        r.fateName = text(row, 2);
        r.fateCondition = parseAbilityContains(text(row, 3));
        setNumber(r.fateAttr, row, 4);
        setNumber(r.growthPercent, row, 5);
        r.desc = text(row, 6);
        r.desc2 = text(row, 7);
        r.fateName = translation.getRecord(r.fateName);
        r.desc = translation.getRecord(r.desc);
        r.desc2 = translation.getRecord(r.desc2);
        // Rows that share a key add to the same list instead of replacing each other, so loading
        // again into a filled table would lengthen the lists.
        records[key].push_back(std::move(r));
    });
    return *this;
}

std::vector<kqFateRecord>* kqFateTable::getRecord(int templateId) {
    auto it = records.find(templateId);
    if (it == records.end()) return nullptr;
    // With the type compared first, equipment fates (2) come before hero fates (1), and a missing
    // type counts as 0. Sorting moves records within the vector, so a pointer to a single fate may
    // show another one after a later call.
    std::sort(it->second.begin(), it->second.end(), [](const kqFateRecord& a, const kqFateRecord& b) {
        double ta = a.fateType.value_or(0), tb = b.fateType.value_or(0);
        if (ta != tb) return ta > tb;
        return a.fateName > b.fateName;
    });
    return &it->second;
}

const kqFateRecord* kqFateTable::getRecordByIdAndFateName(int templateId, const std::string& fateName) {
    std::vector<kqFateRecord>* list = getRecord(templateId);
    if (list == nullptr) return nullptr;
    for (const kqFateRecord& f : *list)
        if (f.fateName == fateName) return &f;
    return nullptr;
}

std::string kqFateTable::getFateName(int templateId) const {
    std::string names;
    for (const auto& [owner, fates] : records)
        for (const kqFateRecord& f : fates) {
            // The fate's type is not checked, so an item id finds the heroes whose equipment fates
            // list it, just as a hero id finds partners.
            if (std::find(f.fateCondition.begin(), f.fateCondition.end(), templateId) == f.fateCondition.end())
                continue;
            const rvHeroRecord* hero = m_heroes ? m_heroes->getRecord(owner) : nullptr;
            if (hero == nullptr) continue;
            if (!names.empty()) names += ",";
            names += hero->name;
        }
    return names.empty() ? getStringTable(400065) : names;
}

double kqFateTable::getPartFateAttrAdd(const kqFateHeroStats& heroData, int templateId, int attrType,
                                       const std::vector<int>& formationSlots) {
    const rvHeroRecord* hero = m_heroes ? m_heroes->getRecord(templateId) : nullptr;
    if (hero == nullptr) return 0;
    std::vector<kqFateRecord>* fates = getRecord(templateId);
    if (fates == nullptr) return 0;
    const bool physic = hero->attackType == E_AttackType::E_PhysicAttack;
    double sum = 0;
    for (const kqFateRecord& f : *fates) {
        // A fate with no attribute or no type is skipped too, because an empty optional differs
        // from any value.
        if (f.fateAttr != attrType || f.fateType != EFateType::EFateAttr_Hero) continue;
        // Order and position in the lineup do not matter. std::all_of is true for an empty range,
        // so a fate with an empty condition counts as complete.
        bool complete = std::all_of(f.fateCondition.begin(), f.fateCondition.end(), [&](double id) {
            return std::find(formationSlots.begin(), formationSlots.end(), id) != formationSlots.end();
        });
        if (!complete) continue;
        // The share multiplies the stat directly: with a physical attack of 1000, two complete
        // fates of 0.1 and 0.05 add 100 + 50 = 150.
        double share = f.growthPercent.value_or(0);
        switch (attrType) {
            case EFateAttrType::EFateAttrType_Attack:
                sum += (physic ? heroData.PhysicAttack : heroData.MagicAttack) * share;
                break;
            case EFateAttrType::EFateAttrType_Defend:
                sum += (physic ? heroData.PhysicDefend : heroData.MagicDefend) * share;
                break;
            case EFateAttrType::EFateAttrType_HP: sum += heroData.HP * share; break;
            default: break;
        }
    }
    return sum;
}

std::vector<double> kqFateTable::parseAbilityContains(std::string_view text) {
    return kqHeroTable::parseAbilityContains(text);
}
