#pragma once
// What the steps of the data load share when they finish the rows they read: award texts made
// award lists, the ways to obtain what a table awards, texts translated in place.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamebase/kqDataLoader.hpp"

class kqGetWayItemTable;
class kqTranslationTable;

namespace kqTableRows {

// A member of a structured record read as a number (kqJsonNumber); absent for a missing one.
std::optional<double> memberNumber(const nlohmann::ordered_json& object, const char* key);
// The elements of a list, or the values of a record keyed by index: the data writes lists
// both ways.
std::vector<const nlohmann::ordered_json*> elementsOf(const nlohmann::ordered_json& v);
// A cell as the text it was written as.
std::string cellText(const kqCsvValue& v);
// Replaces a field's text by its award list; returns the list.
const kqAwardList& toAwardList(kqCsvRecord& row, const char* field);
// Registers each award of the list as a way of that kind to obtain it.
void registerWays(kqGetWayItemTable& ways, const kqAwardList& awards, int wayType);
// Registers a structured award entry (awardId, awardType) as a way of that kind.
void registerJsonAward(kqGetWayItemTable& ways, const nlohmann::ordered_json& entry, int wayType);
// Replaces each field's text, where the row has it, by its translation.
void translateFields(kqCsvRecord& row, std::initializer_list<const char*> fields, const kqTranslationTable& translation);
// The translated `name` of the row keyed by id of a row module (moduleName for its log lines);
// "" without one.
std::string rowName(const kqRowModulePtr& rows, const char* moduleName, int id, const kqTranslationTable& translations);
// The number in a named column of the row of `id`; nothing without the column, the row or a
// number there.
std::optional<double> rowNumber(const kqRowModulePtr& rows, const char* moduleName, int id, const char* column);

}  // namespace kqTableRows
