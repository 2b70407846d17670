/*
 * Registers the three where-to-obtain windows in a window table and opens each on a given stack.
 * Each opener first opens its window by id and then fills it, because the fill runs on the object
 * that openWnd returns; when that is null, nothing is filled.
 */
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"

#include "game/gamelogic/wnd/kqWndStack.hpp"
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

void showItemGetWay(kqWndStack& stack, int templateId) {
    if (auto* wnd = stack.openWnd<kqGetWayWnd>(FragGetWay)) wnd->refreshEquipWay(templateId);
}

void showHeroGetWay(kqWndStack& stack, int heroTemplateId) {
    if (auto* wnd = stack.openWnd<kqGetWayNewHeroWnd>(NewHeroGetWay)) wnd->refreshHeroWay(heroTemplateId);
}

void showMoneyGetWay(kqWndStack& stack, int awardType) {
    if (auto* wnd = stack.openWnd<kqMoneyGetWayWnd>(MoneyGetWay)) wnd->refresh(awardType);
}

}  // namespace kqWnd
