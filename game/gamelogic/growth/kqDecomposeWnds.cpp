// The decomposition windows' rows in the window table and their openers.
#include <utility>

#include "game/gamelogic/growth/kqDecomposeAward.hpp"
#include "game/gamelogic/growth/kqDecomposeCountSelectWnd.hpp"
#include "game/gamelogic/growth/kqDecomposeListWnd.hpp"
#include "game/gamelogic/growth/kqEquipDecomposeSelectWnd.hpp"
#include "game/gamelogic/growth/kqEquipDecomposeWnd.hpp"
#include "game/gamelogic/growth/kqGemsDecomposeSelectWnd.hpp"
#include "game/gamelogic/growth/kqGemsDecomposeWnd.hpp"
#include "game/gamelogic/growth/kqHeroDecomposeHeroSelectWnd.hpp"
#include "game/gamelogic/growth/kqHeroDecomposeWnd.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

// Each row ties a window id to its name, its maker and its options. The openers below name the
// same id and class again, so a change to a row's class must be made in its opener too, or
// openThen will not run its step.
void registerDecomposeWnds(kqWndTable& table) {
    table.add({
        {DecomposeList, "kqDecomposeListWnd", kqMadeBy<kqDecomposeListWnd>, {}},
        {DecomposeCountSelect, "kqDecomposeCountSelectWnd", kqMadeBy<kqDecomposeCountSelectWnd>, {.update = 42}},
        {DecomposeHeroCountSelect, "kqDecomposeHeroCountSelectWnd", kqMadeBy<kqDecomposeHeroCountSelectWnd>, {.update = 43}},
        {DecomposeAward, "kqDecomposeAward", kqMadeBy<kqDecomposeAward>, {}},
        {HeroDecompose, "kqHeroDecomposeWnd", kqMadeBy<kqHeroDecomposeWnd>, {.heavy = 31, .fullScreen = true}},
        {HeroDecomposeHeroSelect, "kqHeroDecomposeHeroSelectWnd", kqMadeBy<kqHeroDecomposeHeroSelectWnd>, {.update = 48}},
        {EquipDecompose, "kqEquipDecomposeWnd", kqMadeBy<kqEquipDecomposeWnd>, {.heavy = 30, .fullScreen = true}},
        {EquipDecomposeSelect, "kqEquipDecomposeSelectWnd", kqMadeBy<kqEquipDecomposeSelectWnd>, {.update = 44}},
        {GemsDecompose, "kqGemsDecomposeWnd", kqMadeBy<kqGemsDecomposeWnd>, {.heavy = 29, .fullScreen = true}},
        {GemsDecomposeSelect, "kqGemsDecomposeSelectWnd", kqMadeBy<kqGemsDecomposeSelectWnd>, {.update = 46}},
    });
}

namespace {

// Opens the row's window and, when it is the row's own class, runs `then` on it.
template <class W, class Then>
void openThen(kqWndStack& stack, kqWndId id, Then then) {
    // Retains the stack's holder until the return, so that nothing run by the opening or by `then`
    // can free it midway.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // A null result skips `then`, so the data meant for the window is not delivered and the
    // openers that return a window give nullptr.
    if (auto* wnd = stack.openWnd<W>(id)) {
        // Keeps the window alive while `then` runs, even if that step leads to its closing. The
        // reference ends with this block, so a pointer passed out of it does not own the window.
        engine::RefPtr<W> keep(wnd);
        then(*keep);
    }
}

}  // namespace

// The list is refreshed on each opening, as its row in the table carries no data.
void showDecomposeList(kqWndStack& stack) {
    openThen<kqDecomposeListWnd>(stack, DecomposeList, [](kqDecomposeListWnd& w) { w.refresh(); });
}

void showEquipDecompose(kqWndStack& stack) {
    openThen<kqEquipDecomposeWnd>(stack, EquipDecompose, [](kqEquipDecomposeWnd&) {});
}

// openThen runs the lambda before it returns, which is why capturing `shown` and the arguments by
// reference works. `shown` stays nullptr when the window did not open.
kqBaseWnd* showEquipDecomposeSelect(kqWndStack& stack, const kqEquipDecomposePickList& list, int cellIndex) {
    kqBaseWnd* shown = nullptr;
    openThen<kqEquipDecomposeSelectWnd>(stack, EquipDecomposeSelect, [&](kqEquipDecomposeSelectWnd& w) {
        w.setSelectdList(list, cellIndex);
        shown = &w;
    });
    return shown;
}

void showGemsDecompose(kqWndStack& stack) {
    openThen<kqGemsDecomposeWnd>(stack, GemsDecompose, [](kqGemsDecomposeWnd&) {});
}

// Works as showEquipDecomposeSelect does, with a list of gems and the index of the place it was
// opened from.
kqBaseWnd* showGemsDecomposeSelect(kqWndStack& stack, const kqGemList& list, int placeIndex) {
    kqBaseWnd* shown = nullptr;
    openThen<kqGemsDecomposeSelectWnd>(stack, GemsDecomposeSelect, [&](kqGemsDecomposeSelectWnd& w) {
        w.setSelectdList(list, placeIndex);
        shown = &w;
    });
    return shown;
}

void showHeroDecompose(kqWndStack& stack) { openThen<kqHeroDecomposeWnd>(stack, HeroDecompose, [](kqHeroDecomposeWnd&) {}); }

// This picker takes only the list, with no index of a starting cell.
kqBaseWnd* showHeroDecomposeHeroSelect(kqWndStack& stack, const std::vector<std::shared_ptr<kqDecomposePick>>& list) {
    kqBaseWnd* shown = nullptr;
    openThen<kqHeroDecomposeHeroSelectWnd>(stack, HeroDecomposeHeroSelect, [&](kqHeroDecomposeHeroSelectWnd& w) {
        w.setSelectdList(list);
        shown = &w;
    });
    return shown;
}

// The lambda may move from the captured arguments because openThen calls it at most once. The pick
// is shared with the caller, which can read the chosen count from the same object in `onConfirm`.
// If the window does not open, `onConfirm` is dropped without being called.
void showDecomposeCountSelcetWnd(kqWndStack& stack, std::shared_ptr<kqDecomposePick> pick, std::function<void()> onConfirm) {
    openThen<kqDecomposeCountSelectWnd>(stack, DecomposeCountSelect, [&](kqDecomposeCountSelectWnd& w) {
        w.refresh(std::move(pick), std::move(onConfirm));
    });
}

void showDecomposeHeroCountSelcetWnd(kqWndStack& stack, std::shared_ptr<kqDecomposePick> pick,
                                     std::function<void()> onConfirm) {
    openThen<kqDecomposeHeroCountSelectWnd>(stack, DecomposeHeroCountSelect, [&](kqDecomposeHeroCountSelectWnd& w) {
        w.refresh(std::move(pick), std::move(onConfirm));
    });
}

// refresh gets the address of the caller's vector, so the pointer is never null here, even for an
// empty list of awards.
void showDecomposeAward(kqWndStack& stack, const std::vector<kqAwardGetEntry>& awards, std::function<void()> onConfirm,
                        int kind) {
    openThen<kqDecomposeAward>(stack, DecomposeAward, [&](kqDecomposeAward& w) { w.refresh(&awards, std::move(onConfirm), kind); });
}

}  // namespace kqWnd
