#pragma once
// The where-to-obtain windows of an item, a hero and a currency. Their ids in the main scene's
// window table, their rows and their openers.
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId FragGetWay{"wndFragGetWay"};
inline constexpr kqWndId NewHeroGetWay{"wndNewHeroGetWay"};
inline constexpr kqWndId MoneyGetWay{"wndMoneyGetWay"};

void registerGetWayWnds(kqWndTable& table);

// The where-to-obtain window of an item template, or of a hero template; modal.
void showItemGetWay(kqWndStack& stack, int templateId);
void showHeroGetWay(kqWndStack& stack, int heroTemplateId);
// The currency get-way window for EAwardType_Gold, _Diamond or _Food; modal.
void showMoneyGetWay(kqWndStack& stack, int awardType);

}  // namespace kqWnd
