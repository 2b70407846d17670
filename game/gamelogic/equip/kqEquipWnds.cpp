// The equipment windows' rows in the window table and their openers.
#include <utility>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/equip/kqEquipForgeBagWnd.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetailWnd.hpp"
#include "game/gamelogic/equip/kqEquipForge_Gem_Item_Tip.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Upgrade.hpp"
#include "game/gamelogic/equip/kqEquipSelectWnd.hpp"
#include "game/gamelogic/equip/kqEquipShowTip.hpp"
#include "game/gamelogic/equip/kqEquipShowWnd.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerEquipWnds(kqWndTable& table) {
    // A row ties a window id to its name, its factory and its options. The class made here must be
    // the one that the functions below pass to openWnd() or getWnd() with the same id:
    // EquipSelect, for instance, is made as kqEquipSelectWnd and fetched as that.
    table.add({
        {EquipForgeBag, "kqEquipForgeBagWnd", kqMadeBy<kqEquipForgeBagWnd>, {.fullScreen = true}},
        {EquipShow, "kqEquipShowWnd", kqMadeBy<kqEquipShowWnd>, {.update = 45}},
        {EquipShowTip, "kqEquipShowTip", kqMadeBy<kqEquipShowTip>, {}},
        {EquipSelect, "kqEquipSelectWnd", kqMadeBy<kqEquipSelectWnd>, {}},
        {EquipForge, "kqEquipForgeDetailWnd", kqMadeBy<kqEquipForgeDetailWnd>, {.fullScreen = true}},
        {AutoIntensify, "kqAutoIntensifyWnd", kqMadeBy<kqAutoIntensifyWnd>, {}},
        {EquipForgeTip, "kqEquipForge_Gem_Item_Tip", kqMadeBy<kqEquipForge_Gem_Item_Tip>, {}},
    });
}

kqBaseWnd* showEquipForgeBag(kqWndStack& stack) {
    // Keeps the stack's holder alive for the whole call, since opening and refreshing run window
    // code that might release it. The other openers do the same.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqEquipForgeBagWnd>(EquipForgeBag);
    if (wnd) wnd->refresh();
    return wnd;
}

kqBaseWnd* showEquipWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // Null when the window could not be opened, which the caller gets back as it is.
    auto* wnd = stack.openWnd<kqEquipShowWnd>(EquipShow);
    if (wnd) wnd->refresh();
    return wnd;
}

void showEquipShowTip(kqWndStack& stack, const rvItemRecord* record, engine::Vec2 point) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* tip = stack.openWnd<kqEquipShowTip>(EquipShowTip);
    if (!tip) return;
    // Content first, position second; both happen in the same call, and a tip that did not open is
    // left out altogether.
    tip->refresh(record);
    tip->refreshPos(point);
}

kqBaseWnd* showEquipSelect(kqWndStack& stack, int heroTemplateId, int itemSubType, std::function<void()> onClose) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqEquipSelectWnd>(EquipSelect);
    // On this path onClose is dropped without being called, so a caller that waits for it has to
    // check for null.
    if (!wnd) return nullptr;
    wnd->refresh(heroTemplateId, itemSubType);
    // Attached after refresh(), so it is not yet in place while the picker fills itself.
    wnd->setCloseWndCallBack(std::move(onClose));
    return wnd;
}

namespace {

// Finds the detail panel of the picker. A window that exists but is hidden counts as closed, so
// the functions below do not act on a picker the player can't see. The pointer does not own the
// panel.
kqEquipSelectedItemDetail* openPickerPanel(kqWndStack& stack) {
    kqEquipSelectWnd* wnd = stack.getWnd<kqEquipSelectWnd>(EquipSelect);
    return wnd && wnd->isShow() ? wnd->panelDetail() : nullptr;
}

}  // namespace

bool showEquipSelectEntry(kqWndStack& stack, int heroTemplateId, const nlohmann::ordered_json* bagEntry) {
    kqEquipSelectedItemDetail* panel = openPickerPanel(stack);
    if (!panel) return false;
    // The panel is held because the call may lead to its window being closed.
    engine::RefPtr<kqEquipSelectedItemDetail> hold(panel);
    panel->refreshByEquip(heroTemplateId, bagEntry);
    // True says that the picker was open and the call was made, not that the entry was accepted.
    return true;
}

bool isEquipSelectEntryShown(kqWndStack& stack) {
    const kqEquipSelectedItemDetail* panel = openPickerPanel(stack);
    // A plain query, which needs no hold.
    return panel && panel->isShown();
}

bool equipSelectEquipUp(kqWndStack& stack) {
    kqEquipSelectedItemDetail* panel = openPickerPanel(stack);
    if (!panel) return false;
    engine::RefPtr<kqEquipSelectedItemDetail> hold(panel);
    // The panel itself decides what happens; its outcome is not reported back.
    panel->onEquipUp();
    return true;
}

bool equipForgeUpgrade(kqWndStack& stack) {
    kqEquipForgeDetailWnd* wnd = stack.getWnd<kqEquipForgeDetailWnd>(EquipForge);
    // The cast gives null for a missing page as well as for one of another class, so the single
    // check below covers a missing window, a hidden one and a wrong page. Which tab is on screen
    // is not tested.
    auto* upgrade = wnd && wnd->isShow() ? dynamic_cast<kqEquipForgeDetail_Upgrade*>(wnd->page(EEquipForgeTab::Upgrade)) : nullptr;
    if (!upgrade) return false;
    // Keeps the window alive while the upgrade runs.
    engine::RefPtr<kqEquipForgeDetailWnd> hold(wnd);
    upgrade->onUpgrade();
    return true;
}

kqBaseWnd* showEquipForgeDetail(kqWndStack& stack, long long itemId, int heroTemplateId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqEquipForgeDetailWnd>(EquipForge);
    if (wnd) wnd->refresh(itemId, heroTemplateId);
    return wnd;
}

void showAutoIntensify(kqWndStack& stack, int heroTemplateId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // Nothing is returned, so a caller cannot tell that the window failed to open.
    if (auto* wnd = stack.openWnd<kqAutoIntensifyWnd>(AutoIntensify)) wnd->refresh(heroTemplateId);
}

void showEquipForgeTipDetail(kqWndStack& stack, const nlohmann::ordered_json& gem, const nlohmann::ordered_json& hero,
                             const nlohmann::ordered_json& equip, int holeIndex, engine::Vec2 point) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* tip = stack.openWnd<kqEquipForge_Gem_Item_Tip>(EquipForgeTip);
    if (!tip) return;
    // The three records are passed by reference and must stay valid for the length of this call.
    tip->refresh(gem, hero, equip, holeIndex);
    tip->refreshPos(point);
}

}  // namespace kqWnd
