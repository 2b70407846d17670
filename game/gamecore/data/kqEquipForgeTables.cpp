/*
 * Loads the forge's configuration tables and answers lookups on them. Rows are read by column
 * position into records, which are kept in maps under the row's key, except for the attribute
 * caps: these stay in a vector in row order because they are found by slot and quality together.
 * The map lookups share one helper that returns null for an unknown key, and the cost methods of
 * the records then turn a quality into an array index. Set rows take an extra path, through effect
 * parsing and name translation, before they are stored.
 */
#include "game/gamecore/data/kqEquipForgeTables.hpp"

#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

namespace {

// The result points into the map, so it stays valid while that entry exists; loading the same key
// again overwrites the record behind it.
template <class Map>
const typename Map::mapped_type* mappedRecord(const Map& records, int key) {
    auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

// N comes from the array's type, so the array size decides how many columns are read: six costs
// starting at column 1 take columns 1 to 6. Resizing an array in the header therefore shifts what
// its loader has to read next.
template <class Row, size_t N>
void readSeries(const Row& row, size_t first, std::array<std::optional<double>, N>& out) {
    for (size_t i = 0; i < N; ++i) setNumber(out[i], row, first + i);
}

}  // namespace

// ---- Upgrade gold ---------------------------------------------------------------------------

std::optional<double> rvItemUpgradeRecord::cost(int quality) const {
    // The range check must come before the subtraction, as it keeps the index within 0 to 5;
    // quality 6 reads entry 5.
    if (quality < 1 || quality > 6) return std::nullopt;
    return costValue[quality - 1];
}

kqItemUpgradeTable& kqItemUpgradeTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvItemUpgradeRecord r;
        setNumber(r.curLevel, row, 0);
        readSeries(row, 1, r.costValue);
        records[key] = r;
    });
    return *this;
}

const rvItemUpgradeRecord* kqItemUpgradeTable::getRecord(int level) const { return mappedRecord(records, level); }

// ---- Gem holes ------------------------------------------------------------------------------

std::optional<double> kqOpenHoleCostRecord::cost(int quality) const {
    // The array starts at quality 3, so quality 3 reads entry 0 and quality 6 reads entry 3. Lower
    // or higher qualities would index outside its four entries.
    if (quality < 3 || quality > 6) return std::nullopt;
    return costByQuality[quality - 3];
}

kqOpenHoleCostTable& kqOpenHoleCostTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqOpenHoleCostRecord r;
        setNumber(r.holeIndex, row, 0);
        readSeries(row, 1, r.costByQuality);
        // The four costs take columns 1 to 4, which is why the single values continue at 5.
        setNumber(r.needEquipLevel, row, 5);
        setNumber(r.refreshNeed, row, 6);
        records[key] = r;
    });
    return *this;
}

const kqOpenHoleCostRecord* kqOpenHoleCostTable::getRecord(int holeIndex) const { return mappedRecord(records, holeIndex); }

// ---- Extra attributes -------------------------------------------------------------------------

kqOpenExtrAttCostTable& kqOpenExtrAttCostTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqOpenExtraAttCostRecord r;
        setNumber(r.quality, row, 0);
        readSeries(row, 1, r.cost);
        records[key] = r;
    });
    return *this;
}

const kqOpenExtraAttCostRecord* kqOpenExtrAttCostTable::getRecord(int quality) const {
    return mappedRecord(records, quality);
}

kqOpenExtrAttTable& kqOpenExtrAttTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int) {
        kqOpenExtrAttRecord r;
        size_t c = 0;
        // The order of this list is the column order, from equipPos at 0 to tili at 13. Adding,
        // removing or swapping a field moves the columns of those after it.
        for (auto* f : {&r.equipPos, &r.equipQuality, &r.hp, &r.physicAttack, &r.magicAttack, &r.physicDefend,
                        &r.magicDefend, &r.hit, &r.violent, &r.dodge, &r.tough, &r.force, &r.intelligence, &r.tili})
            setNumber(*f, row, c++);
        // Appended rather than keyed, so rows with the same slot and quality are all kept and
        // their order decides which one getMaxExAtt tries first.
        records.push_back(r);
    });
    return *this;
}

double kqOpenExtrAttTable::getMaxExAtt(int equipPos, int quality, int attrType) const {
    using namespace EAttrType;
    for (const kqOpenExtrAttRecord& r : records) {
        // An empty optional compares unequal to any int, so a row without a slot or quality never
        // matches.
        if (r.equipPos != equipPos || r.equipQuality != quality) continue;
        const std::optional<double>* cap = nullptr;
        switch (attrType) {
            case EAttrType_PhysicAttack: cap = &r.physicAttack; break;
            case EAttrType_PhysicDefend: cap = &r.physicDefend; break;
            case EAttrType_MagicAttack: cap = &r.magicAttack; break;
            case EAttrType_MagicDefend: cap = &r.magicDefend; break;
            case EAttrType_Violent: cap = &r.violent; break;
            case EAttrType_Hit: cap = &r.hit; break;
            case EAttrType_Dodge: cap = &r.dodge; break;
            case EAttrType_Tough: cap = &r.tough; break;
            case EAttrType_Force: cap = &r.force; break;
            case EAttrType_Intelligence: cap = &r.intelligence; break;
            case EAttrType_Tili: cap = &r.tili; break;
            case EAttrType_HP: cap = &r.hp; break;
            default: break;  // no column: a later row may still answer
        }
        // Tests whether a number is present, not whether it is nonzero: a cap of 0 is returned as
        // 0, while an empty cell lets the search go on to the next matching row. If the first
        // match is empty and the second holds 120, the answer is 120.
        if (cap != nullptr && *cap) return **cap;
    }
    return 1;
}

// ---- Gem removal ----------------------------------------------------------------------------

kqGemRemoveCostTable& kqGemRemoveCostTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        // The braces fill the members in the order they are declared in the record, so that order
        // must match the columns. With a value given for each member, the defaults in the header
        // play no part here.
        records[key] = {number(row, 0), number(row, 1), number(row, 2)};
    });
    return *this;
}

const kqGemRemoveCostRecord* kqGemRemoveCostTable::getRecord(int quality) const { return mappedRecord(records, quality); }

// ---- Fragments and decomposition ---------------------------------------------------------------

kqEquipDecomposeTable& kqEquipDecomposeTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        records[key] = {number(row, 0), number(row, 1), number(row, 2), number(row, 3), number(row, 4)};
    });
    return *this;
}

const rvEquipDecomposeRecord* kqEquipDecomposeTable::getRecord(int quality) const { return mappedRecord(records, quality); }

// ---- Equipment sets -------------------------------------------------------------------------

kqEmboitementTable& kqEmboitementTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvEmboitementRecord r;
        setNumber(r.id, row, 0);
        r.name = text(row, 1);
        setNumber(r.part1, row, 2);
        setNumber(r.part2, row, 3);
        setNumber(r.part3, row, 4);
        setNumber(r.part4, row, 5);
        r.abilityTwo = parseAbilityContains(text(row, 6));
        r.abilityThr = parseAbilityContains(text(row, 7));
        r.abilityFour = parseAbilityContains(text(row, 8));
        // The cell's text serves as the lookup key for the translation and is then replaced by the
        // result, so the stored record no longer holds the raw cell.
        r.name = translation.getRecord(r.name);
        records[key] = std::move(r);
    });
    return *this;
}

const rvEmboitementRecord* kqEmboitementTable::getRecord(int setId) const { return mappedRecord(records, setId); }

// The parameter hides the cell-reading helper of the same name inside this function. Entries are
// renamed on the way: the entry's value becomes the attribute type and its number becomes the
// amount, so [[2,5,0.1]] means kind 2, attribute 5, amount 0.1.
std::vector<kqSetEffect> kqEmboitementTable::parseAbilityContains(std::string_view text) {
    std::vector<kqSetEffect> out;
    for (const kqAwardEntry& e : readAwardList(text)) out.push_back({e.type, e.value, e.number});
    return out;
}
