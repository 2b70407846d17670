#include "game/gamecore/kqStringTable.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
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
using PlainPairs = std::vector<std::pair<std::string_view, std::string_view>>;

class PlainPairScanner {
public:
    explicit PlainPairScanner(std::string_view text) : m_s(text) {}

    // The whole list, or a run of it: `opening` when the text starts the list ("[" first),
    // `closing` when it ends it ("]" and blanks last). A run that does not close the list
    // holds one entry at least and ends in the comma after its last entry (and blanks).
    std::optional<PlainPairs> scan(bool opening = true, bool closing = true) {
        PlainPairs pairs;
        if (opening) {
            if (!take('[')) return std::nullopt;
            if (closing && take(']')) return atEnd() ? std::optional(std::move(pairs)) : std::nullopt;
        }
        for (;;) {
            std::string_view ch, yn;
            if (!take('{') || !member(ch, yn) || !take(',') || !member(ch, yn) || !take('}')) return std::nullopt;
            pairs.emplace_back(ch, yn);
            if (take(',')) {
                if (!closing && atEnd()) return pairs;
                continue;
            }
            if (!closing || !take(']') || !atEnd()) return std::nullopt;
            return pairs;
        }
    }

private:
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
        if (!string(name) || !take(':') || !string(value)) return false;
        std::string_view& slot = name == "ch" ? ch : name == "yn" ? yn : m_none;
        if (&slot == &m_none || slot.data() != nullptr) return false;
        slot = value;  // never null: it points into the text
        return true;
    }
    bool string(std::string_view& out) {
        if (!take('"')) return false;
        const size_t start = m_i;
        const size_t size = m_s.size();
        while (m_i < size) {
            const auto c = static_cast<unsigned char>(m_s[m_i]);
            if (c >= 0x80) {
                const size_t n = utf8Length(m_i);
                if (n == 0) return false;
                m_i += n;
            } else if (c == '"') {
                out = m_s.substr(start, m_i - start);
                ++m_i;
                return true;
            } else if (c == '\\' || c < 0x20) {
                return false;
            } else {
                ++m_i;
            }
        }
        return false;
    }
    // The length of the well-formed UTF-8 sequence at `i`, or 0 (overlong forms, surrogates
    // and code points beyond U+10FFFF are not well formed).
    size_t utf8Length(size_t i) const {
        const size_t left = m_s.size() - i;
        auto at = [&](size_t k) { return k < left ? static_cast<unsigned char>(m_s[i + k]) : 0u; };
        auto cont = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) { return b >= lo && b <= hi; };
        const unsigned c = at(0);
        if (c >= 0xC2 && c <= 0xDF) return cont(at(1)) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            return cont(at(1), lo, hi) && cont(at(2)) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            return cont(at(1), lo, hi) && cont(at(2)) && cont(at(3)) ? 4 : 0;
        }
        return 0;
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

struct kqTranslationTable::PartedLoad::State {
    kqTranslationTable& table;
    std::string moduleName;
    kqStructuredText module;
    std::string_view text;         // the kept bytes, past the mark
    std::vector<size_t> starts;    // where each part begins
    std::vector<std::optional<PlainPairs>> runs;
};

kqTranslationTable::PartedLoad::PartedLoad(kqTranslationTable& table, std::string_view moduleName, size_t parts)
    : m(new State{table, std::string(moduleName), readStructuredModuleText(moduleName), {}, {}, {}}) {
    // The plain list's texts are seen in place: the table keeps the file's bytes.
    m->text = table.m_texts.emplace_back(std::move(m->module.text));
    constexpr size_t kBytesPerPart = 32 * 1024;  // below this a thread costs more than it saves
    parts = std::min(parts, m->text.size() / kBytesPerPart);
    m->starts = parts > 1 ? plainPairCuts(m->text, parts) : std::vector<size_t>{0};
    m->runs.resize(m->starts.size());
}

kqTranslationTable::PartedLoad::~PartedLoad() = default;

size_t kqTranslationTable::PartedLoad::parts() const { return m->starts.size(); }

void kqTranslationTable::PartedLoad::scan(size_t k) {
    const size_t begin = m->starts[k], end = k + 1 < m->starts.size() ? m->starts[k + 1] : m->text.size();
    m->runs[k] = PlainPairScanner(m->text.substr(begin, end - begin)).scan(k == 0, k + 1 == m->starts.size());
}

void kqTranslationTable::PartedLoad::finish() {
    kqTranslationTable& table = m->table;
    size_t total = 0;
    bool plain = true;
    for (const auto& run : m->runs) {
        plain = plain && run.has_value();
        if (run) total += run->size();
    }
    if (!plain && m->runs.size() > 1) {
        // A cut that fell inside a text: the list is read in one piece after all.
        m->runs.assign(1, PlainPairScanner(m->text).scan());
        plain = m->runs.front().has_value();
        total = plain ? m->runs.front()->size() : 0;
    }
    if (plain) {
        table.records.reserve(table.records.size() + total);
        for (const auto& run : m->runs)
            for (const auto& [ch, yn] : *run) table.records.insert_or_assign(ch, yn);
        return;
    }
    m->module.text = std::move(table.m_texts.back());
    table.m_texts.pop_back();
    const kqStructuredText& module = m->module;
    const std::string_view moduleName = m->moduleName;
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

kqTranslationTable& kqTranslationTable::load(std::string_view moduleName, unsigned threads) {
    PartedLoad load(*this, moduleName, threads);
    kqRunParallel(load.parts(), threads, [&](size_t k) { load.scan(k); });
    load.finish();
    return *this;
}
std::string kqTranslationTable::getRecord(std::string_view text) const {
    if (m_languageType == kTranslationChinese) return std::string(text);
    auto it = records.find(text);
    if (it != records.end()) return std::string(it->second);
    engine::logLine("not find yuenan id = " + std::string(text));
    return {};
}
