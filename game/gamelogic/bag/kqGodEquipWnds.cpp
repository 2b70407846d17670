/*
 * Enters the god-equipment windows in the window table, answers three model-side requests, and
 * gives the other features functions that open those windows. The openers share one path: take the
 * stack, open the window by its id, then hand it the data to show through its refresh. A window
 * that does not open gets no refresh. Both the stack's holder and the window are held by counted
 * references during such a call, because showing a window can run code that releases them.
 */
#include "game/gamelogic/bag/kqGodEquipWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipLevelupWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipNewWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipStoveWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipUpgradeWnd.hpp"
#include "game/gamelogic/bag/kqGodSelectWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipViewWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerGodEquipWnds(kqWndTable& table) {
    // Each row ties a window id to its name, its maker and its traits; empty braces leave the
    // traits at their defaults. The openers below cast to a class by id, so the id and the class
    // in a row must match the ones used there.
    table.add({
        {GodEquip, "kqGodEquipViewWnd", kqMadeBy<kqGodEquipViewWnd>, {.heavy = 9, .fullScreen = true}},
        {GodEquipDetail, "kqGodEquipDetailWnd", kqMadeBy<kqGodEquipDetailWnd>, {.heavy = 10, .fullScreen = true}},
        {GodEquipStove, "kqGodEquipStoveWnd", kqMadeBy<kqGodEquipStoveWnd>, {.heavy = 35}},
        {GodequipLevelup, "kqGodEquipLevelupWnd", kqMadeBy<kqGodEquipLevelupWnd>, {.heavy = 34}},
        {GodEquipNewGet, "kqGodEquipNewWnd", kqMadeBy<kqGodEquipNewWnd>, {}},
        {GodEquipUpgrade, "kqGodEquipUpgradeWnd", kqMadeBy<kqGodEquipUpgradeWnd>, {}},
        {GodSelect, "kqGodSelectWnd", kqMadeBy<kqGodSelectWnd>, {}},
    });
}

void registerGodEquipScreens() {
    openOnWndStack<kqShowGodEquip>([](kqWndStack& stack, auto&) { openGodEquipWnd(stack); });
    openOnWndStack<kqShowGodequipUpgrade>(
        [](kqWndStack& stack, const kqShowGodequipUpgrade& request) { showGodequipUpgrade(stack, request.godEquipInfo); });
    // An answer to a level-up goes to the level-up window only while it is running. It never opens
    // one, so an answer that comes after the window has closed is dropped here.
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
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqGodEquipStoveWnd>(GodEquipStove)) {
        engine::RefPtr<kqGodEquipStoveWnd> keep(wnd);
        wnd->refresh(slot, partTemplateId, godTemplateId);
    }
}

void pressGodEquipStoveEquip(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // Uses getWnd where the openers use openWnd: the press is meant for a stove window that
    // already exists, and with none there nothing happens.
    if (auto* wnd = stack.getWnd<kqGodEquipStoveWnd>(GodEquipStove)) {
        engine::RefPtr<kqGodEquipStoveWnd> keep(wnd);
        wnd->onEquiped();
    }
}

void showGodequipUpgrade(kqWndStack& stack, const nlohmann::ordered_json& godEquip) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqGodEquipUpgradeWnd>(GodEquipUpgrade)) {
        engine::RefPtr<kqGodEquipUpgradeWnd> keep(wnd);
        wnd->refresh(godEquip);
    }
}

void showEmbattleGodSelect(kqWndStack& stack, int type) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqGodSelectWnd>(GodSelect)) {
        engine::RefPtr<kqGodSelectWnd> keep(wnd);
        wnd->refresh(type);
    }
}

// Takes over followUp and sees that it is not lost: an opened window receives it, otherwise it is
// run here.
void showGodEquipNewGet(kqWndStack& stack, std::optional<int> godEquipId, std::function<void()> followUp) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqGodEquipNewWnd>(GodEquipNewGet)) {
        engine::RefPtr<kqGodEquipNewWnd> keep(wnd);
        wnd->refreshGodEquip(godEquipId, std::move(followUp));
    } else if (followUp) {
        // The move happens only in the other branch, so followUp is still intact here. The test
        // for an empty function matters, since calling one throws.
        followUp();
    }
}

}  // namespace kqWnd
