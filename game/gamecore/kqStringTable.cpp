#include "game/gamecore/kqStringTable.hpp"

#include <charconv>
#include <optional>
#include <stdexcept>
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

}  // namespace

kqTranslationTable& kqTranslationTable::load(std::string_view moduleName) {
    const kqStructuredText module = readStructuredModuleText(moduleName);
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
    records.reserve(records.size() + reader.pairs.size());
    for (auto& [ch, yn] : reader.pairs) records.insert_or_assign(std::move(ch), std::move(yn));
    return *this;
}

std::string kqTranslationTable::getRecord(const std::string& text) const {
    if (m_languageType == kTranslationChinese) return text;
    auto it = records.find(text);
    if (it != records.end()) return it->second;
    engine::logLine("not find yuenan id = " + text);
    return {};
}
