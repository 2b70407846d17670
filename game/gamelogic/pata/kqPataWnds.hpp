#pragma once
// The tower's windows: their ids in the main scene's window table, their rows and their openers.
#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Pata{"wndPata"};
inline constexpr kqWndId PataBalanceWin{"wndPataBalanceWin"};
inline constexpr kqWndId PatajifenRank{"wndPatajifenRank"};
inline constexpr kqWndId PatajifenAward{"wndPatajifenAward"};

void registerPataWnds(kqWndTable& table);
// Registers what opens the tower's windows when the model asks for them (kqScreens), at start-up.
void registerPataScreens();

// The tower window, made on first use and kept, modal, refreshed.
void showPata(kqWndStack& stack);
// The end of a tower battle with its result answer: a win of one to three stars opens the tower's
// result window, anything else the common lose window.
// The tower's result window for a won floor's or a sweep's record, made on first use and kept,
// modal, its cards face down again.
void showPataBalanceWin(kqWndStack& stack, const nlohmann::ordered_json& result, bool isSweep);
void showPataBalance(kqWndStack& stack, const nlohmann::ordered_json& answer);
// The tower's score awards, made on first use and kept (with its cards), modal, refreshed.
void showPatajifenAward(kqWndStack& stack);
// The tower's score ranking with the ranking answer, made on first use and kept, modal.
void showPatajifenRank(kqWndStack& stack, const nlohmann::ordered_json& data);
// True while the lineup window exists in its tower mode.
bool embattleInTowerMode();

}  // namespace kqWnd
