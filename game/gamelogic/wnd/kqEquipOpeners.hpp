#pragma once
// What the other features open of the equipment windows: the picker of a hero's slot, the
// forge and the upgrade-all window. The hero
// windows and the city reach the equipment folder only through these; it defines them
// (equip/kqEquipWnds.cpp).
#include <functional>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId EquipSelect{"wndEquipSelect"};

// The equipment picker of one hero's slot (EEquipType): made once and kept, shown modal,
// rebuilt for the hero and slot with nothing chosen. `onClose` runs once, when it next hides
// (the hero detail window gives its content back then). The window shown.
kqBaseWnd* showEquipSelect(kqWndStack& stack, int heroTemplateId, int itemSubType,
                           std::function<void()> onClose = nullptr);

inline constexpr kqWndId EquipForge{"wndEquipForge"};
inline constexpr kqWndId AutoIntensify{"wndAutoIntensify"};

// The forge on a piece (its item id) for its wearer (0: the bag), on the upgrade tab: made once
// and kept, shown modal. The window shown.
kqBaseWnd* showEquipForgeDetail(kqWndStack& stack, long long itemId, int heroTemplateId);
// The upgrade-all window of a hero's worn pieces, with its total for the hero.
void showAutoIntensify(kqWndStack& stack, int heroTemplateId);

}  // namespace kqWnd
