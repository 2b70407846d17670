#pragma once
// Player-visible texts. Numbered texts come from the string table (config/stringtable.json,
// an object of id -> Vietnamese text, loaded by start-up before any other module); texts of
// the data tables are Chinese in the files and replaced once, while each table loads, by
// their Vietnamese text through the translation table (config/traslation_yn.json).
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // when it is missing or is no list of pairs. Returns the table itself. A big list is read
    // in runs on up to `threads` threads, with the same result.
    kqTranslationTable& load(std::string_view moduleName, unsigned threads = 1);

    // Chinese: the text unchanged. Vietnamese: the yn text whose ch equals the text byte for
    // byte, or "" with the log line "not find yuenan id = <text>".
    std::string getRecord(std::string_view text) const;
    // text = getRecord(text), in the text's own room: for tables that read their texts as the
    // file writes them and translate them once the translations are in.
    void translate(std::string& text) const;
    // translate() of each text in turn, their places in the table looked up together: most of
    // the wait on memory overlaps when the table is not in this core's cache.
    void translateAll(std::span<std::string* const> texts) const;

    void setLanguageType(int languageType) { m_languageType = languageType; }
    int languageType() const { return m_languageType; }

    // Texts by text: an open-addressing table of indices into the entries, each entry's hash
    // kept beside its index so a lookup hashes once and compares texts only on a hash match.
    // Iterates, finds and indexes like a map of views (in the order the texts first came).
    class TextMap {
    public:
        using value_type = std::pair<std::string_view, std::string_view>;
        using const_iterator = std::vector<value_type>::const_iterator;
        using iterator = const_iterator;

        TextMap() = default;
        TextMap(std::initializer_list<value_type> entries) { *this = entries; }
        TextMap& operator=(std::initializer_list<value_type> entries);

        // The hash every lookup and insert uses; scans compute it ahead, on their own threads.
        static uint64_t hash(std::string_view text);

        size_t size() const { return m_entries.size(); }
        bool empty() const { return m_entries.empty(); }
        const_iterator begin() const { return m_entries.begin(); }
        const_iterator end() const { return m_entries.end(); }
        const_iterator find(std::string_view key) const { return find(key, hash(key)); }
        const_iterator find(std::string_view key, uint64_t keyHash) const;
        // Starts fetching the slot a lookup of a text with this hash looks at first.
        void prefetch(uint64_t keyHash) const {
            if (!m_slots.empty()) __builtin_prefetch(&m_slots[keyHash & (m_slots.size() - 1)]);
        }
        // The same for an insert of such a text, which writes the slot.
        void prefetchForInsert(uint64_t keyHash) const {
            if (!m_slots.empty()) __builtin_prefetch(&m_slots[keyHash & (m_slots.size() - 1)], 1);
        }
        size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }
        // The text stored under `key`, an empty one added first when there is none.
        std::string_view& operator[](std::string_view key);
        // Stores `value` under `key` (with `keyHash` its hash), replacing a text stored before.
        void insert_or_assign(std::string_view key, std::string_view value) { assign(key, value, hash(key)); }
        void assign(std::string_view key, std::string_view value, uint64_t keyHash);
        void reserve(size_t entries);
        void clear();

    private:
        struct Slot {
            uint32_t index = 0;  // entry + 1; 0 for an empty slot
            uint32_t tag = 0;    // the upper half of the entry's hash
        };
        // The slot holding `key`, or the empty slot where it would go.
        size_t slotOf(std::string_view key, uint64_t keyHash) const;
        std::string_view& add(std::string_view key, std::string_view value, uint64_t keyHash, size_t slot);
        void rehash(size_t slots);

        std::vector<value_type> m_entries;
        std::vector<Slot> m_slots;       // a power of two, at most half full
    };
    // The texts look into the bytes the table keeps from its files (or into texts that stay
    // as long as the table, such as literals).
    TextMap records;

    kqTranslationTable() = default;
    // The records look into the table's own bytes: a copy would look into another's.
    kqTranslationTable(const kqTranslationTable&) = delete;
    kqTranslationTable& operator=(const kqTranslationTable&) = delete;

private:
    // load() in parts: the file read and cut, each part scanned on any thread, then the table
    // filled on one.
    class PartedLoad;

    // The yn text stored under `text`, or null with the log line of a text not found.
    const std::string_view* storedFor(std::string_view text, uint64_t textHash) const;
    void translateHashed(std::string& text, uint64_t textHash) const;

    int m_languageType = kTranslationVietnamese;
    std::deque<std::string> m_texts;  // never moves its elements, so views into them hold
};
