#pragma once
// What the request builders and answer handlers of the model's message families share:
// sending a body under its message number with the log line of its name, sending a game
// event, and reading an answer part that has to be a record.
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kqNetMsgFamily {

// PackMsg of the body (nullptr: none) under msgId, then the log line `name`; nothing without
// a network object.
void send(const nlohmann::ordered_json* body, int msgId, std::string_view name);
void sendEvent(std::string_view name);
// The answer's RetData (null when the answer has none).
const nlohmann::ordered_json& retData(const nlohmann::ordered_json& msg);
// RetData's member `key` when it is a record; else nullptr and a log line naming the answer
// and the member, so that an answer missing a part changes nothing with it.
const nlohmann::ordered_json* record(const nlohmann::ordered_json& retData, std::string_view key,
                                     std::string_view answer);

// g_GameData's member `key` replaced by an answer's part, as received; nothing for an absent
// part or without game data.
void setGameData(std::string_view key, const nlohmann::ordered_json& value);

// The treasure the player takes into battles (GodEquipId of every battle request); 0 without a
// player object.
int currentGodEquipId();

// A number without a fractional part (ids and counts of request entries).
bool isWholeNumber(const nlohmann::ordered_json& value);

}  // namespace kqNetMsgFamily
