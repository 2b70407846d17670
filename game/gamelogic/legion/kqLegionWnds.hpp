#pragma once
// The legion battle's windows: their ids in the window table, their rows, and the openers the
// answers and the other features call.
#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId LegionBattleSign{"wndLegionBattleSign"};
inline constexpr kqWndId LegionBattleFight{"wndLegionBattleFight"};
inline constexpr kqWndId LegionBattleSetteam{"wndLegionBattleSetteam"};
inline constexpr kqWndId LegionBattleLog{"wndLegionBattleLog"};
inline constexpr kqWndId LegionBattleMemberRank{"wndLegionBattleMemberRank"};
inline constexpr kqWndId LegionBattleLastweekRank{"wndLegionBattleLastweekRank"};
inline constexpr kqWndId LegionBattleBalanceLose{"wndLegionBattleBalanceLose"};

void registerLegionWnds(kqWndTable& table);
// Registers what opens the legion battle's screens that the model asks for (kqScreens).
void registerLegionScreens();

// The sign-up window.
void showLegionBattleSignWnd(kqWndStack& stack);
// The fight window with the matched-legions answer.
void showLegionBattleFightWnd(kqWndStack& stack, const nlohmann::ordered_json& answer);
// The set-team window.
void showLegionBattleSetteamWnd(kqWndStack& stack);
// The fight log, the member ranking and last week's legion ranking, each with its answer.
void showLegionBattleLogWnd(kqWndStack& stack, const nlohmann::ordered_json& answer);
void showLegionBattleMemberRankWnd(kqWndStack& stack, const nlohmann::ordered_json& answer);
void showLegionBattleLastweekRankWnd(kqWndStack& stack, const nlohmann::ordered_json& answer);
// The result of a legion battle with its answer and the change of the member's score, for wins
// and losses alike.
void showLegionBattleBalance(kqWndStack& stack, const nlohmann::ordered_json& answer, double scoreChange);

}  // namespace kqWnd
