/*
 * Turns the shipped config files into lookups the rules can query. Text comes in through
 * readSourceFile; readTable has forEachCsvRow walk it line by line, with csvCells splitting the
 * cells, and cell reads the finished map. Failure stays quiet along this path: an unreadable file
 * becomes empty text, then an empty table, then zeros.
 */
#include "server/kqServerData.hpp"

#include <cmath>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "protocol/kqJsonLimit.hpp"

namespace kqserver {

std::string readSourceFile(const std::string& relative) {
    std::ifstream in(std::string(KQ_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> csvCells(std::string_view line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one literal quote, so "a""b" yields a"b;
            // the extra step skips the second one.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

void forEachCsvRow(std::string_view table,
                   const std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)>& row) {
    // Lines are cut before quotes are looked at, so a quoted cell cannot span two lines.
    std::istringstream lines{std::string(table)};
    std::string line;
    std::vector<std::string> names;
    for (int at = 0; std::getline(lines, line); ++at) {
        if (at == 0) continue;
        std::vector<std::string> cells = csvCells(line);
        if (at == 1)
            names = std::move(cells);
        else
            row(names, cells);
    }
}

TableRows readTable(const char* relative) {
    TableRows rows;
    forEachCsvRow(readSourceFile(relative), [&](const std::vector<std::string>& names,
                                                const std::vector<std::string>& cells) {
        std::map<std::string, double> values;
        for (size_t i = 0; i < cells.size() && i < names.size(); ++i) {
            try {
                size_t used = 0;
                const double v = std::stod(cells[i], &used);
                // stod accepts a numeric prefix, so "12a" would read as 12; comparing the used
                // length keeps such text out. Empty cells throw and are left out too.
                if (used == cells[i].size()) values[names[i]] = v;
            } catch (...) {
            }
        }
        // A row without a numeric first cell is dropped, and a repeated key keeps the later row.
        if (!names.empty() && values.contains(names[0])) rows[std::llround(values[names[0]])] = std::move(values);
    });
    return rows;
}

double cell(const TableRows& rows, long long key, const char* column) {
    auto row = rows.find(key);
    if (row == rows.end()) return 0;
    auto value = row->second.find(column);
    return value == row->second.end() ? 0 : value->second;
}

const nlohmann::ordered_json& gameCommon() {
    static const nlohmann::ordered_json common = [] {
        const std::optional<nlohmann::ordered_json> read = kqParseJson(readSourceFile("config/game_common.json"));
        return read && read->is_object() ? *read : nlohmann::ordered_json::object();
    }();
    return common;
}

}  // namespace kqserver
