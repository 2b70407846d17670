#pragma once
// What the other features open of the hero windows through which heroes and equipment come to
// the player. The bag, the forge and the tavern open these and cannot include the hero folder:
// the hero folder defines them (hero/kqHeroGainWnds.cpp). The reveal of new heroes is also the
// screen request kqShowHeroNewShowWnd, which the model sends.
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Hero{"wndHero"};
inline constexpr kqWndId HeroDetail{"wndHeroDetail"};
inline constexpr kqWndId HeroAddExp{"wndHeroAddExp"};

// The hero roster, over the city: shown, then rebuilt on its All tab.
void showHero(kqWndStack& stack);
// The detail window of an owned hero: filled with the hero, then shown; the window (or nothing).
kqBaseWnd* showHeroDetail(kqWndStack& stack, int templateId);
// The add-experience window, shown, then filled with the hero record.
void showHeroAddExp(kqWndStack& stack, const nlohmann::ordered_json& hero);

// What the tutorial does in the hero windows in the player's place, as the player's tap would;
// each does nothing (false) while its window is not open. The hero folder defines them
// (hero/kqHeroGuideCalls.cpp).
// The roster shows, visible, on its All tab.
bool isHeroWndOnAllTab(kqWndStack& stack);
// Covers or uncovers the detail window's content and money bar, the window staying open.
void setHeroDetailContentVisible(kqWndStack& stack, bool visible);
// Selects a tab of the detail window (EHeroDetailTab), with the window's own refusals.
bool selectHeroDetailTab(kqWndStack& stack, int tab);
// The detail window's upgrade-all button.
bool heroDetailAutoForge(kqWndStack& stack);
// The upgrade of a skill line (1 to 5) of the detail window's Skill tab.
bool heroDetailSkillUp(kqWndStack& stack, int line);
// The refine button of the detail window's refine tab.
bool heroDetailRefine(kqWndStack& stack);
// The star button of the detail window's star tab (it asks for confirmation first).
bool heroDetailStarUp(kqWndStack& stack);
// The recruit button of the fragment recruit window.
bool composeFragHero(kqWndStack& stack);
// Feeds `count` items of the add-experience window's item n (1 to 5) to its hero.
bool feedHeroExp(kqWndStack& stack, int n, int count);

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
