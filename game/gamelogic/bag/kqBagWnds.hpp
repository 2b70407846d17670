#pragma once
// The bag's windows: their ids in the window table, their rows and the openers the other
// features call. The bag window is built; the gift preview and the sale count picker still
// open their titled placeholders (wnd/kqPlaceholderWnd). The fragment compose window is the
// hero folder's (wnd/kqHeroOpeners.hpp).
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Bag{"wndBag"};
inline constexpr kqWndId BagPreShow{"wndBagPreShow"};

void registerBagWnds(kqWndTable& table);
// Registers what opens the bag's screens that the model asks for (kqScreens), at start-up.
void registerBagScreens();

// The bag: made once, kept, shown modal; it asks nothing after showing (its show decides the
// tab and entry).
void showBag(kqWndStack& stack);
// The contents of a gift box (its item record's `contains`).
void showBagPreShow(kqWndStack& stack, const kqAwardList& contains);
// The count picker of a sale (showType 1) or of a hero's use (heroTemplateId given).
void showItemCountSelcetWnd(kqWndStack& stack, int templateId, std::optional<int> heroTemplateId, int showType);

}  // namespace kqWnd
