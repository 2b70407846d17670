#pragma once
// The tips: the shared tip beside the finger, the hero-tag tip and the skill description tip.
// Their ids in the main scene's window table, their rows and their openers.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;
struct kqSkillRecord;

namespace kqWnd {

inline constexpr kqWndId CommomTip{"wndCommomTip"};
inline constexpr kqWndId HeroTagTip{"wndHeroTagTip"};
inline constexpr kqWndId SkillDescTips{"wndSkillDescTips"};

void registerTipWnds(kqWndTable& table);

// The shared tip beside the finger (no modal layer), filled for an award, an owned hero, an
// owned piece of equipment, a skill at a learnt level (0: not learnt) or a god-equipment skill;
// the caller then places it with refreshPos and hides it with hideTips when the touch ends.
void showAwardTypeCommonTip(kqWndStack& stack, int awardType, int awardId);
void showHeroInfoCommonTip(kqWndStack& stack, const nlohmann::ordered_json* hero);
void showEquipCommonTip(kqWndStack& stack, const nlohmann::ordered_json* equip);
void showSkillCommonTip(kqWndStack& stack, std::optional<int> skillId, std::optional<int> level);
void showgodEquipSkillCommonTip(kqWndStack& stack, const nlohmann::ordered_json* godEquip,
                                std::optional<int> skillId);
// The hero-tag tip with its rows, without a modal layer; callers then place it at the finger
// with its refreshPos and call its hideTips when the touch ends.
void showHeroTagTip(kqWndStack& stack, const std::vector<kqHeroTable::TagIconDesc>& list);
// The skill description tip, modal, filled for the skill at that level.
void showSkillDescTips(kqWndStack& stack, int skillLevel, const kqSkillRecord& skillRecord, int heroLevel);

}  // namespace kqWnd
