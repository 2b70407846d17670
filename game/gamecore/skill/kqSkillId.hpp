#pragma once
// Skill ids that battle rules name, by hero and slot: a skill id is its hero's template id
// times 10000 plus the slot (0 the normal attack, 1 the big skill, 2 to 5 the others).
inline constexpr int kqSkillIdOf(int templateId, int slot) { return templateId * 10000 + slot; }

// The heavy-shield troop's big skill.
inline constexpr int SKILLID_JUDUNZHONGJIABING_1 = 30001;
// Diaochan's big skill: it draws the critical test but never lands a critical hit.
inline constexpr int SKILLID_DIAOCHAN_1 = kqSkillIdOf(1005, 1);
// Zhoutai's third skill: the side's damage taken over by him.
inline constexpr int SKILLID_ZHOUTAI_3 = kqSkillIdOf(1032, 3);
