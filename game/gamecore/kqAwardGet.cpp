/*
 * Applies the wealth and item changes of a server answer to the player object, either collecting
 * the gains for the award popup or plainly. Collecting calls belong between beginAwardGet, which
 * empties the list, and endAwardGet, which shows it. Without a player object each step does
 * nothing.
 */
#include "game/gamecore/kqAwardGet.hpp"

#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqWealthHandler.hpp"

using kqRecord::Json;

namespace kqAwardGet {

void beginAwardGet() {
    if (g_Self) g_Self->beginShowAwardGetList();
}

void collectWealth(const Json& wealth, int staminaPoints) {
    if (g_Self && g_Self->kWealthHandler) g_Self->kWealthHandler->updateWealth(wealth, nullptr, true, staminaPoints);
}

void collectDataChange(const Json& dataChange) {
    if (g_Self) g_Self->updateBagAndHeroData(dataChange, true);
}

void endAwardGet(double critRate) {
    if (g_Self) g_Self->endShowAwardGetList(critRate);
}

void showAwardGet(const Json& retData, bool dataChangeFirst, double critRate) {
    beginAwardGet();
    // Gains are appended as they are applied, so this order is also the order of the lines in the
    // popup.
    if (dataChangeFirst) {
        collectDataChange(kqRecord::at(retData, "DataChange"));
        collectWealth(kqRecord::at(retData, "Wealth"));
    } else {
        collectWealth(kqRecord::at(retData, "Wealth"));
        collectDataChange(kqRecord::at(retData, "DataChange"));
    }
    endAwardGet(critRate);
}

void updateWealthPlain(const Json& wealth) {
    if (g_Self && g_Self->kWealthHandler) g_Self->kWealthHandler->updateWealth(wealth);
}

void updateDataChangePlain(const Json& dataChange) {
    if (g_Self) g_Self->updateBagAndHeroData(dataChange, false);
}

}  // namespace kqAwardGet
