#pragma once
// The arena's windows: their ids in the window table, their rows and the openers the other
// features call.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Geometry.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Arena{"wndArena"};
inline constexpr kqWndId ArenaFight{"wndArenaFight"};
inline constexpr kqWndId ArenaPlayerTips{"wndArenaPlayerTips"};
inline constexpr kqWndId FightPlayerTips{"wndFightPlayerTips"};
inline constexpr kqWndId ArenaFightRecord{"wndArenaFightRecord"};
inline constexpr kqWndId ArenaRule{"wndArenaRule"};
inline constexpr kqWndId ArenaRankUp{"wndArenaRankUp"};
inline constexpr kqWndId ArenaRankUp_history{"wndArenaRankUp_history"};

void registerArenaWnds(kqWndTable& table);
// Registers what opens the arena's screens that the model asks for (kqScreens), at start-up.
void registerArenaScreens();

// The arena window (the arena building, the shortcut and the lineup window's way back).
void showArena(kqWndStack& stack);
// The arena's fight record window, over the arena window.
void showArenaFightRecord(kqWndStack& stack);
// A challenger's info window (an arena player info record), opened as EPlayerInfoType says.
void showArenaFight(kqWndStack& stack, const nlohmann::ordered_json& playerInfo, int type);
// The arena's rules with the player's own figures.
void showArenaRuleWnd(kqWndStack& stack);
// After a won fight that improved the rank: the rank-up popup, or the best-rank popup for a
// new best rank.
void showArenaRankUp(kqWndStack& stack);
void showArenaHistoryRankUp(kqWndStack& stack);
// The arena player tips, modal, filled from a player-info answer (ArenaBaseInfo and
// FormationHeroInfo.HeroList); refilled at every opening.
void showArenaPlayerTips(kqWndStack& stack, const nlohmann::ordered_json& answer);
// The fight tips, modal, filled with a player's head, name, level, VIP level and fight power;
// the caller places them with refreshPos right after.
void showFightPlayerTips(kqWndStack& stack, int headIconId, const std::string& name, int level, int vip,
                         long long power);

}  // namespace kqWnd
