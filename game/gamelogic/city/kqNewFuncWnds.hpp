#pragma once
// The announcement cards of the city: the new-function banner and the level-up banner
// (kqNewFuncOpenWnd.hpp). Their ids in the main scene's window table, their rows and their
// openers; the card of a new god equipment is the bag's (wnd/kqGodEquipOpeners.hpp).
#include <functional>

#include <nlohmann/json.hpp>

#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;
struct kqBattleOutcome;

namespace kqWnd {

inline constexpr kqWndId NewRoleLevel{"wndNewRoleLevel"};

void registerNewFuncWnds(kqWndTable& table);

// The level-up banner of a kind (1 battle, 2 sweep, 3 activeness), shown afresh: one already
// showing is hidden first.
void showNewRoleLevel(kqWndStack& stack, int id, int kind, nlohmann::ordered_json data = nullptr,
                      std::function<void()> followUp = nullptr);
// The level-up banner of a won battle (kind 1): closing it opens the battle-won window of that
// battle's outcome.
void showNewRoleLevelAfterWin(kqWndStack& stack, const kqBattleOutcome& outcome);

}  // namespace kqWnd
