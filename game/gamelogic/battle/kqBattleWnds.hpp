#pragma once
// The battle's windows on the main scene and their openers: the battle screen, the battle talk
// window and the result dispatch (the win and lose windows are stand-ins still). The screen,
// the talk window and the result windows are made at the first battle and kept.
#include "game/gamelogic/city/kqWndTable.hpp"

class kqMainScene;

namespace kqWnd {

inline constexpr kqWndId CombatTalk{"wndCombatTalk"};

// The battle screen for the battle just started: opened, then refreshed; the talk window
// forgets the rounds of the last battle.
void showCombat(kqMainScene& scene);
// The result window of a battle result code: a win (at least EBattleResult_win1) first lets
// the new-chapter banners and the level-up window show, then the win window; a loss the lose
// window.
void showBalance(kqMainScene& scene, int result);
void showBalanceWin(kqMainScene& scene, int result);
void showBalanceLose(kqMainScene& scene, int result);
// The talk window over the battle screen, with the wave's opening talk, the closing talk, or
// the talk before a round (true when one starts now).
void startCombatTalk(kqMainScene& scene, int section);
void finishCombatTalk(kqMainScene& scene);
bool roundCombatTalk(kqMainScene& scene, int section, int round);

}  // namespace kqWnd
