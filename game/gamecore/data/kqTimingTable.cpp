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
struct Skeleton {
    std::map<std::string, double, std::less<>> sequences;
    std::map<std::string, kqVec2, std::less<>> bones;
};
using Table = std::map<std::string, Skeleton, std::less<>>;

// The art's lengths and positions are single precision; the table's are read the same way, so a
// fight timed by the table is timed exactly as one timed by the art it was made from.
float single(const nlohmann::ordered_json& number) { return static_cast<float>(number.get<double>()); }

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
        for (const auto& [file, entry] : module->items()) {
            if (!entry.is_object()) continue;
            Skeleton& row = h.table[file];
            if (auto sequences = entry.find("sequences"); sequences != entry.end() && sequences->is_object())
                for (const auto& [name, length] : sequences->items())
                    if (length.is_number()) row.sequences[name] = static_cast<double>(single(length));
            if (auto bones = entry.find("bones"); bones != entry.end() && bones->is_object())
                for (const auto& [name, at] : bones->items())
                    if (at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number())
                        row.bones[name] = kqVec2{single(at[0]), single(at[1])};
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
    auto length = row->second.sequences.find(sequence);
    if (length == row->second.sequences.end()) return std::nullopt;
    return length->second;
}

bool hasSkeleton(std::string_view file) {
    const Table& t = table();
    return t.find(file) != t.end();
}

std::optional<kqVec2> bonePosition(std::string_view file, std::string_view bone) {
    const Table& t = table();
    auto row = t.find(file);
    if (row == t.end()) return std::nullopt;
    auto at = row->second.bones.find(bone);
    if (at == row->second.bones.end()) return std::nullopt;
    return at->second;
}

void followTimingTable(engine::TrackEntry* entry, std::string_view file, std::string_view sequence) {
    if (!entry) return;
    const auto length = sequenceLength(file, sequence);
    const double drawn = entry->getEndTime();
    if (!length || !(*length > 0) || !(drawn > 0)) return;
    entry->setTimeScale(static_cast<float>(entry->getTimeScale() * drawn / *length));
}

}  // namespace kqTimingTable
