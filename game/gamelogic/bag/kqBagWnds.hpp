#pragma once
// The bag's windows: their ids in the window table, their rows and the openers the other
// features call: the bag, the gift preview and the sale count picker. The gem picker of a hole
// is opened through wnd/kqEquipOpeners.hpp (showGemsSelect), which this folder defines. The
// fragment compose window is the hero folder's (wnd/kqHeroOpeners.hpp).
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Bag{"wndBag"};
inline constexpr kqWndId BagPreShow{"wndBagPreShow"};
inline constexpr kqWndId ItemCountSelect{"wndItemCountSelect"};

void registerBagWnds(kqWndTable& table);
// Registers what opens the bag's screens that the model asks for (kqScreens), at start-up.
void registerBagScreens();

// The bag: made once, kept, shown modal; it asks nothing after showing (its show decides the
// tab and entry).
void showBag(kqWndStack& stack);
// The contents of a gift box (its item record's `contains`).
void showBagPreShow(kqWndStack& stack, const kqAwardList& contains);
// The count picker of a sale (showType 1) or of a hero's use (heroTemplateId given): made once
// and kept, shown modal, set up for the template's first bag entry from count 1 (hidden at
// once when the item or its bag entry is missing).
void showItemCountSelcetWnd(kqWndStack& stack, int templateId, std::optional<int> heroTemplateId, int showType);

}  // namespace kqWnd
