/*
 * Merges one god-equipment record into the list in g_GameData, matched by TemplateId; a
 * replacement leaves the stored length alone.
 */
#include "game/gamecore/kqGodEquipHandler.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqRecord::Json;

void kqGodEquipHandler::updateGodEquipInfo(const Json& godEquipInfo) {
    if (!godEquipInfo.is_object() || !godEquipInfo.contains("TemplateId") || !g_GameData) return;
    Json* info = kqRecord::find(*g_GameData, "GodEquipsInfo");
    if (!info || !info->is_object()) return;
    Json& list = kqRecord::listIn(*info, "GodEquipList");
    auto held = std::find_if(list.begin(), list.end(), [&](const Json& g) {
        return g.is_object() && g.value("TemplateId", Json()) == godEquipInfo["TemplateId"];
    });
    if (held != list.end()) {
        *held = godEquipInfo;
        return;
    }
    list.push_back(godEquipInfo);
    // The length is raised by one rather than recounted, so list and count have to change
    // together: 3 entries stored with length 3 become 4 and 4.
    kqRecord::setNumber(*info, "GodEquipListLen", kqRecord::number(*info, "GodEquipListLen") + 1);
}
