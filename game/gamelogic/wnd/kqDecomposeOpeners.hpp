#pragma once
// What the city's forge building, the tutorial and the decomposition windows open of the
// decomposition menu, its count pickers and its award preview. The growth folder defines them
// (growth/kqDecomposeWnds.cpp).
#include <functional>
#include <memory>
#include <vector>

#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
class kqWndStack;

// What a decomposition picker chose of one kind: an equipment piece or fragment stack, or a
// hero's fragments. The caller holds it; the count pickers write the count into it at every
// change, so it holds the last count shown even when a picker is dismissed.
struct kqDecomposePick {
    int templateId = 0;  // the item, or the hero whose fragments these are
    bool isFrag = false;  // equipment: fragments rather than whole pieces
    double owned = 0;     // the owned count: the record's Count, or the hero's fragments held
    int count = 1;
};

namespace kqWnd {

inline constexpr kqWndId DecomposeList{"wndDecomposeList"};
inline constexpr kqWndId DecomposeCountSelect{"wndDecomposeCountSelect"};
inline constexpr kqWndId DecomposeHeroCountSelect{"wndDecomposeHeroCountSelect"};
inline constexpr kqWndId DecomposeAward{"wndDecomposeAward"};
inline constexpr kqWndId HeroDecompose{"wndHeroDecompose"};
inline constexpr kqWndId HeroDecomposeHeroSelect{"wndHeroDecomposeHeroSelect"};
inline constexpr kqWndId EquipDecompose{"wndEquipDecompose"};
inline constexpr kqWndId EquipDecomposeSelect{"wndEquipDecomposeSelect"};
inline constexpr kqWndId GemsDecompose{"wndGemsDecompose"};
inline constexpr kqWndId GemsDecomposeSelect{"wndGemsDecomposeSelect"};

// The forge building's menu of the four decompositions, each behind its level.
void showDecomposeList(kqWndStack& stack);
// Equipment decomposition (the window checks no level of its own); its picker opens from it.
void showEquipDecompose(kqWndStack& stack);
// Gem composition (the window checks no level of its own); its picker opens from it.
void showGemsDecompose(kqWndStack& stack);
// The soul exchange of hero fragments (the window checks no level of its own).
void showHeroDecompose(kqWndStack& stack);
// The soul exchange's fragment picker with a copy of `list` as its selection; the picker, or
// nullptr.
kqBaseWnd* showHeroDecomposeHeroSelect(kqWndStack& stack, const std::vector<std::shared_ptr<kqDecomposePick>>& list);
// The count pickers of an equipment pick and of a hero fragment pick; `onConfirm` runs once
// on confirming, with the count in the pick.
void showDecomposeCountSelcetWnd(kqWndStack& stack, std::shared_ptr<kqDecomposePick> pick, std::function<void()> onConfirm);
void showDecomposeHeroCountSelcetWnd(kqWndStack& stack, std::shared_ptr<kqDecomposePick> pick,
                                     std::function<void()> onConfirm);
// The preview of what a decomposition of `kind` (E_DecomposeType) returns; `onConfirm` runs
// the decomposition once the player confirms.
void showDecomposeAward(kqWndStack& stack, const std::vector<kqAwardGetEntry>& awards, std::function<void()> onConfirm,
                        int kind);

}  // namespace kqWnd
