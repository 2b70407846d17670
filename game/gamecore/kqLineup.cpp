/*
 * Turns a lineup into JSON and back, and keeps it in the settings store as one text value per key.
 * save writes techId beside the list from layOut; load clears the object before it reads, then
 * takes the two members independently, so a damaged one costs only its own part.
 */
#include "game/gamecore/kqLineup.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "native/kqGameCore.hpp"
#include "game/gamecore/kqRecord.hpp"

using Json = nlohmann::ordered_json;

int kqLineup::getWorkingHeroCount() const {
    int n = 0;
    // Support slots do not count, so a lineup with heroes only in places 10 to 12 gives 0 here
    // while isEmpty gives false.
    for (int i = 0; i < kBattleCells; ++i) n += slots[i] > 0 ? 1 : 0;
    return n;
}

bool kqLineup::isEmpty() const {
    for (int id : slots)
        if (id > 0) return false;
    return true;
}

Json kqLineup::layOut() const {
    Json list = Json::array();
    for (int id : slots) list.push_back(id);
    return list;
}

void kqLineup::setLayOut(const Json& layOut) {
    slots.fill(0);
    if (!layOut.is_array()) return;
    // Both bounds are needed: a list of 14 fills twelve slots and drops two, a list of 5 leaves
    // the last seven at 0.
    for (size_t i = 0; i < layOut.size() && i < slots.size(); ++i)
        if (layOut[i].is_number()) slots[i] = kqRecord::whole<int>(layOut[i], 0);
}

void kqLineup::save(const std::string& key) const {
    const Json record = {{"techId", techId}, {"slots", layOut()}};
    auto& store = kqGameCore::Instance();
    store.setConfigValue(key, record.dump());
    store.saveConfig();
}

void kqLineup::load(const std::string& key) {
    clear();
    const std::optional<std::string> saved = kqGameCore::Instance().getConfigValue(key);
    if (!saved || saved->empty()) return;
    // With exceptions off, unreadable text parses to a discarded value, which is not an object, so
    // the next test ends with the cleared lineup.
    const Json record = Json::parse(*saved, nullptr, false);
    if (!record.is_object()) return;
    if (auto it = record.find("techId"); it != record.end() && it->is_number()) techId = kqRecord::whole(*it);
    if (auto it = record.find("slots"); it != record.end()) setLayOut(*it);
}
