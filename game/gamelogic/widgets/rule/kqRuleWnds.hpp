#pragma once
// The rule text windows: the common one, the legion battle's and the legion boss's. Their ids
// in the main scene's window table, their rows and their openers.
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId RuleCommon{"wndRuleCommon"};
inline constexpr kqWndId RuleLegion{"wndRuleLegion"};
inline constexpr kqWndId RuleLegionBoss{"wndRuleLegionBoss"};

void registerRuleWnds(kqWndTable& table);

// The rule window of a RuleType_ value, modal: the common one, the legion battle's and the
// legion boss's.
void showRuleWnd(kqWndStack& stack, int ruleType);
void showRuleLegionWnd(kqWndStack& stack, int ruleType);
void showRuleLegionBossWnd(kqWndStack& stack, int ruleType);

}  // namespace kqWnd
