#pragma once
// What the city, the academy, the legion and the tutorial open of hero growth (the training
// rooms, the legion's and their hero picker). The growth folder defines them (growth/kqGrowthWnds.cpp).
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId HeroTrainNew{"wndHeroTrainNew"};
inline constexpr kqWndId SelHeroTrain{"wndSelHeroTrain"};
inline constexpr kqWndId LegionHeroTrain{"wndLegionHeroTrain"};
inline constexpr kqWndId HeroBack{"wndHeroBack"};

// The personal training rooms, made once and kept, modal, shown and refreshed.
void showHeroTrainNewWnd(kqWndStack& stack);
// Hero rebirth, made on first use and kept until a battle, modal, shown and refreshed.
void showHeroBack(kqWndStack& stack);
// The hero the hero picker chose for rebirth, handed to the rebirth window when it is held.
void pickHeroBack(kqWndStack& stack, int templateId);
// The legion's training rooms, made once and kept, modal, shown and refreshed.
void showLegionHeroTrainWnd(kqWndStack& stack);
// The hero picker of training room `index`, for a personal room (trainType 1) or a legion one
// (2): made once and kept, modal, shown, then refreshed for the room.
void showHeroTrainSelectWnd(kqWndStack& stack, int index, int trainType);

// What the tutorial does in the training windows in the player's place; each does nothing
// (false) while its window is not held.
// Covers or uncovers the training window's layer and money bar, the window staying open.
bool setHeroTrainNewVisible(kqWndStack& stack, bool visible);
// The hero picker chooses a hero as a tap on its card would, which shows the training modes.
bool selectHeroTrainCard(kqWndStack& stack, int templateId);

}  // namespace kqWnd
