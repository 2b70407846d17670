/*
 * Ties the ids of four bag windows to their classes and gives the rest of the game ways to open
 * them. The show functions open a window by its id on the stack they are handed, naming the same
 * class the table pairs with that id, and those that take data pass it on only once the window
 * exists. Screen requests come in through handlers that either open the bag or reach into one
 * already running.
 */
#include "game/gamelogic/bag/kqBagWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/bag/kqBagPreShowWnd.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/bag/kqGemsSelectWnd.hpp"
#include "game/gamelogic/bag/kqItemCountSelectWnd.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerBagWnds(kqWndTable& table) {
    table.add({
        {Bag, "kqBagWnd", kqMadeBy<kqBagWnd>, {.fullScreen = true}},
        {BagPreShow, "kqBagPreShowWnd", kqMadeBy<kqBagPreShowWnd>, {.update = 47}},
        {GemsSelect, "kqGemsSelectWnd", kqMadeBy<kqGemsSelectWnd>, {.update = 34}},
        {ItemCountSelect, "kqItemCountSelectWnd", kqMadeBy<kqItemCountSelectWnd>, {.update = 17}},
    });
}

void registerBagScreens() {
    openOnWndStack<kqShowBag>([](kqWndStack& stack, auto&) { showBag(stack); });
    kqScreens::handle<kqBagUseExpOnHero>([](const kqBagUseExpOnHero& request) {
        // This request never opens the bag: with no bag running, or one without a detail panel, it
        // is dropped.
        kqBagWnd* bag = kqWndStack::runningWnd<kqBagWnd>(Bag);
        if (kqBagDetail* detail = bag ? bag->panelDetail() : nullptr) detail->SendMsgReqUseExp(request.heroTemplateId);
    });
}

void showBag(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(Bag);
}

void showBagPreShow(kqWndStack& stack, const kqAwardList& contains) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqBagPreShowWnd>(BagPreShow)) wnd->refresh(contains);
}

void showItemCountSelcetWnd(kqWndStack& stack, int templateId, std::optional<int> heroTemplateId, int showType) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqItemCountSelectWnd>(ItemCountSelect)) {
        // Holds the window through refresh, so it outlives the call even if refresh closes it.
        engine::RefPtr<kqItemCountSelectWnd> keep(wnd);
        wnd->refresh(templateId, heroTemplateId, showType);
    }
}

void showGemsSelect(kqWndStack& stack, const nlohmann::ordered_json& gem, const nlohmann::ordered_json& hero,
                    const nlohmann::ordered_json& equip, int holeIndex, int status) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* picker = stack.openWnd<kqGemsSelectWnd>(GemsSelect);
    // Leaving here keeps the forge visible when no picker opened, since nothing would then bring
    // it back.
    if (!picker) return;
    engine::RefPtr<kqGemsSelectWnd> keep(picker);
    // The forge steps aside while the picker shows and comes back when it hides.
    if (kqBaseWnd* forge = stack.getWnd(EquipForge); forge && forge->isShow()) {
        // Only a forge that is showing gets hidden and linked; one already hidden stays as it is.
        forge->setVisibleWithBackGround(false);
        picker->setPrevWnd(forge);
    }
    picker->setSelectdList(gem, hero, equip, holeIndex, status);
}

}  // namespace kqWnd
