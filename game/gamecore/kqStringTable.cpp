#include "game/gamecore/kqStringTable.hpp"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "game/gamebase/kqDataLoader.hpp"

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

kqTranslationTable& kqTranslationTable::load(std::string_view moduleName) {
    kqStructuredPtr module = loadStructuredModule(moduleName);
    if (!module->is_array())
        throw std::runtime_error("data module \"" + std::string(moduleName) + "\" must be a list of {ch, yn} pairs");
    for (const auto& entry : *module) {
        auto ch = entry.find("ch");
        auto yn = entry.find("yn");
        if (!entry.is_object() || ch == entry.end() || yn == entry.end() || !ch->is_string() || !yn->is_string())
            throw std::runtime_error("data module \"" + std::string(moduleName) +
                                     "\": every entry must hold the texts ch and yn");
        records[ch->get<std::string>()] = yn->get<std::string>();
    }
    return *this;
}

std::string kqTranslationTable::getRecord(const std::string& text) const {
    if (m_languageType == kTranslationChinese) return text;
    auto it = records.find(text);
    if (it != records.end()) return it->second;
    engine::logLine("not find yuenan id = " + text);
    return {};
}
