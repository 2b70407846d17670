#pragma once
// What the other features open of the campaign. The campaign's windows hand over to the battle
// folder's lineup screen, so the battle and the widgets cannot include its folder: the campaign
// defines these (campaign/kqWarForceWnd.cpp, campaign/kqLevelWnd.cpp).
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {
inline constexpr kqWndId WarForce{"wndWarForce"};
// The force map at a force in a mode, entered the normal way unless told (EForceEnterWay). The
// campaign is about to start, so the heavy windows are freed once it is open (never the map).
void showWarForce(kqWndStack& stack, int levelMode, int forceId, std::optional<int> enterWay = std::nullopt);
inline constexpr kqWndId Level{"wndLevel"};
// The stage dialog of a stage of a force in a mode (made once and kept, modal, refreshed).
void showLevelDialog(kqWndStack& stack, int levelMode, int forceId, int levelId);
inline constexpr kqWndId Yanwuchang{"wndYanwuchang"};
// The training ground (made once and kept, modal; it refreshes as it shows).
void showYanwuchang(kqWndStack& stack);
inline constexpr kqWndId HeroTrial{"wndHeroTrial"};
// The hero trials' types (made once and kept, modal; it refreshes as it shows).
void showHeroTrialWnd(kqWndStack& stack);
inline constexpr kqWndId HeroTrialDetail{"wndHeroTrialDetail"};
// A trial type's difficulties (made once and kept, modal, refreshed on the type).
void showHeroTrialDetailWnd(kqWndStack& stack, int trialType);

// The expedition's windows, defined in yuanzheng/kqYuanZhengWnds.cpp.
inline constexpr kqWndId YuanZheng{"wndYuanZheng"};
inline constexpr kqWndId YuanZhengEnemy{"wndYuanZhengEnemy"};
inline constexpr kqWndId YuanZhengRank{"wndYuanZhengRank"};
inline constexpr kqWndId YuanZhengJiFen{"wndYuanZhengJiFen"};
// The expedition window, made on first use and kept, modal, refreshed.
void showYuanZheng(kqWndStack& stack);
// The rival window with a rival answer and the gate touched, made on first use and kept, modal.
void showYuanZhengEnemy(kqWndStack& stack, const nlohmann::ordered_json& rival, int gate);
// The expedition's score-award window, modal, refreshed.
void showYuanZhengJiFen(kqWndStack& stack);
// The expedition's score ranking from the ranking answer the expedition handler holds, modal.
void showYuanZhengRank(kqWndStack& stack);
}  // namespace kqWnd
