#pragma once
// What the city, the quick links, the lineups and the network windows open of the legion: the
// no-legion window of a player outside a legion, the legion scene of a member and its legion
// window. The legion
// folder defines them (legion/kqLegionNoWnd.cpp, legion/kqLegionSceneWnd.cpp).
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId LegionNo{"wndLegionNo"};
inline constexpr kqWndId LegionScene{"wndLegionScene"};
inline constexpr kqWndId Legion{"wndLegion"};
inline constexpr kqWndId LegionLimited{"wndLegionLimited"};
inline constexpr kqWndId LegionMemberInfo{"wndLegionMemberInfo"};
inline constexpr kqWndId LegionMemberManage{"wndLegionMemberManage"};
inline constexpr kqWndId LegionSignatureChange{"wndLegionSignatureChange"};

// The no-legion window, made once and kept, modal, shown and refreshed.
void showLegionNoJoinWnd(kqWndStack& stack);
// The legion scene, made once and kept, modal, shown and refreshed.
void showLegionSceneWnd(kqWndStack& stack);
// The legion window (roster, applications, log), made once and kept, modal, shown and refreshed.
void showLegionWnd(kqWndStack& stack);
// The join-limit window, made once and kept, modal, shown and refreshed with the legion's limits.
void showLegionLimitedWnd(kqWndStack& stack);
// A member's details, made once and kept, modal, shown and refreshed with his player-info record.
void showLegionMemberInfoWnd(kqWndStack& stack, const nlohmann::ordered_json& arenaPlayerInfo);
// The management of a member, made once and kept, modal, shown and refreshed with his roster
// entry (none keeps the last).
void showLegionMemberManageWnd(kqWndStack& stack, const nlohmann::ordered_json* member);
// The notice editor, made once and kept, modal, shown and refreshed with the legion's notice.
void showLegionSignatureChangeWnd(kqWndStack& stack, const std::string& signature);

}  // namespace kqWnd
