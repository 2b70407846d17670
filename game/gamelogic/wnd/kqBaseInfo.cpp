/*
 * Returns BaseInfo by reference; the static null record gives callers something valid to refer to
 * before g_GameData is set.
 */
#include "game/gamelogic/wnd/kqBaseInfo.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqRecord.hpp"

namespace kqBaseInfo {

const nlohmann::ordered_json& record() {
    static const nlohmann::ordered_json none;
    return g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : none;
}

}  // namespace kqBaseInfo
