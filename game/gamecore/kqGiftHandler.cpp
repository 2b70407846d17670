/*
 * Stores welfare records in g_GameData: whole records go through kqNetMsgFamily, while the sign-in
 * count is written into SignDaysInfo in place, which keeps that record's other fields.
 */
#include "game/gamecore/kqGiftHandler.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"

void kqGiftHandler::store(const char* key, const Json& value) { kqNetMsgFamily::setGameData(key, value); }

void kqGiftHandler::updateSignDayCount(const Json& count) {
    if (!g_GameData || !count.is_number()) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& sign = (*g_GameData)["SignDaysInfo"];
    if (!sign.is_object()) sign = Json::object();
    sign["SignDayCount"] = count;
    sign["SignedToday"] = 1;
}
