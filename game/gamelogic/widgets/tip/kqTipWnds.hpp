#pragma once
// The tips: the shared tip beside the finger, the hero-tag tip and the skill description tip.
// Their ids in the main scene's window table, their rows and their openers.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqMainScene;
struct kqSkillRecord;

namespace kqWnd {

inline constexpr kqWndId CommomTip{"wndCommomTip"};
inline constexpr kqWndId HeroTagTip{"wndHeroTagTip"};
inline constexpr kqWndId SkillDescTips{"wndSkillDescTips"};

void registerTipWnds(kqWndTable& table);

// The shared tip beside the finger (no modal layer), filled for an award, an owned hero, an
// owned piece of equipment, a skill at a learnt level (0: not learnt) or a god-equipment skill;
// the caller then places it with refreshPos and hides it with hideTips when the touch ends.
void showAwardTypeCommonTip(kqMainScene& scene, int awardType, int awardId);
void showHeroInfoCommonTip(kqMainScene& scene, const nlohmann::ordered_json* hero);
void showEquipCommonTip(kqMainScene& scene, const nlohmann::ordered_json* equip);
void showSkillCommonTip(kqMainScene& scene, std::optional<int> skillId, std::optional<int> level);
void showgodEquipSkillCommonTip(kqMainScene& scene, const nlohmann::ordered_json* godEquip,
                                std::optional<int> skillId);
// The hero-tag tip with its rows, without a modal layer; callers then place it at the finger
// with its refreshPos and call its hideTips when the touch ends.
void showHeroTagTip(kqMainScene& scene, const std::vector<kqHeroTable::TagIconDesc>& list);
// The skill description tip, modal, filled for the skill at that level.
void showSkillDescTips(kqMainScene& scene, int skillLevel, const kqSkillRecord& skillRecord, int heroLevel);

}  // namespace kqWnd
