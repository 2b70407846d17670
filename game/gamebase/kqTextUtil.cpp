/*
 * Works on UTF-8 and ASCII text byte by byte, without locale functions. Name checks share one
 * filter, and the format filler parses directives itself, so that a table text never reaches
 * snprintf as a format. The functions keep no state between calls.
 */
#include "game/gamebase/kqTextUtil.hpp"

#include <algorithm>
#include <cstdio>

namespace kqUtil {

namespace {

std::pair<bool, std::string> keepOnly(std::string_view text, bool letters) {
    std::string kept;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (digit || c == '_' || (letters && letter)) kept += c;
    }
    // Bytes are only ever removed, so equal sizes mean that nothing was dropped. An empty text
    // therefore counts as valid, and a multi-byte character loses all its bytes.
    const bool valid = kept.size() == text.size();
    return {valid, std::move(kept)};
}

}  // namespace

size_t getWordsCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        // Only the lead byte is examined. A stray continuation byte, or one above 0xF7, counts as
        // one character of its own.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t step = 1;
        if (lead >= 0xF0 && lead <= 0xF7)
            step = 4;
        else if (lead >= 0xE0)
            step = lead <= 0xEF ? 3 : 1;
        else if (lead >= 0xC0)
            step = 2;
        // A sequence cut off at the end still counts once, and the step cannot pass the end.
        i += std::min(step, text.size() - i);
    }
    return count;
}

std::string getRichColorString(const std::string& text, std::string_view) { return text; }

std::pair<bool, std::string> isValidNameWith_1to9And_AtoZ(std::string_view text) { return keepOnly(text, true); }
std::pair<bool, std::string> isValidNameWith_0to9(std::string_view text) { return keepOnly(text, false); }

std::vector<std::string> Split(std::string_view text, std::string_view separator, int limit) {
    if (separator.empty() || text.find(separator) == std::string_view::npos) return {std::string(text)};
    std::vector<std::string> pieces;
    size_t pos = 0;
    const bool limited = limit >= 1;
    while (!limited || static_cast<int>(pieces.size()) < limit) {
        const size_t found = text.find(separator, pos);
        if (found == std::string_view::npos) break;
        pieces.emplace_back(text.substr(pos, found - pos));
        pos = found + separator.size();
    }
    // "a,b,c" with limit 2 has its two pieces already, so "c" is dropped; with limit 5 the loop
    // ends at two and "c" is added here.
    if (!limited || static_cast<int>(pieces.size()) != limit) pieces.emplace_back(text.substr(pos));
    return pieces;
}

std::string numberText(double value) {
    char buf[40];
    // From 1e14 upwards %g turns to exponent form, so 1e14 gives "1e+14".
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

std::string formatString(std::string_view format, const std::vector<long long>& numbers) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[flags][width]conversion, with the flags and width of whole numbers only.
        size_t j = i + 1;
        std::string directive = "%";
        while (j < format.size() && (format[j] == '-' || format[j] == '0' || format[j] == ' ' || format[j] == '+'))
            directive += format[j++];
        int width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 100)
            width = width * 10 + (format[j++] - '0');
        const char conversion = j < format.size() ? format[j] : '\0';
        const bool known = conversion == 'd' || conversion == 'i' || conversion == 'u' || conversion == 's';
        if (!known || next >= numbers.size()) {
            // Only the percent sign is copied and no number is used up; the following characters
            // then pass through as plain text.
            out += format[i];
            continue;
        }
        if (width > 0) directive += std::to_string(width);
        // The numbers are long long, so each accepted conversion, %s included, becomes lld. "%02d"
        // with 7 turns into "%02lld" and gives "07".
        directive += "lld";
        char buf[160];
        std::snprintf(buf, sizeof buf, directive.c_str(), numbers[next++]);
        out += buf;
        i = j;
    }
    return out;
}

}  // namespace kqUtil
