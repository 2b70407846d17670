/*
 * Describes a stage mode by its starting stage and looks up the stars earned in it. The lookup
 * walks g_GameData from force to mode record to level, and a gap on the way gives 0 stars.
 */
#include "game/gamecore/kqLevelMode.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"

std::shared_ptr<kqLevelMode> kqLevelMode::create(int mode) {
    auto m = std::make_shared<kqLevelMode>();
    m->levelMode = mode;
    m->curForceId = 1;
    // The first stage of each mode's stage list: 1 in normal, 3 in elite, 9 in nightmare.
    switch (mode) {
        case ELevelMode::ELevelMode_Elite:
            m->curLevelId = 10003;
            break;
        case ELevelMode::ELevelMode_Nightmare:
            m->curLevelId = 10009;
            break;
        default:
            m->curLevelId = 10001;
            break;
    }
    return m;
}

namespace {

using Json = nlohmann::ordered_json;

// Accepts null and returns null for a missing key, so calls can be nested and one check at the end
// covers the whole path.
const Json* member(const Json* record, const char* key) {
    if (!record || !record->is_object()) return nullptr;
    auto it = record->find(key);
    return it == record->end() ? nullptr : &*it;
}

// Compares as double, so an id stored as 10001 or 10001.0 matches alike; a string does not.
bool idIs(const Json& record, const char* key, int id) {
    const Json* v = member(&record, key);
    return v && v->is_number() && v->get<double>() == id;
}

const char* recordKeyOf(int mode) {
    switch (mode) {
        case ELevelMode::ELevelMode_Elite: return "EliteForceRecord";
        case ELevelMode::ELevelMode_Nightmare: return "NightmareForceRecord";
        default: return "ForceRecord";
    }
}

}  // namespace

int kqLevelMode::getLevelStar(int forceId, int levelId) const {
    if (!g_GameData) return 0;
    const Json* forces = member(member(g_GameData.get(), "GameLevelInfo"), "ForceRecordList");
    if (!forces || !forces->is_array()) return 0;
    for (const Json& force : *forces) {
        if (!idIs(force, "ForceId", forceId)) continue;
        const Json* levels = member(member(&force, recordKeyOf(levelMode)), "ForceLevelList");
        if (!levels || !levels->is_array()) return 0;
        for (const Json& level : *levels) {
            if (!idIs(level, "LevelId", levelId)) continue;
            const Json* star = member(&level, "ObtainStar");
            return star && star->is_number() ? star->get<int>() : 0;
        }
        // The force was found but has no entry for this level. Later forces are not tried, as the
        // first one with the id decides.
        return 0;
    }
    return 0;
}
