#include "game/gamelogic/city/kqNewFuncWnds.hpp"

#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"
#include "game/gamelogic/city/kqNewRoleLevelWnd.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "game/gamelogic/city/kqPlaceholderWnds.hpp"

namespace kqWnd {

void registerNewFuncWnds(kqWndTable& table) {
    table.add({
        {NewFuncOpen, "kqNewFuncOpenWnd", kqMadeBy<kqNewFuncOpenWnd>, {}},
        {NewRoleLevel, "kqNewRoleLevelWnd", kqMadeBy<kqNewRoleLevelWnd>, {}},
    });
}

void showNewFuncOpen(kqMainScene& scene, int rowId, std::function<void()> followUp) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqNewFuncOpenWnd>(NewFuncOpen)) {
        engine::RefPtr<kqNewFuncOpenWnd> keep(wnd);
        wnd->refresh(rowId, std::move(followUp));
    } else if (followUp) {
        followUp();
    }
}

void showNewRoleLevel(kqMainScene& scene, int id, int kind, nlohmann::ordered_json data, std::function<void()> followUp) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (kqBaseWnd* shown = scene.getWnd(NewRoleLevel); shown && shown->isShow()) shown->hide();
    if (auto* wnd = scene.openWnd<kqNewRoleLevelWnd>(NewRoleLevel)) {
        engine::RefPtr<kqNewRoleLevelWnd> keep(wnd);
        wnd->refresh(id, kind, std::move(data), std::move(followUp));
    } else if (followUp) {
        followUp();
    }
}

void showNewRoleLevelAfterWin(kqMainScene& scene, const kqBattleOutcome& outcome) {
    showNewRoleLevel(scene, 0, 1);
    if (auto* wnd = scene.getWnd<kqNewRoleLevelWnd>(NewRoleLevel)) wnd->wonBattle = outcome;
}

void showGodEquipNewGet(kqMainScene& scene, int godEquipId, std::function<void()> followUp) {
    (void)godEquipId;
    engine::RefPtr<kqMainScene> hold(&scene);
    kqBaseWnd* wnd = scene.openWnd(GodEquipNewGet);
    if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd)) stand->call("refresh");
    whenPlaceholderClosed(wnd, std::move(followUp));
}

}  // namespace kqWnd
