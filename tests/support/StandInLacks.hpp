#pragma once
// What the client reads and the stand-in's answers may still lack, while the data that holds it
// is being written: nothing now. A member missing outside this list fails the test that met it,
// by message and member.
#include <array>
#include <sstream>
#include <string>
#include <string_view>

namespace kqtest {

// A whole report line ("<message> <path>"), or a path's last members, which it names wherever
// they stand (the hero records of the entry, of every data change and of the rankings).
inline constexpr std::array<std::string_view, 0> kStandInStillLacks{};

// Whether the list's entry names the report line.
inline bool namedBy(const std::string& line, std::string_view lack) {
    if (lack.find(' ') != std::string_view::npos) return line == lack;
    if (line.size() <= lack.size()) return false;
    const size_t at = line.size() - lack.size();
    return line.compare(at, lack.size(), lack) == 0 && (line[at - 1] == '.' || line[at - 1] == ' ');
}

// The lines of a report (one "<message> <path>" a line) that the list does not name.
inline std::string unexpectedLacks(const std::string& report) {
    std::istringstream in(report);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        bool known = line.empty();
        for (std::string_view lack : kStandInStillLacks) known = known || namedBy(line, lack);
        if (!known) out += line + "\n";
    }
    return out;
}

}  // namespace kqtest
