/*
 * Builds random role names and checks typed text against a list of refused words. Two accessors at
 * the end each fill one table on the first call and keep it for the rest of the program. The word
 * check rests on kqFoldCase: load folds each listed word once, isValidText folds the incoming text
 * the same way, and a plain byte search compares the two, so both sides must go through the same
 * folding.
 */
#include "game/gamecore/data/kqNameTables.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"

namespace {

// Lower case of the letters players write in names and chat: ASCII and the Latin letters of
// Vietnamese (Latin-1, Latin Extended-A, O and U with horn, Latin Extended Additional).
char32_t foldLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0x80) return c;
    // U+00D7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // In these ranges a capital has an even code and its small letter the next odd one, so setting
    // the low bit folds the capital and leaves the small letter alone: U+0110 becomes U+0111.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    // Here the parity is reversed: capitals are odd, so U+0139 becomes U+013A and U+013A stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c == 0x1A0 || c == 0x1AF) return c + 1;
    // U+1E96 to U+1E9F do not follow the pairing of capital and small letter; setting the low bit
    // there would turn one letter into another.
    if (c >= 0x1E00 && c <= 0x1EFF && !(c >= 0x1E96 && c <= 0x1E9F)) return c | 1;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string kqFoldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start a sequence, such as a stray continuation byte.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        bool whole = len > 0 && i + len <= text.size();
        for (size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {  // not UTF-8: the byte stays as it is
            out += text[i++];
            continue;
        }
        // The mask drops the length bits of the first byte. For C4 90 it leaves 4, and the next
        // line adds six bits to give 0x110, which folds to 0x111 and is written as C4 91.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        appendUtf8(out, foldLetter(c));
        i += len;
    }
    return out;
}

kqRandomNameTable& kqRandomNameTable::load(std::string_view moduleName) {
    const kqCsvRows& rows = *loadRowModule(moduleName);
    for (size_t r = 2; r < rows.size(); ++r) {
        const kqCsvRow& row = rows[r];
        if (row.empty() || row[0].empty()) continue;
        // Both lists grow together, so they keep equal lengths; a second load appends to them.
        firstName.push_back(row[0]);
        lastName.push_back(kqTypedCell::text(row, 1));
    }
    return *this;
}

std::string kqRandomNameTable::randomName() const {
    if (firstName.empty() || lastName.empty()) return {};
    // The draw runs from 1 to the list size, so subtracting 1 gives the index. The first part is
    // drawn before the last, an order that a seeded test depends on.
    const std::string& first = firstName[kqUtil::random(1, static_cast<int>(firstName.size())) - 1];
    const std::string& last = lastName[kqUtil::random(1, static_cast<int>(lastName.size())) - 1];
    return first + last;
}

kqSensitiveWordTable& kqSensitiveWordTable::load(std::string_view moduleName) {
    kqStructuredPtr module = loadStructuredModule(moduleName);
    if (!module->is_array())
        throw std::runtime_error("data module \"" + std::string(moduleName) + "\" must be a list of words");
    for (const auto& word : *module) {
        if (!word.is_string())
            throw std::runtime_error("data module \"" + std::string(moduleName) + "\" must hold only texts");
        // An empty entry would match every text.
        if (word.get_ref<const std::string&>().empty()) continue;
        words.push_back(word.get<std::string>());
        // Entry n here is the folded form of entry n in words. The check reads only this list, so
        // a word pushed into words directly would not be refused.
        m_folded.push_back(kqFoldCase(words.back()));
    }
    return *this;
}

bool kqSensitiveWordTable::isValidText(std::string_view text) const {
    if (text.empty()) return true;
    const std::string folded = kqFoldCase(text);
    for (const std::string& word : m_folded)
        if (folded.find(word) != std::string::npos) return false;
    return true;
}

const kqRandomNameTable& randomNameTable() {
    // The language runs this initialiser once even with several threads calling; if load throws,
    // the next call tries again.
    static const kqRandomNameTable table = [] {
        kqRandomNameTable t;
        t.load("config/random_name");
        return t;
    }();
    return table;
}

const kqSensitiveWordTable& sensitiveWordTable() {
    static const kqSensitiveWordTable table = [] {
        kqSensitiveWordTable t;
        t.load("config.sensitive");
        return t;
    }();
    return table;
}
