#include "game/gamelogic/city/kqRoleWnds.hpp"

#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNicknameWnd.hpp"
#include "game/gamelogic/city/kqRoleHeadIconWnd.hpp"
#include "game/gamelogic/city/kqRoleWnd.hpp"
#include "game/gamelogic/city/kqSettingWnd.hpp"
#include "game/gamelogic/login/kqRoleCreateWnd.hpp"

namespace kqWnd {

void registerRoleWnds(kqWndTable& table) {
    table.add({
        {RoleCreate, "kqRoleCreateWnd", kqMadeBy<kqRoleCreateWnd>, {.freedOnEnteringCity = true}},
        {RoleDetail, "kqRoleWnd", kqMadeBy<kqRoleWnd>, {}},
        {RoleHeadIcon, "kqRoleHeadIconWnd", kqMadeBy<kqRoleHeadIconWnd>, {}},
        {Setting, "kqSettingWnd", kqMadeBy<kqSettingWnd>, {}},
        {Nickname, "kqNicknameWnd", kqMadeBy<kqNicknameWnd>, {}},
    });
}

namespace {

// Opens the row's window and fills it when it is the row's own class (not the stand-in a
// missing layout leaves).
template <class W>
void openAndRefresh(kqMainScene& scene, kqWndId id) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<W>(id)) {
        engine::RefPtr<W> keep(wnd);
        keep->refresh();
    }
}

}  // namespace

void showRoleCreate(kqMainScene& scene) { openAndRefresh<kqRoleCreateWnd>(scene, RoleCreate); }
void showRoleDetail(kqMainScene& scene) { openAndRefresh<kqRoleWnd>(scene, RoleDetail); }
void showNickname(kqMainScene& scene) {
    engine::RefPtr<kqMainScene> hold(&scene);
    scene.openWnd(Nickname);
}
void showRoleHeadIcon(kqMainScene& scene) { openAndRefresh<kqRoleHeadIconWnd>(scene, RoleHeadIcon); }
void showSetting(kqMainScene& scene) { openAndRefresh<kqSettingWnd>(scene, Setting); }

}  // namespace kqWnd
