#pragma once
// The hero windows built so far: their ids in the main scene's window table, their rows and
// their openers.
#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Hero{"wndHero"};
inline constexpr kqWndId HeroDetail{"wndHeroDetail"};
inline constexpr kqWndId HeroAddExp{"wndHeroAddExp"};

void registerHeroWnds(kqWndTable& table);

// The hero roster, over the city: shown, then rebuilt on its All tab.
void showHero(kqWndStack& stack);
// The detail window of an owned hero: filled with the hero, then shown; the window (or nothing).
kqBaseWnd* showHeroDetail(kqWndStack& stack, int templateId);
// The add-experience window, shown, then filled with the hero record.
void showHeroAddExp(kqWndStack& stack, const nlohmann::ordered_json& hero);

}  // namespace kqWnd
