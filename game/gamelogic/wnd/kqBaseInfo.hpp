#pragma once
// The player's BaseInfo record of the game data (level, wealth, caps), as the windows and
// answer handlers read it.
#include <nlohmann/json_fwd.hpp>

namespace kqBaseInfo {

// BaseInfo of g_GameData; an empty (null) record before the game data arrives.
const nlohmann::ordered_json& record();

}  // namespace kqBaseInfo
