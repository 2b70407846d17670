#include "game/gamelogic/bag/kqGodEquipWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipLevelupWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipNewWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipViewWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerGodEquipWnds(kqWndTable& table) {
    table.add({
        {GodEquip, "kqGodEquipViewWnd", kqMadeBy<kqGodEquipViewWnd>, {.heavy = 9, .fullScreen = true}},
        {GodEquipDetail, "kqGodEquipDetailWnd", kqMadeBy<kqGodEquipDetailWnd>, {.heavy = 10, .fullScreen = true}},
        {GodEquipStove, "kqGodEquipStoveWnd", kNotBuiltYet, {.heavy = 35}},
        {GodequipLevelup, "kqGodEquipLevelupWnd", kqMadeBy<kqGodEquipLevelupWnd>, {.heavy = 34}},
        {GodEquipNewGet, "kqGodEquipNewWnd", kqMadeBy<kqGodEquipNewWnd>, {}},
    });
}

void registerGodEquipScreens() {
    openOnWndStack<kqShowGodEquip>([](kqWndStack& stack, auto&) { openGodEquipWnd(stack); });
    kqScreens::handle<kqGodEquipLevelupAck>([](const kqGodEquipLevelupAck& ack) {
        if (auto* wnd = kqWndStack::runningWnd<kqGodEquipLevelupWnd>(GodequipLevelup)) {
            engine::RefPtr<kqGodEquipLevelupWnd> keep(wnd);
            wnd->GodEquipLevelupAck(ack.godEquipInfo);
        }
    });
}

void openGodEquipWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(GodEquip);
}

void showGodEquipDetail(kqWndStack& stack, int templateId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqGodEquipDetailWnd>(GodEquipDetail)) {
        engine::RefPtr<kqGodEquipDetailWnd> keep(wnd);
        wnd->refresh(templateId);
    }
}

void showGodEquipLevelup(kqWndStack& stack, const nlohmann::ordered_json& godEquip) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqGodEquipLevelupWnd>(GodequipLevelup)) {
        engine::RefPtr<kqGodEquipLevelupWnd> keep(wnd);
        wnd->refresh(godEquip);
    }
}

void showGodEquipStove(kqWndStack& stack, int slot, int partTemplateId, int godTemplateId) {
    (void)slot, (void)partTemplateId, (void)godTemplateId;
    openPlaceholder(stack, GodEquipStove, {"refresh"});
}

void showGodEquipNewGet(kqWndStack& stack, std::optional<int> godEquipId, std::function<void()> followUp) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqGodEquipNewWnd>(GodEquipNewGet)) {
        engine::RefPtr<kqGodEquipNewWnd> keep(wnd);
        wnd->refreshGodEquip(godEquipId, std::move(followUp));
    } else if (followUp) {
        followUp();
    }
}

}  // namespace kqWnd
