#include "game/gamelogic/city/kqBuildingWnds.hpp"

#include "game/gamelogic/city/kqBuildingWnd.hpp"
#include "game/gamelogic/city/kqLimitVipPopWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqTechWnd_New.hpp"

namespace kqWnd {

void registerBuildingWnds(kqWndTable& table) {
    table.add({
        {Building, "kqBuildingWnd", kqMadeBy<kqBuildingWnd>, {.update = 2}},
        {Tech, "kqTechWnd_New", kqMadeBy<kqTechWnd_New>, {.update = 27, .heavy = 7, .fullScreen = true}},
        {TechMenu, "kqTechMenuWnd", kqMadeBy<kqTechMenuWnd>, {.heavy = 28}},
        {LimitVipPop, "kqLimitVipPopWnd", kqMadeBy<kqLimitVipPopWnd>, {}},
    });
}

namespace {

// Opens the row's window and, when it is the row's own class (not the stand-in a missing
// layout leaves), runs `then` on it.
template <class W, class Then>
void openThen(kqMainScene& scene, kqWndId id, Then then) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<W>(id)) {
        engine::RefPtr<W> keep(wnd);
        then(*keep);
    }
}

}  // namespace

void showBuilding(kqMainScene& scene, int buildingType) {
    openThen<kqBuildingWnd>(scene, Building, [&](kqBuildingWnd& w) { w.refresh(buildingType); });
}

void showTechMenuWnd(kqMainScene& scene) {
    openThen<kqTechMenuWnd>(scene, TechMenu, [](kqTechMenuWnd& w) { w.refresh(); });
}

void showTech_New(kqMainScene& scene) {
    engine::RefPtr<kqMainScene> hold(&scene);
    scene.openWnd(Tech);
}

void showLimitVipPopWnd(kqMainScene& scene, E_VipHint hint) {
    openThen<kqLimitVipPopWnd>(scene, LimitVipPop, [&](kqLimitVipPopWnd& w) { w.refresh(hint); });
}

}  // namespace kqWnd
