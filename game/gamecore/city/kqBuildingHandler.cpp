/*
 * Looks after the buildings in g_GameData: counts down their upgrades, asks the server for fresh
 * data when one ends, and answers questions on level, cost and visibility. init must run before
 * update, as it sets the sync clock. The queries read the same list that update changes, so
 * isCanLevelUp sees an upgrade end as soon as LeftTime reaches 0. Scene changes and popups are
 * only handed to kqScreens.
 */
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/city/kqCityScreens.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/city/kqNetMsgBuilding.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"

using kqRecord::Json;

namespace {

// Returns a pointer into g_GameData, so that update can write LeftTime in place. Fetch it anew for
// each use, since an answer may replace the list.
Json* buildingList() {
    if (!g_GameData) return nullptr;
    Json* info = kqRecord::find(*g_GameData, "BuildingInfo");
    return info ? kqRecord::find(*info, "BuildingList") : nullptr;
}

}  // namespace

void kqBuildingHandler::init() {
    m_guildParams = {
        {EBuildingType_MainCity, 0}, {EBuildingType_Pub, 34},        {EBuildingType_Smithy, -32},
        {EBuildingType_School, 45},  {EBuildingType_Farm, 96},       {EBuildingType_BattleDrill, -40},
        {EBuildingType_Arena, 0},    {EBuildingType_Shop, 45},       {EBuildingType_Legion, -60},
        {EBuildingType_GodEquip, 75}, {EBuildingType_WorldArea, -60}, {EBuildingType_Rank, 10},
    };
    // The clock is set 100 back, so that much of the sync interval counts as already passed when
    // the first upgrade ends.
    m_lastSynTime = os_timenow() - 100;
    m_synPending = false;
}

void kqBuildingHandler::update(double dt) {
    if (Json* list = buildingList(); list && kqRecord::isTable(*list)) {
        for (Json& b : *list) {
            if (!kqRecord::hasNumber(b, "LeftTime")) continue;
            const double left = kqRecord::number(b, "LeftTime");
            // Skipping finished buildings makes each count-down raise the flag once. With 0.3 left
            // and a dt of 0.5, -0.2 is stored and the flag set; the next call passes over the
            // building.
            if (left <= 0) continue;
            kqRecord::setNumber(b, "LeftTime", left - dt);
            if (left - dt <= 0) m_synPending = true;
        }
    }
    // A count-down that ends too soon after a sync waits for the interval rather than for the
    // next answer that happens to carry the list: its building would stay unfinished.
    const double now = os_timenow();
    if (m_synPending && now - m_lastSynTime > kSynInterval) {
        // The flag is cleared before the request goes out, and one request serves every building
        // that ended during the wait.
        m_synPending = false;
        m_lastSynTime = now;
        kqNetMsgBuilding::BuildingInfoSyn_Req();
    }
}

void kqBuildingHandler::rotateToBuilding(int buildingType, bool animated, std::optional<double> duration) const {
    kqScreens::show(kqRotateScene{getSceneAngle(buildingType), animated, duration});
}

void kqBuildingHandler::updateBuildingLockState(int buildingType) const {
    kqScreens::show(kqRefreshBuilding{buildingType});
}

// A type without an entry gives 0, the same angle as the main city.
double kqBuildingHandler::getSceneAngle(int buildingType) const {
    auto it = m_guildParams.find(buildingType);
    return it == m_guildParams.end() ? 0 : it->second;
}

const Json* kqBuildingHandler::getBuildingInfo(int buildingType) const {
    const Json* found = nullptr;
    if (!g_GameData) return nullptr;
    kqRecord::forEach(kqRecord::at(*g_GameData, {"BuildingInfo", "BuildingList"}), [&](const Json& b) {
        // The walk goes on after a hit, so the test on found keeps the first of several records
        // with the same id. The default of -1 keeps a record without an id from matching an
        // ordinary type.
        if (!found && kqRecord::number(b, "BuildingId", -1) == buildingType) found = &b;
    });
    return found;
}

// 0 stands for a building that is not in the list.
int kqBuildingHandler::getBuildingLevel(int buildingType) const {
    const Json* b = getBuildingInfo(buildingType);
    return b ? kqUtil::wholeNumber<int>(kqRecord::number(*b, "BuildingLevel")) : 0;
}

// The cost is that of the step up from the current level. No value means the table, the building
// or the entry for that level is missing, which is different from a cost of 0.
std::optional<double> kqBuildingHandler::getUpgradeCost(int buildingType) const {
    if (!kqTables::find<kqBuildingUpgradeTable>() || !getBuildingInfo(buildingType)) return std::nullopt;
    std::optional<kqLevelUpInfo> info =
        kqTables::get<kqBuildingUpgradeTable>().getLevelUpInfo(buildingType, getBuildingLevel(buildingType));
    if (!info) return std::nullopt;
    return info->cost;
}

// Each started minute counts in full: 1 gold up to 1000 minutes, 0.5 up to 5000 and 0.2 beyond. 90
// seconds make 2 minutes and cost 2; 6000 minutes cost 1000 + 2000 + 200 = 3200. Zero or negative
// time costs nothing.
int kqBuildingHandler::getGoldForFinishUpgrade(double seconds) {
    const double minutes = std::ceil(seconds / 60);
    double price = 0;
    if (minutes > 0) {
        price = std::min(minutes, 1000.0);
        if (minutes > 1000) price += 0.5 * (std::min(minutes, 5000.0) - 1000);
        if (minutes > 5000) price += 0.2 * (minutes - 5000);
    }
    // Rounds halves up: 1001 minutes give 1000.5 and cost 1001.
    const int needGold = static_cast<int>(std::floor(price + 0.5));
    echoDebug("needGold: " + std::to_string(needGold));
    return needGold;
}

bool kqBuildingHandler::isBuildingVisible(int buildingType) const {
    const kqCsvRecord* record = getBuildingRecord(buildingType);
    if (!record || !g_Self) return false;
    std::optional<double> visibleMax = record->number("visibleMax");
    // A building without a visibleMax value stays hidden at every player level.
    return visibleMax && g_Self->getLevel() >= *visibleMax;
}

bool kqBuildingHandler::isCanLevelUp(int buildingType) const {
    const Json* b = getBuildingInfo(buildingType);
    if (!b || !g_Self || !g_GameData) return false;
    const int level = getBuildingLevel(buildingType);
    // A building may not outgrow the player: at player level 10, a building of level 9 can rise
    // and one of level 10 cannot.
    if (g_Self->getLevel() <= level) return false;
    if (kqRecord::number(*b, "LeftTime") > 0) return false;
    if (level >= BUILDING_MAX_LEVEL) return false;
    std::optional<double> cost = getUpgradeCost(buildingType);
    // Gold equal to the cost is enough, and an unknown cost refuses the upgrade.
    return cost && *cost <= kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyGold");
}

// Takes the list to search as an argument instead of reading g_GameData, so that popupTipEvent can
// compare two states. A record without a BuildingLevel is passed over, and no value is returned
// when none fits.
std::optional<double> kqBuildingHandler::levelIn(const Json& buildingInfo, int buildingId) {
    std::optional<double> level;
    kqRecord::forEach(kqRecord::at(buildingInfo, "BuildingList"), [&](const Json& b) {
        if (!level && kqRecord::number(b, "BuildingId", -1) == buildingId && kqRecord::hasNumber(b, "BuildingLevel"))
            level = kqRecord::number(b, "BuildingLevel");
    });
    return level;
}

void kqBuildingHandler::popupTipEvent(const Json& oldInfo, const Json& newInfo) {
    // Both states must know the building, so one that appears for the first time does not count as
    // risen; going from 4 to 5 does.
    auto rose = [&](int buildingId) {
        std::optional<double> before = levelIn(oldInfo, buildingId);
        std::optional<double> after = levelIn(newInfo, buildingId);
        return before && after && *after > *before;
    };
    // Only one popup is shown per call: when both buildings rose, the main city wins and the farm
    // is not announced.
    if (rose(kBuildingTypeMainCity))
        kqScreens::show(kqPopupEventComplete{getStringTable(kStrMainCityUp)});
    else if (rose(kBuildingTypeFarm))
        kqScreens::show(kqPopupEventComplete{getStringTable(kStrFarmUp)});
}

