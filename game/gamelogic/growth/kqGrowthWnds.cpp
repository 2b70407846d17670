// The hero growth windows' rows in the window table and their openers.
#include "game/gamelogic/growth/kqHeroBackWnd.hpp"
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"
#include "game/gamelogic/growth/kqHeroTrainSelectWnd.hpp"
#include "game/gamelogic/growth/kqLegionHeroTrainWnd.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

// Each row ties a window id to the class that is made for it. The openers below cast by the same
// pairs, so an id changed here must change there too.
void registerGrowthWnds(kqWndTable& table) {
    table.add({
        {HeroTrainNew, "kqHeroTrainNewWnd", kqMadeBy<kqHeroTrainNewWnd>, {.update = 14, .heavy = 8, .fullScreen = true}},
        {SelHeroTrain, "kqHeroTrainSelectWnd", kqMadeBy<kqHeroTrainSelectWnd>, {.update = 36}},
        {HeroBack, "kqHeroBackWnd", kqMadeBy<kqHeroBackWnd>, {.heavy = 32, .fullScreen = true}},
        {LegionHeroTrain, "kqLegionHeroTrainWnd", kqMadeBy<kqLegionHeroTrainWnd>, {.update = 15, .fullScreen = true}},
    });
}

// Two references guard the opening: one keeps the stack's holder alive while the window opens, the
// other keeps the window alive through its refresh. A null from openWnd ends the call with nothing
// refreshed.
void showHeroTrainNewWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroTrainNewWnd>(HeroTrainNew)) {
        engine::RefPtr<kqHeroTrainNewWnd> keep(wnd);
        keep->refresh();
    }
}

void registerGrowthScreens() {
    openOnWndStack<kqShowLegionHeroTrain>([](kqWndStack& stack, auto&) { showLegionHeroTrainWnd(stack); });
}

void showHeroBack(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroBackWnd>(HeroBack)) {
        engine::RefPtr<kqHeroBackWnd> keep(wnd);
        keep->refresh();
    }
}

// Uses getWnd, not openWnd: the pick belongs to a rebirth window that already exists, and without
// one it is dropped silently.
void pickHeroBack(kqWndStack& stack, int templateId) {
    if (auto* wnd = stack.getWnd<kqHeroBackWnd>(HeroBack)) {
        engine::RefPtr<kqHeroBackWnd> keep(wnd);
        keep->SendMsgReqHeroBack(templateId);
    }
}

void showLegionHeroTrainWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionHeroTrainWnd>(LegionHeroTrain)) {
        engine::RefPtr<kqLegionHeroTrainWnd> keep(wnd);
        keep->refresh();
    }
}

// The slot index and training type go in through refresh after the opening, since the table's
// factory takes no arguments.
void showHeroTrainSelectWnd(kqWndStack& stack, int index, int trainType) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroTrainSelectWnd>(SelHeroTrain)) {
        engine::RefPtr<kqHeroTrainSelectWnd> keep(wnd);
        keep->refresh(index, trainType);
    }
}

// Returns false when the window is not there, so the caller can tell that nothing was shown or
// hidden.
bool setHeroTrainNewVisible(kqWndStack& stack, bool visible) {
    auto* wnd = stack.getWnd<kqHeroTrainNewWnd>(HeroTrainNew);
    if (!wnd) return false;
    engine::RefPtr<kqHeroTrainNewWnd> keep(wnd);
    keep->setWndVisible(visible);
    return true;
}

// Like the visibility call above, false means that no picker was there to take the card.
bool selectHeroTrainCard(kqWndStack& stack, int templateId) {
    auto* wnd = stack.getWnd<kqHeroTrainSelectWnd>(SelHeroTrain);
    if (!wnd) return false;
    engine::RefPtr<kqHeroTrainSelectWnd> keep(wnd);
    keep->selectCard(templateId);
    return true;
}

}  // namespace kqWnd
