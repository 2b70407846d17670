#pragma once
// Player-visible texts. Numbered texts come from the string table (config/stringtable.json,
// an object of id -> Vietnamese text, loaded by start-up before any other module); texts of
// the data tables are Chinese in the files and replaced once, while each table loads, by
// their Vietnamese text through the translation table (config/traslation_yn.json).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// ---- String table -----------------------------------------------------------------------

// Loads the string table module (replacing any table loaded before). Throws
// std::runtime_error naming the module when it is missing or unreadable: a start-up error.
void loadStringTable(std::string_view moduleName = "config/stringtable");
// Whether a string table has been loaded.
bool isStringTableLoaded();
// The text of a numbered string; "" and the log line "getStringTable not find id = <id>"
// when the table has no such id. Texts keep their leading and trailing blanks.
std::string getStringTable(int id);
// A direct read of the table: nullptr for a missing id, with no log line.
const std::string* findStringTable(int id);
// The whole table, in ascending id order.
const std::map<int, std::string>& StringTable();

// ---- Translation table ------------------------------------------------------------------

// Language ids of the translation (the global LanguageType chooses between them).
inline constexpr int kTranslationChinese = 0;     // CHINENS_TRANS: data texts unchanged
inline constexpr int kTranslationVietnamese = 1;  // YUENAN_TRANS

class kqTranslationTable {
public:
    // Reads the list of {ch, yn} pairs: every entry stores its yn text under its ch text, a
    // later equal ch replacing an earlier one. Throws std::runtime_error naming the module
    // when it is missing or is no list of pairs. Returns the table itself.
    kqTranslationTable& load(std::string_view moduleName);
    // Chinese: the text unchanged. Vietnamese: the yn text whose ch equals the text byte for
    // byte, or "" with the log line "not find yuenan id = <text>".
    std::string getRecord(std::string_view text) const;

    void setLanguageType(int languageType) { m_languageType = languageType; }
    int languageType() const { return m_languageType; }

    // Looked up by any text, with no copy of it made for the lookup.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> records;

private:
    int m_languageType = kTranslationVietnamese;
};
