#include "game/gamecore/kqStringTable.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "game/gamebase/kqByteLanes.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqStructuredText.hpp"
#include "protocol/kqJsonLimit.hpp"

namespace {

struct StringTableState {
    std::map<int, std::string> texts;
    bool loaded = false;
};

StringTableState& state() {
    static StringTableState s;
    return s;
}

std::optional<int> parseId(const std::string& key) {
    int id = 0;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (ec != std::errc() || ptr != key.data() + key.size()) return std::nullopt;
    return id;
}

}  // namespace

void loadStringTable(std::string_view moduleName) {
    kqStructuredPtr module = loadStructuredModule(moduleName);
    if (!module->is_object())
        throw std::runtime_error("data module \"" + std::string(moduleName) +
                                 "\" must be an object of string id to text");
    std::map<int, std::string> texts;
    for (const auto& [key, value] : module->items()) {
        auto id = parseId(key);
        if (!id || !value.is_string())
            throw std::runtime_error("data module \"" + std::string(moduleName) + "\": entry \"" + key +
                                     "\" must be a numbered text");
        texts[*id] = value.get<std::string>();
    }
    state().texts = std::move(texts);
    state().loaded = true;
}

bool isStringTableLoaded() { return state().loaded; }

const std::string* findStringTable(int id) {
    auto& texts = state().texts;
    auto it = texts.find(id);
    return it == texts.end() ? nullptr : &it->second;
}

std::string getStringTable(int id) {
    if (const std::string* text = findStringTable(id)) return *text;
    engine::logLine("getStringTable not find id = " + std::to_string(id));
    return {};
}

const std::map<int, std::string>& StringTable() { return state().texts; }

// ---- Translation table ------------------------------------------------------------------

// A pair of the plain list, as places in its run's text (compact: a list's pairs are many),
// with its ch text's hash: the scans compute it on their own threads so the table fills
// without hashing.
struct kqTranslationPlainPair {
    uint32_t ch, chSize, yn, ynSize;
    uint64_t hash;
};

namespace {

// Reads the list of {ch, yn} pairs straight into pairs of texts, with no document in between:
// the list is the largest data module, and a document of it would be built only to be copied.
// Any other member of an entry is skipped, however it nests, up to the nesting limit.
class TranslationReader : public nlohmann::json_sax<nlohmann::json> {
public:
    enum class Fault { None, NotAList, BadEntry, TooDeep, Syntax };

    std::vector<std::pair<std::string, std::string>> pairs;
    Fault fault = Fault::None;

    bool null() override { return scalar(nullptr); }
    bool boolean(bool) override { return scalar(nullptr); }
    bool number_integer(number_integer_t) override { return scalar(nullptr); }
    bool number_unsigned(number_unsigned_t) override { return scalar(nullptr); }
    bool number_float(number_float_t, const string_t&) override { return scalar(nullptr); }
    bool string(string_t& text) override { return scalar(&text); }
    bool binary(binary_t&) override { return scalar(nullptr); }

    bool start_object(std::size_t) override {
        if (m_depth == 0) return fail(Fault::NotAList);
        if (m_depth == 1) {
            m_ch.reset();
            m_yn.reset();
        }
        return open();
    }
    bool end_object() override {
        --m_depth;
        if (m_depth == 1) {
            if (!m_ch || !m_yn) return fail(Fault::BadEntry);
            pairs.emplace_back(std::move(*m_ch), std::move(*m_yn));
        }
        return true;
    }
    bool start_array(std::size_t) override {
        if (m_depth == 1) return fail(Fault::BadEntry);
        return open();
    }
    bool end_array() override {
        --m_depth;
        return true;
    }
    bool key(string_t& name) override {
        if (m_depth == 2) m_key = name == "ch" ? Key::Ch : name == "yn" ? Key::Yn : Key::Other;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return fail(Fault::Syntax);
    }

private:
    enum class Key { Ch, Yn, Other };

    bool open() {
        // A member of the pair's name holding a list or an object is no text.
        if (m_depth == 2 && m_key != Key::Other) (m_key == Key::Ch ? m_ch : m_yn).reset();
        if (++m_depth > kJsonMaxDepth) return fail(Fault::TooDeep);
        return true;
    }
    // A value that is no object or list; `text` set for a string.
    bool scalar(string_t* text) {
        if (m_depth == 0) return fail(Fault::NotAList);
        if (m_depth == 1) return fail(Fault::BadEntry);
        if (m_depth == 2 && m_key != Key::Other) {
            // A later member of the same name replaces an earlier one, as a document would.
            std::optional<std::string>& slot = m_key == Key::Ch ? m_ch : m_yn;
            if (text) slot = std::move(*text);
            else slot.reset();
        }
        return true;
    }
    bool fail(Fault f) {
        if (fault == Fault::None) fault = f;
        return false;
    }

    int m_depth = 0;
    Key m_key = Key::Other;
    std::optional<std::string> m_ch;
    std::optional<std::string> m_yn;
};

// The shape every shipped list has, read in one pass over the text with no general reader:
// a list of objects holding exactly the members "ch" and "yn" once each, each a string with
// no escape, no control character and only valid UTF-8. Gives nothing for any other text,
// which the general reader then reads, so both give the same table and the same refusals.
using PlainPairs = std::vector<kqTranslationPlainPair>;

class PlainPairScanner {
public:
    // Room for the pairs is made once ahead, on a guess of their number (shipped entries take
    // about 125 bytes each; a list of shorter ones grows the room as it needs).
    static constexpr size_t kBytesPerPair = 112;

    explicit PlainPairScanner(std::string_view text) : m_s(text) {}

    // The whole list, or a run of it: `opening` when the text starts the list ("[" first),
    // `closing` when it ends it ("]" and blanks last). A run that does not close the list
    // holds one entry at least and ends in the comma after its last entry (and blanks).
    std::optional<PlainPairs> scan(bool opening = true, bool closing = true) {
        PlainPairs pairs;
        if (m_s.size() > UINT32_MAX) return std::nullopt;  // places would not fit: the general reader reads it
        pairs.reserve(m_s.size() / kBytesPerPair);
        if (opening) {
            if (!take('[')) return std::nullopt;
            if (closing && take(']')) return atEnd() ? std::optional(std::move(pairs)) : std::nullopt;
        }
        for (;;) {
            std::string_view ch, yn;
            if (!take('{') || !member(ch, yn) || !take(',') || !member(ch, yn) || !take('}')) return std::nullopt;
            pairs.push_back({placeOf(ch), static_cast<uint32_t>(ch.size()), placeOf(yn), static_cast<uint32_t>(yn.size()),
                             kqTranslationTable::TextMap::hash(ch)});
            if (take(',')) {
                if (!closing && atEnd()) return pairs;
                continue;
            }
            if (!closing || !take(']') || !atEnd()) return std::nullopt;
            return pairs;
        }
    }

private:
    uint32_t placeOf(std::string_view part) const { return static_cast<uint32_t>(part.data() - m_s.data()); }
    void skipBlanks() {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\n' || m_s[m_i] == '\r' || m_s[m_i] == '\t'))
            ++m_i;
    }
    bool atEnd() {
        skipBlanks();
        return m_i == m_s.size();
    }
    bool take(char c) {
        skipBlanks();
        if (m_i >= m_s.size() || m_s[m_i] != c) return false;
        ++m_i;
        return true;
    }
    // "ch": "..." or "yn": "...", each at most once per entry.
    bool member(std::string_view& ch, std::string_view& yn) {
        std::string_view name, value;
        if (!memberName(name) || !take(':') || !string(value)) return false;
        std::string_view& slot = name == "ch" ? ch : name == "yn" ? yn : m_none;
        if (&slot == &m_none || slot.data() != nullptr) return false;
        slot = value;  // never null: it points into the text
        return true;
    }
    // "ch" and "yn" are taken as they stand, without a full string's checks (which they would
    // pass): they are two strings in four of the list.
    bool memberName(std::string_view& out) {
        skipBlanks();
        if (m_i + 4 <= m_s.size() && m_s[m_i] == '"' && m_s[m_i + 3] == '"') {
            const std::string_view name = m_s.substr(m_i + 1, 2);
            if (name == "ch" || name == "yn") {
                out = name;
                m_i += 4;
                return true;
            }
        }
        return string(out);
    }
    // A string's bytes are read sixteen at a time, each lane judged with no branch on what it
    // holds: the texts mix ASCII and other letters every few bytes, which would mispredict.
    bool string(std::string_view& out) {
        using kqByteLanes::Bytes, kqByteLanes::kLane, kqByteLanes::load, kqByteLanes::marks, kqByteLanes::firstMark,
            kqByteLanes::anyMark;
        if (!take('"')) return false;
        const char* const text = m_s.data();
        const char* const end = text + m_s.size();
        const char* const start = text + m_i;
        char near[3 + 16];
        for (const char* p = start;; p += 16) {
            // `at` shows p's sixteen bytes and the three before them; bytes past the end of
            // the text show as control characters, which end the string.
            const char* at = p;
            if (end - p < 16 || p - text < 3) {
                std::memset(near, 0, sizeof near);
                const size_t before = std::min<size_t>(3, static_cast<size_t>(p - text));
                const size_t after = std::min<size_t>(16, static_cast<size_t>(end - p));
                std::memcpy(near + 3 - before, p - before, before + after);
                at = near + 3;
            }
            const Bytes bytes = load(at);
            Bytes back1 = load(at - 1), back2 = load(at - 2), back3 = load(at - 3);
            if (p == start) {  // what comes before the string is no part of a sequence
                back1 &= marks(kLane >= 1);
                back2 &= marks(kLane >= 2);
                back3 &= marks(kLane >= 3);
            }
            // The string ends at the first quote, backslash or control character; only a
            // quote ends it well.
            const size_t stop = firstMark(marks(bytes == '"') | marks(bytes == '\\') | marks(bytes < 0x20));
            // A byte is due to continue a sequence by the lead one, two or three bytes before
            // it. Wrong: a continuation byte where none is due or another byte where one is
            // (a sequence the end cuts short is due a byte at the quote), a lead that is never
            // allowed, or a second byte out of its lead's range: overlong forms, surrogates
            // and code points beyond U+10FFFF.
            const Bytes due = marks(back1 >= 0xC0) | marks(back2 >= 0xE0) | marks(back3 >= 0xF0);
            const Bytes continuation = marks((bytes & 0xC0) == 0x80);
            Bytes wrong = (due ^ continuation) | marks(bytes == 0xC0) | marks(bytes == 0xC1) | marks(bytes >= 0xF5) |
                          (marks(back1 == 0xE0) & marks(bytes < 0xA0)) | (marks(back1 == 0xED) & marks(bytes > 0x9F)) |
                          (marks(back1 == 0xF0) & marks(bytes < 0x90)) | (marks(back1 == 0xF4) & marks(bytes > 0x8F));
            wrong &= marks(kLane <= static_cast<unsigned char>(stop));
            if (anyMark(wrong)) return false;
            if (stop < 16) {
                const char* const close = p + stop;
                if (close >= end || *close != '"') return false;
                out = std::string_view(start, static_cast<size_t>(close - start));
                m_i = static_cast<size_t>(close + 1 - text);
                return true;
            }
        }
    }

    std::string_view m_s;
    size_t m_i = 0;
    std::string_view m_none;
};

// Where the list may be cut into `parts` runs that scan apart: at a line break that follows a
// comma. A plain string holds no line break, so a cut inside one makes its run fail to scan
// and the whole text is scanned in one piece instead. Gives the start of every run.
std::vector<size_t> plainPairCuts(std::string_view text, size_t parts) {
    std::vector<size_t> starts{0};
    for (size_t k = 1; k < parts; ++k) {
        size_t at = std::max(starts.back() + 1, text.size() * k / parts);
        while (at < text.size()) {
            const size_t lf = text.find('\n', at);
            if (lf == std::string_view::npos) {
                at = text.size();
                break;
            }
            size_t before = lf;
            while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t' || text[before - 1] == '\r'))
                --before;
            at = lf + 1;
            if (before > 0 && text[before - 1] == ',') break;
        }
        if (at >= text.size()) break;
        starts.push_back(at);
    }
    return starts;
}

}  // namespace

class kqTranslationTable::PartedLoad {
public:
    PartedLoad(kqTranslationTable& table, std::string_view moduleName, size_t parts)
        : m_table(table), m_moduleName(moduleName), m_module(readStructuredModuleText(moduleName)) {
        // The plain list's texts are seen in place: the table keeps the file's bytes.
        m_text = table.m_texts.emplace_back(std::move(m_module.text));
        constexpr size_t kBytesPerPart = 32 * 1024;  // below this a thread costs more than it saves
        parts = std::min(parts, m_text.size() / kBytesPerPart);
        m_starts = parts > 1 ? plainPairCuts(m_text, parts) : std::vector<size_t>{0};
        m_runs.resize(m_starts.size());
        // Runs go in as they are scanned only into an empty table, which a run that does not
        // scan can empty again for the general reader.
        m_inOrder = m_starts.size() > 1 && table.records.empty();
        if (m_inOrder) m_scanned = std::make_unique<std::atomic<bool>[]>(m_starts.size());
    }

    size_t parts() const { return m_starts.size(); }

    // Reads part k: each part once, in any order, on any thread.
    void scan(size_t k) {
        const size_t begin = m_starts[k], end = k + 1 < m_starts.size() ? m_starts[k + 1] : m_text.size();
        m_runs[k] = PlainPairScanner(m_text.substr(begin, end - begin)).scan(k == 0, k + 1 == m_starts.size());
        if (!m_inOrder) return;
        m_scanned[k].store(true);
        fillInOrder();
    }

    // Fills the table, on one thread, once every scan has returned; throws as load() does.
    void finish();

private:
    // Fills the runs scanned so far that follow the last one filled, in list order, so the
    // table reads as one pass over the list would fill it. A thread that finds another filling
    // leaves the runs to it, which looks again for runs scanned meanwhile before it stops.
    void fillInOrder() {
        for (;;) {
            if (m_filling.exchange(true)) return;
            size_t next = m_filled;
            bool stopped = m_stopped;
            for (; !stopped && next < m_runs.size() && m_scanned[next].load(); ++next) {
                if (!m_runs[next]) {
                    stopped = true;  // finish() reads the list in one piece instead
                    break;
                }
                if (next == 0) {
                    // Room for the whole list, on a guess from the first run's pairs per byte;
                    // a list with more grows the room as it needs.
                    const double perByte = static_cast<double>(m_runs[0]->size()) / static_cast<double>(m_starts[1]);
                    m_table.records.reserve(static_cast<size_t>(perByte * static_cast<double>(m_text.size()) * 1.125) + 16);
                }
                fill(next);
            }
            m_filled = next;
            m_stopped = stopped;
            m_filling.store(false);
            if (stopped || next == m_runs.size() || !m_scanned[next].load()) return;
        }
    }

    // Puts run k's pairs into the table. The slot of a pair some places ahead is fetched while
    // one goes in: the runs are filled on whichever thread ends one, so the table's lines are
    // mostly in another core's cache, and waiting for each in turn made the fill over twice as
    // slow as on one thread.
    void fill(size_t k) {
        constexpr size_t kAhead = 16;
        const char* const run = m_text.data() + m_starts[k];
        const PlainPairs& pairs = *m_runs[k];
        for (size_t i = 0; i < std::min(kAhead, pairs.size()); ++i) m_table.records.prefetchForInsert(pairs[i].hash);
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (i + kAhead < pairs.size()) m_table.records.prefetchForInsert(pairs[i + kAhead].hash);
            const kqTranslationPlainPair& pair = pairs[i];
            m_table.records.assign({run + pair.ch, pair.chSize}, {run + pair.yn, pair.ynSize}, pair.hash);
        }
    }

    kqTranslationTable& m_table;
    std::string m_moduleName;
    kqStructuredText m_module;
    std::string_view m_text;          // the kept bytes, past the mark
    std::vector<size_t> m_starts;     // where each part begins
    std::vector<std::optional<PlainPairs>> m_runs;
    // Filling as the runs are scanned: which are, whether a thread fills, the runs filled so
    // far and whether a run that did not scan ended it (both read and written while filling).
    bool m_inOrder = false;
    std::unique_ptr<std::atomic<bool>[]> m_scanned;
    std::atomic<bool> m_filling{false};
    size_t m_filled = 0;
    bool m_stopped = false;
};

void kqTranslationTable::PartedLoad::finish() {
    kqTranslationTable& table = m_table;
    if (m_inOrder) {
        // Every scan has returned, and with it every fill it began: the whole list is in, or
        // a run that did not scan stopped the filling, and the list is read again below.
        if (!m_stopped && m_filled == m_runs.size()) return;
        table.records.clear();  // its texts look into bytes the reading below takes over
    }
    size_t total = 0;
    bool plain = true;
    for (const auto& run : m_runs) {
        plain = plain && run.has_value();
        if (run) total += run->size();
    }
    if (!plain && m_runs.size() > 1) {
        // A cut that fell inside a text: the list is read in one piece after all.
        m_runs.assign(1, PlainPairScanner(m_text).scan());
        plain = m_runs.front().has_value();
        total = plain ? m_runs.front()->size() : 0;
    }
    if (plain) {
        table.records.reserve(table.records.size() + total);
        for (size_t k = 0; k < m_runs.size(); ++k) fill(k);
        return;
    }
    m_module.text = std::move(table.m_texts.back());
    table.m_texts.pop_back();
    const kqStructuredText& module = m_module;
    const std::string_view moduleName = m_moduleName;
    TranslationReader reader;
    const bool read = nlohmann::json::sax_parse(module.text.begin(), module.text.end(), &reader);
    const std::string name(moduleName);
    if (!read || reader.fault != TranslationReader::Fault::None) {
        switch (reader.fault) {
            case TranslationReader::Fault::NotAList:
                throw std::runtime_error("data module \"" + name + "\" must be a list of {ch, yn} pairs");
            case TranslationReader::Fault::BadEntry:
                throw std::runtime_error("data module \"" + name + "\": every entry must hold the texts ch and yn");
            case TranslationReader::Fault::TooDeep:
                throw std::runtime_error(
                    structuredModuleRefusal(moduleName, module.path, kqJsonErrorText(kqJsonError::TooDeep)));
            default:
                throw std::runtime_error(
                    structuredModuleRefusal(moduleName, module.path, kqJsonErrorText(kqJsonError::Invalid)));
        }
    }
    table.records.reserve(table.records.size() + reader.pairs.size());
    for (auto& [ch, yn] : reader.pairs)
        table.records.insert_or_assign(table.m_texts.emplace_back(std::move(ch)), table.m_texts.emplace_back(std::move(yn)));
}

// ---- TextMap ----

uint64_t kqTranslationTable::TextMap::hash(std::string_view text) {
    // Eight bytes at a time, each word mixed in by a multiply; the length seeds it so texts
    // that differ only in trailing zero bytes differ.
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    uint64_t h = 0x243F6A8885A308D3ull ^ (text.size() * kMul);
    const char* p = text.data();
    size_t n = text.size();
    auto mix = [&](uint64_t word) {
        h = (h ^ word) * kMul;
        h ^= h >> 29;
    };
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        mix(word);
    }
    if (n > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, n);
        mix(word);
    }
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

kqTranslationTable::TextMap& kqTranslationTable::TextMap::operator=(std::initializer_list<value_type> entries) {
    clear();
    reserve(entries.size());
    for (const auto& [key, value] : entries) insert_or_assign(key, value);
    return *this;
}

size_t kqTranslationTable::TextMap::slotOf(std::string_view key, uint64_t keyHash) const {
    const size_t mask = m_slots.size() - 1;
    const auto tag = static_cast<uint32_t>(keyHash >> 32);
    for (size_t i = keyHash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.index == 0 || (slot.tag == tag && m_entries[slot.index - 1].first == key)) return i;
    }
}

kqTranslationTable::TextMap::const_iterator kqTranslationTable::TextMap::find(std::string_view key,
                                                                              uint64_t keyHash) const {
    if (m_slots.empty()) return end();
    const Slot& slot = m_slots[slotOf(key, keyHash)];
    return slot.index == 0 ? end() : begin() + (slot.index - 1);
}

std::string_view& kqTranslationTable::TextMap::operator[](std::string_view key) {
    const uint64_t keyHash = hash(key);
    reserve(size() + 1);
    const size_t slot = slotOf(key, keyHash);
    if (m_slots[slot].index != 0) return m_entries[m_slots[slot].index - 1].second;
    return add(key, {}, keyHash, slot);
}

void kqTranslationTable::TextMap::assign(std::string_view key, std::string_view value, uint64_t keyHash) {
    reserve(size() + 1);
    const size_t slot = slotOf(key, keyHash);
    if (m_slots[slot].index != 0) m_entries[m_slots[slot].index - 1].second = value;
    else add(key, value, keyHash, slot);
}

std::string_view& kqTranslationTable::TextMap::add(std::string_view key, std::string_view value, uint64_t keyHash,
                                                   size_t slot) {
    m_entries.emplace_back(key, value);
    m_slots[slot] = {static_cast<uint32_t>(m_entries.size()), static_cast<uint32_t>(keyHash >> 32)};
    return m_entries.back().second;
}

void kqTranslationTable::TextMap::reserve(size_t entries) {
    if (entries * 2 <= m_slots.size()) return;
    m_entries.reserve(entries);
    rehash(std::bit_ceil(std::max<size_t>(entries * 2, 16)));
}

void kqTranslationTable::TextMap::rehash(size_t slots) {
    m_slots.assign(slots, Slot{});
    const size_t mask = slots - 1;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        const uint64_t h = hash(m_entries[e].first);
        size_t i = h & mask;
        while (m_slots[i].index != 0) i = (i + 1) & mask;
        m_slots[i] = {static_cast<uint32_t>(e + 1), static_cast<uint32_t>(h >> 32)};
    }
}

void kqTranslationTable::TextMap::clear() {
    m_entries.clear();
    m_slots.clear();
}

kqTranslationTable& kqTranslationTable::load(std::string_view moduleName, unsigned threads) {
    PartedLoad load(*this, moduleName, threads);
    kqRunParallel(load.parts(), threads, [&](size_t k) { load.scan(k); });
    load.finish();
    return *this;
}

const std::string_view* kqTranslationTable::storedFor(std::string_view text, uint64_t textHash) const {
    auto it = records.find(text, textHash);
    if (it != records.end()) return &it->second;
    engine::logLine("not find yuenan id = " + std::string(text));
    return nullptr;
}

std::string kqTranslationTable::getRecord(std::string_view text) const {
    if (m_languageType == kTranslationChinese) return std::string(text);
    const std::string_view* yn = storedFor(text, TextMap::hash(text));
    return yn ? std::string(*yn) : std::string();
}

void kqTranslationTable::translate(std::string& text) const {
    if (m_languageType == kTranslationChinese) return;
    translateHashed(text, TextMap::hash(text));
}

void kqTranslationTable::translateAll(std::span<std::string* const> texts) const {
    if (m_languageType == kTranslationChinese) return;
    constexpr size_t kTogether = 16;
    uint64_t hashes[kTogether];
    for (size_t at = 0; at < texts.size(); at += kTogether) {
        const size_t n = std::min(kTogether, texts.size() - at);
        for (size_t k = 0; k < n; ++k) {
            hashes[k] = TextMap::hash(*texts[at + k]);
            records.prefetch(hashes[k]);
        }
        for (size_t k = 0; k < n; ++k) translateHashed(*texts[at + k], hashes[k]);
    }
}

void kqTranslationTable::translateHashed(std::string& text, uint64_t textHash) const {
    if (const std::string_view* yn = storedFor(text, textHash)) text.assign(*yn);
    else text.clear();
}
