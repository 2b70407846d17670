#include "game/gamelogic/city/kqBuildingWnds.hpp"

#include "game/gamelogic/city/kqBuildingWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"

namespace kqWnd {

void registerBuildingWnds(kqWndTable& table) {
    table.add({
        {Building, "kqBuildingWnd", kqMadeBy<kqBuildingWnd>, {.update = 2}},
    });
}

void showBuilding(kqMainScene& scene, int buildingType) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqBuildingWnd>(Building)) {
        engine::RefPtr<kqBuildingWnd> keep(wnd);
        keep->refresh(buildingType);
    }
}

}  // namespace kqWnd
