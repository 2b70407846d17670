/*
 * Helps load steps finish their rows by turning raw cells and JSON entries into award lists, item
 * sources, translated texts and single looked-up values. Order matters for awards: toAwardList
 * swaps the text in the row for a list, and registerWays works on such a list. The two lookups
 * scan row modules whose first row holds the column names.
 */
#include "game/gamecore/data/kqTableRows.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"

namespace kqTableRows {

using json = nlohmann::ordered_json;

std::optional<double> memberNumber(const json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return kqJsonNumber(*it);
}

std::vector<const json*> elementsOf(const json& v) {
    std::vector<const json*> out;
    if (v.is_array() || v.is_object())
        for (const auto& item : v) out.push_back(&item);
    return out;
}

std::string cellText(const kqCsvValue& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    if (const double* d = std::get_if<double>(&v)) return kqNumberText(*d);
    return {};
}

const kqAwardList& toAwardList(kqCsvRecord& row, const char* field) {
    const kqCsvValue* v = row.get(field);
    // A missing field gets an empty list, so the dereference below has one to return. Run this
    // once per field: cellText gives "" for a cell that already holds a list, so a second pass
    // would parse empty text instead of the awards.
    row.set(field, v ? kqDataConfig::parseAwardItemContains(cellText(*v)) : kqAwardList{});
    return *row.awards(field);
}

void registerWays(kqGetWayItemTable& ways, const kqAwardList& awards, int wayType) {
    for (const kqAwardEntry& a : awards)
        if (auto id = kqIntOf(a.value)) ways.addItemNewWaysShop(*id, wayType, kqIntOf(a.type).value_or(0));
}

void registerJsonAward(kqGetWayItemTable& ways, const json& entry, int wayType) {
    auto id = kqIntOf(memberNumber(entry, "awardId"));
    // An entry without a usable awardId is skipped, while a missing awardType still registers, as
    // type 0.
    if (!id) return;
    ways.addItemNewWaysShop(*id, wayType, kqIntOf(memberNumber(entry, "awardType")).value_or(0));
}

void translateFields(kqCsvRecord& row, std::initializer_list<const char*> fields, const kqTranslationTable& translation) {
    for (const char* field : fields)
        if (const kqCsvValue* v = row.get(field)) row.set(field, translation.getRecord(cellText(*v)));
}

std::string rowName(const kqRowModulePtr& rows, const char* moduleName, int id, const kqTranslationTable& translations) {
    if (!rows || rows->empty()) return "";
    const kqCsvRow& columns = rows->front();
    size_t nameCol = columns.size();
    // There is no break, so a repeated header picks the last "name" column; nameCol left at
    // columns.size() means none was found.
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == "name") nameCol = c;
    if (nameCol == columns.size()) return "";
    std::string name;
    forEachTypedRow(*rows, moduleName, true, [&](const kqCsvRow& row, int key) {
        if (key == id) name = kqTypedCell::text(row, nameCol);
    });
    if (!name.empty()) return translations.getRecord(name);
    return name;
}

std::optional<double> rowNumber(const kqRowModulePtr& rows, const char* moduleName, int id, const char* column) {
    if (!rows || rows->empty()) return std::nullopt;
    const kqCsvRow& columns = rows->front();
    auto col = std::find(columns.begin(), columns.end(), column);
    if (col == columns.end()) return std::nullopt;
    std::optional<double> out;
    forEachTypedRow(*rows, moduleName, true, [&](const kqCsvRow& row, int key) {
        // The distance from the start of the header is the cell index: with columns id,name,cost,
        // cost gives 2. A later row with the same key replaces the earlier result.
        if (key == id) out = kqTypedCell::number(row, static_cast<size_t>(col - columns.begin()));
    });
    return out;
}

}  // namespace kqTableRows
