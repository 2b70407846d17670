/*
 * Loads the god equipment templates and their level curve, and answers lookups by template id,
 * grade and level. Loading reads the cells strictly in column order, then gathers the per-grade
 * columns into lists that the record's grade lookups index. The upgrade table keeps one experience
 * need per level, and getLevelExpAfterAddExp walks those needs upward to turn gained experience
 * into a level and a bar. Lookups report a missing row or grade by null, an absent value or a
 * default, so callers must handle each of them.
 */
#include "game/gamecore/data/kqGodEquipTables.hpp"

#include <algorithm>

#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

namespace {

// Grades count from 1 and the list from 0. The result is absent both for a grade outside the list
// and for a grade whose own cell is absent.
template <class T>
std::optional<T> entryOf(const std::vector<std::optional<T>>& list, int grade) {
    if (grade < 1 || grade > static_cast<int>(list.size())) return std::nullopt;
    return list[grade - 1];
}

}  // namespace

// Two kinds of nothing are kept apart: a null pointer means there is no step from this grade,
// while a pointer to an absent value means the cell held no list. Grade 1 gives upQuality2. The
// pointer refers into the record and lasts no longer than its list does.
const std::optional<std::vector<double>>* rvGodEquipRecord::partsToLeaveGrade(int grade) const {
    if (grade < 1 || grade > static_cast<int>(upQualitys.size())) return nullptr;
    return &upQualitys[grade - 1];
}

std::optional<double> rvGodEquipRecord::goldToLeaveGrade(int grade) const { return entryOf(needGold, grade); }

std::optional<double> rvGodEquipRecord::skillOfGrade(int grade) const { return entryOf(skills, grade); }

kqGodEquipTable& kqGodEquipTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    static const char* const kTypeTextures[] = {
        "image/godequip/wugong.png",  "image/godequip/wufang.png",   "image/godequip/fagong.png",
        "image/godequip/fafang.png",  "image/godequip/shengcun.png", "image/godequip/jiqiao.png"};
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvGodEquipRecord r;
        // The shared column counter moves on with each num or str call, so the order of the
        // statements below is the column order of the table; moving one shifts the cells of those
        // after it.
        size_t c = 0;
        auto num = [&](std::optional<double>& out) { setNumber(out, row, c++); };
        auto str = [&] { return text(row, c++); };
        num(r.id);
        r.name = str();
        r.description = str();
        r.icon = str();
        num(r.type);
        num(r.quality);
        num(r.qualityMax);
        num(r.forcebase);
        num(r.forceGrowth);
        num(r.intelligenceBase);
        num(r.intelligenceGrowth);
        num(r.tiliBase);
        num(r.tiliGrowth);
        num(r.mapId);
        num(r.attrPercent1);
        num(r.attrPercent2);
        num(r.attrPercent3);
        num(r.attrPercent4);
        r.upQuality2 = parseContains(str());
        r.upQuality3 = parseContains(str());
        r.upQuality4 = parseContains(str());
        r.upQuality5 = parseContains(str());
        num(r.needGold2);
        num(r.needGold3);
        num(r.needGold4);
        num(r.skillid1);
        num(r.skillid2);
        num(r.skillid3);
        num(r.skillid4);
        // The lists hold copies, so a later change to a single field such as needGold2 does not
        // reach them.
        r.upQualitys = {r.upQuality2, r.upQuality3, r.upQuality4, r.upQuality5};
        r.needGold = {r.needGold2, r.needGold3, r.needGold4};
        r.skills = {r.skillid1, r.skillid2, r.skillid3, r.skillid4};
        // The range test protects the array index: type 2 takes the second picture, and type 0 or
        // 7 leaves typeTexture absent.
        if (auto t = kqIntOf(r.type); t && *t >= 1 && *t <= 6) r.typeTexture = kTypeTextures[*t - 1];
        r.name = translation.getRecord(r.name);
        r.description = translation.getRecord(r.description);
        records[key] = std::move(r);
    });
    return *this;
}

const rvGodEquipRecord* kqGodEquipTable::getRecord(int id) const {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

std::string kqGodEquipTable::getGodTypeDesc(int id) const {
    const rvGodEquipRecord* r = getRecord(id);
    switch (r ? kqIntOf(r->type).value_or(0) : 0) {
        case EGodEquipType::EGodEquipType_PhysicAttack: return getStringTable(400067);
        case EGodEquipType::EGodEquipType_PhysicDefend: return getStringTable(400068);
        case EGodEquipType::EGodEquipType_MagicAttack: return getStringTable(400069);
        case EGodEquipType::EGodEquipType_MagicDefend: return getStringTable(400070);
        case EGodEquipType::EGodEquipType_Existence: return getStringTable(400071);
        default: return getStringTable(400066);  // control, and anything unknown
    }
}

double kqGodEquipTable::getAttrPercent(int id, int grade) const {
    const rvGodEquipRecord* r = getRecord(id);
    if (r == nullptr || grade <= 0) return 0;
    switch (grade) {
        case 1: return r->attrPercent1.value_or(0);
        case 2: return r->attrPercent2.value_or(0);
        case 3: return r->attrPercent3.value_or(0);
        default: return r->attrPercent4.value_or(0);
    }
}

std::optional<std::vector<double>> kqGodEquipTable::parseContains(std::string_view text) {
    kqBracketValue v = parseBracketList(text);
    if (!v.isList()) return std::nullopt;
    std::vector<double> out;
    // Entries that are not numbers are dropped, so later ones move up.
    for (const kqBracketValue& e : v.items)
        if (e.number) out.push_back(*e.number);
    return out;
}

kqGodEquipUpgradeTable& kqGodEquipUpgradeTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        records[key] = {number(row, 0), number(row, 1)};
        // The level cell counts here, and the row key stands in when that cell gives no integer.
        maxLevel = std::max(maxLevel, kqIntOf(number(row, 0)).value_or(key));
    });
    return *this;
}

const rvGodEquipUpgradeRecord* kqGodEquipUpgradeTable::getRecord(int level) const {
    auto it = records.find(level);
    return it == records.end() ? nullptr : &it->second;
}

kqLevelExp kqGodEquipUpgradeTable::getLevelExpAfterAddExp(int level, double exp, double addExp, int capLevel,
                                                          double multiplier) const {
    // A level without a row needs 0, so a gap in the table is passed through at no cost.
    auto need = [&](int lv) {
        const rvGodEquipUpgradeRecord* r = getRecord(lv);
        return r ? r->needexp.value_or(0) : 0.0;
    };
    const double gain = addExp * multiplier;
    const int top = records.empty() ? level : records.rbegin()->first;
    double remaining = need(level) - exp;
    // The result when the loop ends without a break: the gain outruns the steps below the last
    // level, or the start is already there.
    kqLevelExp out{top, need(top), need(top)};
    for (int i = level; i <= top - 1; ++i) {
        // remaining is the distance from the starting point to the end of level i. With needs of
        // 100 and 200 for levels 1 and 2 of three, starting at level 1 with 30 and gaining 100, it
        // is 70, then 270; at level 2 the bar is 200 - (270 - 100) = 30 of 200.
        if (gain < remaining) {
            out = {i, need(i) - (remaining - gain), need(i)};
            break;
        }
        // A gain that exactly fills the bar opens the next level at 0 instead of leaving this one
        // full.
        if (gain == remaining) {
            out = {i + 1, 0, need(i + 1)};
            break;
        }
        remaining += need(i + 1);
    }
    if (capLevel < out.level) out = {capLevel, need(capLevel), need(capLevel)};
    return out;
}
