/*
 * Finds the seven-day record in the global game data and walks its lists by places counted from 1,
 * as the pages do when they pair lines with entries.
 */
#include "game/gamelogic/activity/kqActSevenPage.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqRecord.hpp"

namespace kqActSeven {

const Json& record() { return g_GameData ? kqRecord::probe(*g_GameData, "OpenServActiveDataAckData") : kqRecord::none(); }

const Json& list(const char* part, const char* listKey) { return kqRecord::at(kqRecord::at(record(), part), listKey); }

const Json* entryAt(const Json& l, int i) {
    return l.is_array() && i >= 1 && static_cast<size_t>(i) <= l.size() ? &l[static_cast<size_t>(i - 1)] : nullptr;
}

int countOf(const Json& l) { return l.is_array() ? static_cast<int>(l.size()) : 0; }

int firstNotClaimed(const Json& l) {
    int k = 1;
    // States 1, 1, 0 give 3; a list of 1s only gives its size plus 1.
    while (const Json* e = entryAt(l, k)) {
        if (!kqRecord::hasNumber(*e, "State") || kqRecord::number(*e, "State") != 1) break;
        ++k;
    }
    return k;
}

}  // namespace kqActSeven
