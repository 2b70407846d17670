#pragma once
// What the other features open of the equipment windows: the equipment bag, the picker of a
// hero's slot, the forge, the upgrade-all window, the gem picker of a hole and the tip of a
// filled one. The hero windows and the city reach the equipment folder only through these; it
// defines them (equip/kqEquipWnds.cpp).
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/Geometry.hpp"

#include "game/gamelogic/wnd/kqWndTable.hpp"

struct rvItemRecord;
class kqBaseWnd;
class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId EquipForgeBag{"wndEquipForgeBag"};

// The equipment bag over the city: made once and kept, shown modal, refreshed. The window
// shown.
kqBaseWnd* showEquipForgeBag(kqWndStack& stack);
inline constexpr kqWndId EquipShow{"wndEquipShow"};
inline constexpr kqWndId EquipShowTip{"wndEquipShowTip"};

// The catalogue of every piece the game shows, on its weapon tab: made once and kept, shown
// modal. The window shown.
kqBaseWnd* showEquipWnd(kqWndStack& stack);
// The tip of a catalogue piece beside the touch (a point of the screen): made once and kept,
// shown modal.
void showEquipShowTip(kqWndStack& stack, const rvItemRecord* record, engine::Vec2 point);

inline constexpr kqWndId EquipSelect{"wndEquipSelect"};

// The equipment picker of one hero's slot (EEquipType): made once and kept, shown modal,
// rebuilt for the hero and slot with nothing chosen. `onClose` runs once, when it next hides
// (the hero detail window gives its content back then). The window shown.
kqBaseWnd* showEquipSelect(kqWndStack& stack, int heroTemplateId, int itemSubType,
                           std::function<void()> onClose = nullptr);
// What the tutorial does in the open picker in the player's place, as a tap would; false while
// the picker is not open. A bag entry shown in the picker's detail panel for the hero (none
// hides the panel), and the panel's equip button.
bool showEquipSelectEntry(kqWndStack& stack, int heroTemplateId, const nlohmann::ordered_json* bagEntry);
bool equipSelectEquipUp(kqWndStack& stack);
bool isEquipSelectEntryShown(kqWndStack& stack);

inline constexpr kqWndId EquipForge{"wndEquipForge"};
inline constexpr kqWndId AutoIntensify{"wndAutoIntensify"};

// The forge on a piece (its item id) for its wearer (0: the bag), on the upgrade tab: made once
// and kept, shown modal. The window shown.
kqBaseWnd* showEquipForgeDetail(kqWndStack& stack, long long itemId, int heroTemplateId);
// The upgrade-all window of a hero's worn pieces, with its total for the hero.
void showAutoIntensify(kqWndStack& stack, int heroTemplateId);
// The upgrade button of the open forge's upgrade tab, pressed in the player's place (the
// tutorial); false while the forge is not open.
bool equipForgeUpgrade(kqWndStack& stack);

inline constexpr kqWndId EquipForgeTip{"wndEquipForgeTip"};
// The gem picker's modes: a gem into an empty hole, or in place of the hole's gem.
inline constexpr int kGemInsert = 2, kGemChange = 1;

// The gem picker of one hole of a piece (its hole entry, wearer or null, the piece), over the
// forge, which steps aside until the picker closes. The bag folder builds the picker and
// defines this (bag/kqBagWnds.cpp).
inline constexpr kqWndId GemsSelect{"wndGemsSelect"};
void showGemsSelect(kqWndStack& stack, const nlohmann::ordered_json& gem, const nlohmann::ordered_json& hero,
                    const nlohmann::ordered_json& equip, int holeIndex, int status);
// The tip of a filled hole, beside the touch (a point in the touched cell's top-most ancestor's
// space): made once and kept, shown modal.
void showEquipForgeTipDetail(kqWndStack& stack, const nlohmann::ordered_json& gem, const nlohmann::ordered_json& hero,
                             const nlohmann::ordered_json& equip, int holeIndex, engine::Vec2 point);

}  // namespace kqWnd
