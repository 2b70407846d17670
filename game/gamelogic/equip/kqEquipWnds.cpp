// The equipment windows' rows in the window table and their openers.
#include <utility>

#include "game/gamelogic/equip/kqEquipSelectWnd.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerEquipWnds(kqWndTable& table) {
    table.add({
        {EquipSelect, "kqEquipSelectWnd", kqMadeBy<kqEquipSelectWnd>, {}},
    });
}

kqBaseWnd* showEquipSelect(kqWndStack& stack, int heroTemplateId, int itemSubType, std::function<void()> onClose) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqEquipSelectWnd>(EquipSelect);
    if (!wnd) return nullptr;
    wnd->refresh(heroTemplateId, itemSubType);
    wnd->setCloseWndCallBack(std::move(onClose));
    return wnd;
}

}  // namespace kqWnd
