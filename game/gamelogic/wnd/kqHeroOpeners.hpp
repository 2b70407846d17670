#pragma once
// What the other features open of the hero windows through which heroes and equipment come to
// the player. The bag, the forge and the tavern open these and cannot include the hero folder:
// the hero folder defines them (hero/kqHeroGainWnds.cpp). The reveal of new heroes is also the
// screen request kqShowHeroNewShowWnd, which the model sends.
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId HeroNewShow{"wndHeroNewShow"};
inline constexpr kqWndId FragCompose{"wndFragCompose"};
inline constexpr kqWndId FragHeroCompose{"wndFragHeroCompose"};
inline constexpr kqWndId HeroPreview{"wndHeroPreview"};

// The reveal of [{TemplateId, Star, IsFrag?}], made once and kept, modal; onEnd, when given,
// runs after its last hero.
void showHeroNewShowWnd(kqWndStack& stack, const nlohmann::ordered_json& list, std::function<void()> onEnd);
// The compose window of an equipment fragment entry {TemplateId, Count}, made once and kept,
// modal.
void showFragCompose(kqWndStack& stack, const nlohmann::ordered_json& fragEntry);
// The recruit window of a hero from its fragments, made once and kept, modal.
void showFragHeroCompose(kqWndStack& stack, int heroTemplateId);
// The quality-up confirmation of a god equipment (the common window's god-equipment layer):
// the next quality for gold. The god-equipment detail opens it (hero/kqHeroWnds.cpp).
void showGodUpCommonWnd(kqWndStack& stack, const nlohmann::ordered_json& godEquip);
// The heroes of the tavern's two pools, made once and kept, modal; it is not refreshed, so it
// keeps the pool last chosen.
void showHeroPreview(kqWndStack& stack);

}  // namespace kqWnd
