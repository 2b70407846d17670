/*
 * Writes the science part of the global game data. Both upgrade methods reach it through
 * scienceState, which creates the object on demand and gives null only while g_GameData is null.
 * upgradeScience sends its event after the list is updated, so listeners read the new entry;
 * upgradeFightValue sends none.
 */
#include "game/gamecore/kqTechHandler.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqRecord::Json;

namespace {

Json* scienceState() {
    if (!g_GameData) return nullptr;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& info = (*g_GameData)["ScienceInfo"];
    if (!info.is_object()) info = Json::object();
    return &info;
}

}  // namespace

void kqTechHandler::upgradeFightValue(const Json& value) {
    if (!value.is_number()) return;
    if (Json* info = scienceState()) (*info)["FightValue"] = value;
}

void kqTechHandler::upgradeScience(const Json& scienceInfo) {
    if (!scienceInfo.is_object() || !scienceInfo.contains("ScienceId")) return;
    Json* info = scienceState();
    if (!info) return;
    Json& list = kqRecord::listIn(*info, "ScienceInfoList");
    auto held = std::find_if(list.begin(), list.end(), [&](const Json& s) {
        // An entry without a ScienceId compares as null here, so it matches only an incoming id
        // that is null too.
        return s.is_object() && s.value("ScienceId", Json()) == scienceInfo["ScienceId"];
    });
    if (held != list.end())
        *held = scienceInfo;
    else
        list.push_back(scienceInfo);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Science_Upgrade);
}
