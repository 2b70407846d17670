/*
 * Row lookups and price texts for the training windows. Lookups that fail give a null pointer or
 * the null record, so a caller can read on when the player or the configuration is absent.
 */
#include "game/gamelogic/growth/kqGrowthHelper.hpp"

#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

using Json = nlohmann::ordered_json;

namespace kqGrowthHelper {

namespace {

// Numbers count from 1, so row 1 is rows[0]; in a list of three, 0 and 4 both give the null
// record, as does a value that is no array.
const Json& rowOf(const Json& rows, int number) {
    if (!rows.is_array() || number < 1 || number > static_cast<int>(rows.size())) return kqRecord::none();
    return rows[number - 1];
}

}  // namespace

kqHeroHandler* heroes() { return g_Self ? g_Self->kHeroHandler.get() : nullptr; }

const Json& skillTrainRow(const char* list, int number) {
    const Json* config = kqTables::json<kqCommonCfg>();
    return config ? rowOf(kqRecord::at(*config, {"skillTrain", list}), number) : kqRecord::none();
}

const Json& legionGameRow(const char* list, int number) {
    const Json* config = kqTables::json<kqLegionGameCfg>();
    return config ? rowOf(kqRecord::at(*config, list), number) : kqRecord::none();
}

// Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
std::string whole(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

std::string moneyName(int moneyType) { return kqAwardHelper::getPayMonetyTex(moneyType).name.value_or(""); }

// Only a check: nothing is deducted here, so the caller still has to make the payment after true.
bool canPayOrBubble(int moneyType, double amount) {
    if (kqAwardHelper::checkMoneyEnough(moneyType, amount)) return true;
    showToast(moneyName(moneyType) + getStringTable(400500));
    return false;
}

}  // namespace kqGrowthHelper
