#include "game/gamelogic/legion/kqLegionHelper.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"

using Json = nlohmann::ordered_json;

namespace kqLegionHelper {

namespace {

const Json* blessRecord() {
    if (!g_GameData || !g_GameData->is_object()) return nullptr;
    const Json& record = kqRecord::at(*g_GameData, "LegionBlessInfo");
    return record.is_object() ? &record : nullptr;
}

}  // namespace

const Json* getBlessInfo(int attrType) {
    const Json* record = blessRecord();
    if (!record) return nullptr;
    const Json& list = kqRecord::at(*record, "BlessBuffList");
    if (!list.is_array()) return nullptr;
    for (const Json& entry : list)
        if (entry.is_object() && kqRecord::intNumber(entry, "AttrType") == attrType) return &entry;
    return nullptr;
}

std::optional<double> getOffLineBlessGrowth(int level) {
    const Json* cfg = kqTables::json<kqLegionBlessCfg>();
    if (!cfg) return std::nullopt;
    const Json& rows = kqRecord::at(*cfg, "growthList");
    if (!rows.is_array()) return std::nullopt;
    for (const Json& row : rows)
        if (kqRecord::intNumber(row, "level") == level) return kqRecord::number(row, "growthPercent", 0) * 100;
    return std::nullopt;
}

std::optional<double> getBlessGrowth() {
    if (!blessRecord()) return std::nullopt;
    return getOffLineBlessGrowth(legionLevel());
}

int legionLevel() {
    if (!g_Self || !g_Self->kLegionHandler) return 0;
    return kqRecord::intNumber(kqRecord::at(g_Self->kLegionHandler->legionData(), "LegionInfo"), "LegionLvl");
}

double secondsUntil(double stamp) {
    const double now = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0;
    return std::max(stamp + TIME_DELT - now, 0.0);
}

}  // namespace kqLegionHelper
