#include "game/gamecore/data/kqTimingTable.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Skeleton.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
using Sequences = std::map<std::string, double, std::less<>>;
using Table = std::map<std::string, Sequences, std::less<>>;

struct Held {
    bool built = false;
    unsigned generation = 0;  // of the data modules it was built from
    Table table;
};

Held& held() {
    static Held h;
    return h;
}

// Built once, and again only after the data modules are read anew: the battle asks on every
// hero made, every sequence drawn and every effect started.
const Table& table() {
    Held& h = held();
    const unsigned generation = dataModuleGeneration();
    if (h.built && h.generation == generation) return h.table;
    h = Held{};
    h.built = true;
    h.generation = generation;
    kqStructuredPtr module;
    try {
        module = loadStructuredModule("config/timing");
    } catch (const std::exception& e) {
        echo(std::string("warning: no timing table: ") + e.what());
        return h.table;
    }
    if (module && module->is_object()) {
        for (const auto& [file, sequences] : module->items()) {
            if (!sequences.is_object()) continue;
            Sequences& row = h.table[file];
            for (const auto& [name, length] : sequences.items())
                // The art's lengths are single precision; the table's are read the same way, so a
                // fight timed by the table is timed exactly as one timed by the art it was made from.
                if (length.is_number()) row[name] = static_cast<double>(static_cast<float>(length.get<double>()));
        }
    }
    return h.table;
}
}  // namespace

namespace kqTimingTable {

std::optional<double> sequenceLength(std::string_view file, std::string_view sequence) {
    const Table& t = table();
    auto row = t.find(file);
    if (row == t.end()) return std::nullopt;
    auto length = row->second.find(sequence);
    if (length == row->second.end()) return std::nullopt;
    return length->second;
}

void followTimingTable(engine::TrackEntry* entry, std::string_view file, std::string_view sequence) {
    if (!entry) return;
    const auto length = sequenceLength(file, sequence);
    const double drawn = entry->getEndTime();
    if (!length || !(*length > 0) || !(drawn > 0)) return;
    entry->setTimeScale(static_cast<float>(entry->getTimeScale() * drawn / *length));
}

}  // namespace kqTimingTable
