#pragma once
// The battle's windows on the main scene and their openers: the battle screen, the battle talk
// window, the pause window, the result windows and the damage statistics. The screen, the talk
// window and the result windows are made at the first battle and kept.
#include <optional>
#include <string>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;
struct kqBattleOutcome;

namespace kqWnd {

inline constexpr kqWndId CombatTalk{"wndCombatTalk"};
inline constexpr kqWndId CombatPause{"wndCombatPause"};
inline constexpr kqWndId BalanceWin{"wndBalanceWin"};
inline constexpr kqWndId BalanceLose{"wndBalanceLose"};
inline constexpr kqWndId DamageStat{"wndDamageStat"};

// The battle screen for the battle just started: opened, then refreshed; the talk window
// forgets the rounds of the last battle.
void showCombat(kqWndStack& stack);
// The result window of a battle's outcome: a win first lets the new-chapter banners and the
// level-up window show, then the win window; a loss the lose window.
void showBalance(kqWndStack& stack, const kqBattleOutcome& outcome);
// The win window, with the event it sends when the player leaves it (none: no event).
void showBalanceWin(kqWndStack& stack, const kqBattleOutcome& outcome, std::optional<std::string> event = std::nullopt);
void showBalanceLose(kqWndStack& stack, const kqBattleOutcome& outcome);
void showCombatPause(kqWndStack& stack);
void showDamageStat(kqWndStack& stack);
// The talk window over the battle screen, with the wave's opening talk, the closing talk, or
// the talk before a round (true when one starts now).
void startCombatTalk(kqWndStack& stack, int section);
void finishCombatTalk(kqWndStack& stack);
bool roundCombatTalk(kqWndStack& stack, int section, int round);

// Registers what opens the battle's screens that the model asks for (kqScreens), at start-up:
// the battle screen and its parts, the talk and result windows, the tutorial's pointer at the
// automatic-battle button.
void registerBattleScreens();

// The way out of a battle's windows (the result windows, the pause window's exit): the battle
// ends and the battle screen hides; then, unless the battle was a replay, the embattle window,
// when it exists, goes back to the screen of its battle mode and `outcome` (when given) is
// sent. False for a replay.
bool leaveBattle(kqWndStack& stack, const char* outcome = nullptr);

}  // namespace kqWnd
