#pragma once
// What the other features open of the god-equipment windows: the carousel (the city's
// building and quick link), the detail of one owned god equipment, its level-up and part
// windows, the card of a new one, the quality-up popup and the picker of the one that fights. The bag folder builds them and defines these
// (bag/kqGodEquipWnds.cpp).
#include <functional>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId GodEquip{"wndGodEquip"};
inline constexpr kqWndId GodEquipDetail{"wndGodEquipDetail"};
inline constexpr kqWndId GodEquipStove{"wndGodEquipStove"};
inline constexpr kqWndId GodequipLevelup{"wndGodequipLevelup"};
inline constexpr kqWndId GodEquipNewGet{"wndGodEquipNewGet"};
inline constexpr kqWndId GodEquipUpgrade{"wndgodEquipUpgrade"};
inline constexpr kqWndId GodSelect{"wndGodSelect"};

// The carousel of every god equipment: made once and kept, shown modal; each showing
// refreshes its centre.
void openGodEquipWnd(kqWndStack& stack);
// The detail of an owned god equipment: made once and kept, shown modal, then refreshed for
// that template (one not owned leaves it as it was).
void showGodEquipDetail(kqWndStack& stack, int templateId);
// The level-up window of a player's god-equipment record.
void showGodEquipLevelup(kqWndStack& stack, const nlohmann::ordered_json& godEquip);
// The part window of a slot: the slot number, the part's template, the god equipment's.
void showGodEquipStove(kqWndStack& stack, int slot, int partTemplateId, int godTemplateId);
// The part window's equip pressed as its button would (the tutorial's part lesson); nothing
// while the window is not made.
void pressGodEquipStoveEquip(kqWndStack& stack);

// The card of a god equipment just obtained, made once and kept, shown modal; followUp runs
// once when it hides. Without a template the card shows what it showed and nothing follows.
void showGodEquipNewGet(kqWndStack& stack, std::optional<int> godEquipId, std::function<void()> followUp);
// The popup of a quality risen, with the skill it opened, for the new record.
void showGodequipUpgrade(kqWndStack& stack, const nlohmann::ordered_json& godEquip);
// The picker of the god equipment that fights beside a lineup of that type (0 from the
// embattle window, the edit type from the lineup editor); made once and kept.
void showEmbattleGodSelect(kqWndStack& stack, int type);

}  // namespace kqWnd
