#include "game/gamecore/kqGuideHelper.hpp"

#include "game/gamecore/kqLevelMode.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqWarPathHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace kqGuideHelper {

int checkCurForceState(int forceId, int levelId) {
    if (!g_Self || !g_Self->kWarPathHandler) return 0;
    const auto& modes = g_Self->kWarPathHandler->levelModes;
    auto it = modes.find(ELevelMode::ELevelMode_Normal);
    if (it == modes.end() || !it->second) return 0;
    const kqLevelMode& normal = *it->second;
    if (forceId < normal.curForceId) return 1;
    if (forceId == normal.curForceId) {
        if (levelId < normal.curLevelId) return 1;
        if (levelId == normal.curLevelId) return 2;
    }
    return 0;
}

}  // namespace kqGuideHelper
