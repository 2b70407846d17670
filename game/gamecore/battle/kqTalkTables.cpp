/*
 * Looks up talk entries by id in three JSON modules, loading a module the first time it is needed
 * and keeping it in the caller's table store. The three getters share one template and differ in
 * whether they return the entry's talk or the whole entry. Returned pointers lead into the stored
 * JSON, so they last no longer than that table.
 */
#include "game/gamecore/battle/kqTalkTables.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSubtitleModule = "config/subtitle";
constexpr const char* kPlotTitleModule = "config/plottitle";
constexpr const char* kCombatTalkModule = "config/combattalk";

// The entry with that id of a talk table, read from its module into the tables when first asked.
template <class T>
const Json* entryOf(kqTableStore* tables, const char* module, int id) {
    if (!tables) return nullptr;
    const T* table = tables->find<T>();
    // The loaded table goes into the store even when it holds no JSON; the check below then
    // answers nullptr.
    if (!table) table = &tables->put(T{loadStructuredModule(module)});
    if (!table->json) return nullptr;
    // Scans in file order, so the first of two entries with the same id wins.
    for (const Json* entry : kqTableRows::elementsOf(*table->json))
        if (kqTableRows::memberNumber(*entry, "id") == id) return entry;
    return nullptr;
}

const Json* talkOf(const Json* entry) { return entry ? kqRecord::find(*entry, "talk") : nullptr; }

}  // namespace

void registerTalkTables(kqTableRegistry& registry) {
    registry.addOnFirstUse<kqSubtitleCfg>(kSubtitleModule);
    registry.addOnFirstUse<kqPlotTitleCfg>(kPlotTitleModule);
    registry.addOnFirstUse<kqCombatTalkCfg>(kCombatTalkModule);
}

const nlohmann::ordered_json* getSubtitle(int id, kqTableStore* tables) {
    return talkOf(entryOf<kqSubtitleCfg>(tables, kSubtitleModule, id));
}

const nlohmann::ordered_json* getPlottitle(int id, kqTableStore* tables) {
    return entryOf<kqPlotTitleCfg>(tables, kPlotTitleModule, id);
}

const nlohmann::ordered_json* getCombatTalk(int id, kqTableStore* tables) {
    return talkOf(entryOf<kqCombatTalkCfg>(tables, kCombatTalkModule, id));
}

bool talkSpeakerIsPlayer(const std::string& name) {
    // A line without a speaker is never the player, even if a placeholder text were empty.
    if (name.empty()) return false;
    for (int id : {400130, 400131})
        if (const std::string* placeholder = findStringTable(id); placeholder && name == *placeholder) return true;
    return false;
}
