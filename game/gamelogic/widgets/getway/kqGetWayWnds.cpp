#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"

#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayNewHeroWnd.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnd.hpp"
#include "game/gamelogic/widgets/getway/kqMoneyGetWayWnd.hpp"

namespace kqWnd {

void registerGetWayWnds(kqWndTable& table) {
    table.add({
        {FragGetWay, "kqGetWayWnd", kqMadeBy<kqGetWayWnd>, {}},
        {NewHeroGetWay, "kqGetWayNewHeroWnd", kqMadeBy<kqGetWayNewHeroWnd>, {}},
        {MoneyGetWay, "kqMoneyGetWayWnd", kqMadeBy<kqMoneyGetWayWnd>, {}},
    });
}

void showItemGetWay(kqMainScene& scene, int templateId) {
    if (auto* wnd = scene.openWnd<kqGetWayWnd>(FragGetWay)) wnd->refreshEquipWay(templateId);
}

void showHeroGetWay(kqMainScene& scene, int heroTemplateId) {
    if (auto* wnd = scene.openWnd<kqGetWayNewHeroWnd>(NewHeroGetWay)) wnd->refreshHeroWay(heroTemplateId);
}

void showMoneyGetWay(kqMainScene& scene, int awardType) {
    if (auto* wnd = scene.openWnd<kqMoneyGetWayWnd>(MoneyGetWay)) wnd->refresh(awardType);
}

}  // namespace kqWnd
