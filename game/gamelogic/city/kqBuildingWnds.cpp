/*
 * Registers the rows of three city windows in the window table and opens those windows on a given
 * stack. An opener that has something to fill in goes through openThen, which opens the row and
 * passes the typed window to a callback; showTech_New only opens.
 */
#include "game/gamelogic/city/kqBuildingWnds.hpp"

#include "game/gamelogic/city/kqBuildingWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqTechItem.hpp"
#include "game/gamelogic/city/kqTechWnd_New.hpp"

namespace kqWnd {

void registerBuildingWnds(kqWndTable& table) {
    table.add({
        {Building, "kqBuildingWnd", kqMadeBy<kqBuildingWnd>, {.update = 2}},
        {Tech, "kqTechWnd_New", kqMadeBy<kqTechWnd_New>, {.update = 27, .heavy = 7, .fullScreen = true}},
        {TechMenu, "kqTechMenuWnd", kqMadeBy<kqTechMenuWnd>, {.heavy = 28}},
    });
}

namespace {

// Opens the row's window and, when it is the row's own class (not the stand-in a missing
// layout leaves), runs `then` on it.
template <class W, class Then>
void openThen(kqWndStack& stack, kqWndId id, Then then) {
    // This reference keeps the stack's holder alive until `then` has returned, even if opening the
    // window lets go of it.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<W>(id)) {
        // Held as well, because `then` may end up closing the window it is working on.
        engine::RefPtr<W> keep(wnd);
        then(*keep);
    }
}

}  // namespace

void showBuilding(kqWndStack& stack, int buildingType) {
    openThen<kqBuildingWnd>(stack, Building, [&](kqBuildingWnd& w) { w.refresh(buildingType); });
}

void showTechMenuWnd(kqWndStack& stack) {
    openThen<kqTechMenuWnd>(stack, TechMenu, [](kqTechMenuWnd& w) { w.refresh(); });
}

void showTech_New(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(Tech);
}

void showTechDetail(kqWndStack& stack, int tab, int scienceId) {
    openThen<kqTechWnd_New>(stack, Tech, [&](kqTechWnd_New& w) {
        w.selectTab(tab);
        // Read after selectTab, so the detail is the one present once the tab has changed.
        if (w.techItemDetail()) w.techItemDetail()->refresh(scienceId);
    });
}

}  // namespace kqWnd
