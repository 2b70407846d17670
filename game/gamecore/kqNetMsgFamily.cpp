/*
 * Shared steps for message code: send a body and log it, take an answer apart, and copy its parts
 * into g_GameData. Answer handlers can use them on incomplete answers, since an absent part gives
 * null or nullptr and is not stored.
 */
#include "game/gamecore/kqNetMsgFamily.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqRecord.hpp"

namespace kqNetMsgFamily {

using kqRecord::Json;

void send(const Json* body, int msgId, std::string_view name) {
    if (!g_NetMsgHandler) return;
    g_NetMsgHandler->PackMsg(body, msgId);
    echoInfo(name);
}

void sendEvent(std::string_view name) { sendGameEvent(name); }

const Json& retData(const Json& msg) { return kqRecord::at(msg, "RetData"); }

// The pointer refers into the answer itself, so it may be used only while that answer lives.
const Json* record(const Json& data, std::string_view key, std::string_view answer) {
    const Json& part = kqRecord::at(data, key);
    if (part.is_object()) return &part;
    echoInfo(std::string(answer) + ": no record " + std::string(key) + " in the answer");
    return nullptr;
}

int currentGodEquipId() { return g_Self && g_Self->kGodEquipHandler ? g_Self->kGodEquipHandler->curGodEquipId() : 0; }

void setGameData(std::string_view key, const Json& value) {
    if (!g_GameData || value.is_null()) return;
    // Writing by text key into a JSON array or number throws, so game data that is not an object
    // becomes an empty one first.
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)[std::string(key)] = value;
}

// 3 and 3.0 pass; 3.5 and the text "3" fail. Infinity equals its own truncation, so it needs the
// separate isfinite test.
bool isWholeNumber(const Json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d == std::trunc(d);
}

}  // namespace kqNetMsgFamily
