/*
 * Loads the world map's areas, nodes, tasks and city upgrade levels, each into a map keyed by the
 * row's id or level. Points, tag lists and awards are written as free text in a cell, and one
 * number scanner reads them all. Names and descriptions are translated during the load, so the
 * translation table has to be filled before. Registering the tasks' awards as item ways is a
 * separate step that works on the loaded records.
 */
#include "game/gamecore/data/kqWorldTables.hpp"

#include <algorithm>
#include <cstdlib>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"


using namespace kqTypedCell;

namespace {

// Signs are left out on purpose: numberList looks for the minus itself, in front of a run.
bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// For ids and kinds: a fraction is cut off (2.9 gives 2), while an empty cell, a text or a value
// beyond int gives 0.
template <class Row>
int intCell(const Row& row, size_t col) { return kqIntOf(number(row, col)).value_or(0); }

}  // namespace

namespace kqWorldCell {

// Each run of digits (with its decimal point), with the minus sign written right before it.
std::vector<double> numberList(std::string_view text) {
    // Anything that is not a digit or a point separates numbers, so brackets, commas and spaces
    // may be mixed freely: "(10,-20.5)" gives 10 and -20.5.
    std::vector<double> out;
    size_t i = 0;
    while (i < text.size()) {
        if (!isNumberChar(text[i])) {
            ++i;
            continue;
        }
        // The minus counts just when it touches the number: "- 5" gives 5, and "3-5" gives 3 and
        // -5. The test of i guards the read before the start of the text.
        const bool negative = i > 0 && text[i - 1] == '-';
        size_t end = i;
        while (end < text.size() && isNumberChar(text[end])) ++end;
        const std::string run(text.substr(i, end - i));
        // A run that does not convert is dropped without a placeholder, so the numbers after it
        // move up one position in the list.
        if (std::optional<double> v = kqToNumber(run)) out.push_back(negative ? -*v : *v);
        i = end;
    }
    return out;
}

// Missing coordinates become 0 and numbers after the second are ignored, so an empty cell gives
// the origin.
kqWorldPoint signedPoint(std::string_view text) {
    const std::vector<double> v = numberList(text);
    return {v.size() > 0 ? v[0] : 0, v.size() > 1 ? v[1] : 0};
}

}  // namespace kqWorldCell

kqWorldAreaTable& kqWorldAreaTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvWorldAreaRecord r;
        r.templateId = key;
        setNumber(r.type, row, 1);
        r.name = translation.getRecord(text(row, 2));
        r.description = translation.getRecord(text(row, 3));
        r.iconPath = text(row, 4);
        r.pos = kqWorldCell::signedPoint(view(row, 5));
        // The shift is applied once, here, so users of pos must not add it again. titlePos below
        // keeps the values of its cell. An area with an empty position cell ends up at the offset
        // itself.
        r.pos.x += kWorldAreaOffsetX;
        r.pos.y += kWorldAreaOffsetY;
        r.unlockTechLevel = number(row, 6).value_or(0);
        r.unlockRoleLevel = number(row, 7).value_or(0);
        r.unlockCost = number(row, 8).value_or(0);
        r.titlePos = kqWorldCell::signedPoint(view(row, 9));
        records[key] = std::move(r);
    });
    return *this;
}

kqWorldNodeTable& kqWorldNodeTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvWorldNodeRecord r;
        r.templateId = key;
        r.type = intCell(row, 1);
        r.name = translation.getRecord(text(row, 2));
        r.description = translation.getRecord(text(row, 3));
        r.iconPath = text(row, 4);
        // Signed like the area table's: an offset to the left or above stays one.
        r.pos = kqWorldCell::signedPoint(view(row, 5));
        r.areaId = intCell(row, 6);
        r.nodeSubType = intCell(row, 7);
        r.needFood = number(row, 8).value_or(0);
        r.resOut = number(row, 9).value_or(0);
        r.maxOut = number(row, 10).value_or(0);
        // These two fields can stay absent, which tells an empty cell from a written 0; the
        // neighbouring amounts turn both into 0.
        setNumber(r.robPercent, row, 11);
        setNumber(r.cityboxtime, row, 12);
        r.sceneId = intCell(row, 13);
        records[key] = std::move(r);
    });
    return *this;
}

kqWorldTaskTable& kqWorldTaskTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    // The position in this list selects the column: entry 0 reads column 11 and entry 4 reads
    // column 15. The order must match the file, and a sixth entry would read column 16, which
    // holds the award.
    static constexpr const char* kTagOrder[] = {EHeroTagType::EHeroTagType_EHeroType, EHeroTagType::EHeroTagType_ESex,
                                        EHeroTagType::EHeroTagType_ECountryType,
                                        EHeroTagType::EHeroTagType_EFloorHeightType,
                                        EHeroTagType::EHeroTagType_EArmsType};
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvWorldTaskRecord r;
        r.templateId = key;
        r.name = translation.getRecord(text(row, 1));
        r.quality = intCell(row, 2);
        setNumber(r.taskType, row, 3);
        r.description = translation.getRecord(text(row, 4));
        r.nodeId = intCell(row, 5);
        r.iconPath = text(row, 6);
        // The cell is in minutes and the record in seconds, so 30 is kept as 1800.
        r.needTime = minutesToSeconds(row, 7).value_or(0);
        r.needHeroLevel = number(row, 8).value_or(0);
        r.needHeroFightValue = number(row, 9).value_or(0);
        r.maxHeroNum = intCell(row, 10);
        for (size_t i = 0; i < std::size(kTagOrder); ++i)
            r.heroTag[kTagOrder[i]] = kqWorldCell::numberList(view(row, 11 + i));
        // A flat list with the award type first and the id second, which registerWays relies on.
        r.award = kqWorldCell::numberList(view(row, 16));
        r.needFood = number(row, 17).value_or(0);
        setNumber(r.probability, row, 18);
        records[key] = std::move(r);
    });
    return *this;
}

// Call it after load, as it reads the finished records: a task row replaced by a later one with
// the same id registers nothing.
void kqWorldTaskTable::registerWays(kqGetWayItemTable& ways) const {
    for (const auto& [id, r] : records) {
        // A list shorter than two has no id to register. Just the first type and id pair is used,
        // so 1, 2001, 5 registers item 2001 under type 1.
        if (r.award.size() < 2) continue;
        if (std::optional<int> awardId = kqIntOf(r.award[1]))
            ways.addItemNewWaysShop(*awardId, kGetWayWorldTask, kqIntOf(r.award[0]).value_or(0));
    }
}

kqWorldUpgradeTable& kqWorldUpgradeTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvWorldUpgradeRecord r;
        // The level is the row's key, which getMaxCityLv counts on.
        r.level = key;
        r.needWeiWang = number(row, 1).value_or(0);
        r.goldGrowth = number(row, 2).value_or(0);
        r.foodGrowth = number(row, 3).value_or(0);
        r.diamondGrowth = number(row, 4).value_or(0);
        records[key] = r;
    });
    return *this;
}

// The map is sorted by level, so its last entry is the highest one whatever the row order: rows 1,
// 3, 2 give 3. An empty table gives no value rather than level 0.
std::optional<int> kqWorldUpgradeTable::getMaxCityLv() const {
    if (records.empty()) return std::nullopt;
    return records.rbegin()->second.level;
}
