#pragma once
// Reading the game's shipped data files (the source tree's config/) in the stand-in: the rules
// it checks come from the same tables the game ships, read on their own, never through the
// client's code.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kqserver {

// The whole file at a path relative to the source tree; "" when it cannot be read.
std::string readSourceFile(const std::string& relative);
// The cells of one CSV line; a quoted cell may hold commas and doubled quotes.
std::vector<std::string> csvCells(std::string_view line);
// The data rows of a shipped table's text (a heading row, the row of column names, then the
// data), each given with the column names.
void forEachCsvRow(std::string_view table,
                   const std::function<void(const std::vector<std::string>& names,
                                            const std::vector<std::string>& cells)>& row);

// The rows of a shipped table by their first cell: a heading row, the row of column names,
// then the data; each row's numeric cells by column name.
using TableRows = std::map<long long, std::map<std::string, double>>;
TableRows readTable(const char* relative);
// A row's cell; 0 for a row or cell the table lacks.
double cell(const TableRows& rows, long long key, const char* column);

// config/game_common.json, read once: the game's single values; an empty record when it
// cannot be read.
const nlohmann::ordered_json& gameCommon();

}  // namespace kqserver
