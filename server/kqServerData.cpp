#include "server/kqServerData.hpp"

#include <fstream>
#include <sstream>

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

}  // namespace kqserver
