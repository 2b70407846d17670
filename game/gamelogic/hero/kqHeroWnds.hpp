#pragma once
// The hero windows built so far: their ids in the main scene's window table, their rows and
// their openers.
#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
struct kqHeroStarUpRecord;
class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId CommomWnd{"wndCommomWnd"};
inline constexpr kqWndId AttrExplain{"wndAttrExplain"};
inline constexpr kqWndId HeroStarUp{"wndHeroStarUp"};
inline constexpr kqWndId SelHero{"wndSelHero"};
inline constexpr kqWndId HeroXilianResult{"wndHeroXilianResult"};

void registerHeroWnds(kqWndTable& table);

// The roster, the detail window and the add-experience window open through
// wnd/kqHeroOpeners.hpp.
// The upgrade popup on its skill layer: books for the step of a hero's skill slot (1 to 5).
void showSkillCommonWnd(kqWndStack& stack, const nlohmann::ordered_json& hero, int slotIndex, int skillId,
                        int skillLevel);
// The upgrade popup on its god-equipment layer (showGodUpCommonWnd) is in wnd/kqHeroOpeners.hpp.
// The attribute explanation page, at its top.
void showAttrExplainWnd(kqWndStack& stack);
// The star-up result, made on first use and kept: the record's stars and values play.
void showHeroStarUp(kqWndStack& stack, const kqHeroStarUpRecord& record);
// The hero picker for one use (E_HEROSELWND_USEFOR), made on first use and kept: shown modal,
// then given the use.
void showHeroSelectWnd(kqWndStack& stack, int usefor);
// The refinement result of a hero record (its roll in ExtraAttrData), made on first use and
// kept: shown modal, then filled.
void showHeroDeatilXilianResult(kqWndStack& stack, const nlohmann::ordered_json& heroData);

}  // namespace kqWnd
