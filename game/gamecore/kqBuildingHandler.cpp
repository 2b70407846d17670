/*
 * Finds buildings by BuildingId in JSON records and raises the level-up tip. popupTipEvent
 * compares two records handed in by its caller, reading both through levelIn, while
 * getBuildingInfo searches the shared g_GameData. Both searches keep the first match, and a
 * building that is not found gives an empty result.
 */
#include "game/gamecore/kqBuildingHandler.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

using kqRecord::Json;

std::optional<double> kqBuildingHandler::levelIn(const Json& buildingInfo, int buildingId) {
    std::optional<double> level;
    kqRecord::forEach(kqRecord::at(buildingInfo, "BuildingList"), [&](const Json& b) {
        // An entry with the right id but no numeric BuildingLevel is passed over, so a later
        // duplicate can still supply the level.
        if (!level && kqRecord::number(b, "BuildingId", -1) == buildingId && kqRecord::hasNumber(b, "BuildingLevel"))
            level = kqRecord::number(b, "BuildingLevel");
    });
    return level;
}

void kqBuildingHandler::popupTipEvent(const Json& oldInfo, const Json& newInfo) {
    auto rose = [&](int buildingId) {
        std::optional<double> before = levelIn(oldInfo, buildingId);
        std::optional<double> after = levelIn(newInfo, buildingId);
        return before && after && *after > *before;
    };
    // One call shows at most one tip: if both levels rose, the farm's goes unmentioned.
    if (rose(kBuildingTypeMainCity))
        kqUi().popupEventComplete(getStringTable(kStrMainCityUp));
    else if (rose(kBuildingTypeFarm))
        kqUi().popupEventComplete(getStringTable(kStrFarmUp));
}

// ---- lookups the notice handler reads ------------------------------------------------------------

const Json* kqBuildingHandler::getBuildingInfo(int buildingType) const {
    if (!g_GameData) return nullptr;
    const Json* found = nullptr;
    kqRecord::forEach(kqRecord::at(*g_GameData, {"BuildingInfo", "BuildingList"}), [&](const Json& b) {
        // The pointer leads into g_GameData itself, so it must not be kept once that list changes.
        if (!found && kqRecord::number(b, "BuildingId", -1) == buildingType) found = &b;
    });
    return found;
}
