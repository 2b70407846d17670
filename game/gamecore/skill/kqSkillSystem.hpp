#pragma once
// The skill registry (g_SkillSystem): makes the skill object of a skill id for a fighter.
// Skill kinds register a maker for the ids they serve; an id with a row in the skill table and
// no maker yet gets a plain skill (one that does nothing), so the fighter still has that slot.
#include <functional>
#include <map>
#include <memory>

#include "game/gamecore/skill/kqBaseSkill.hpp"

class kqSkillSystem {
public:
    using Maker = std::function<std::unique_ptr<kqBaseSkill>(kqHero* hero, int skillId)>;

    static kqSkillSystem* create() { return new kqSkillSystem(); }

    // The skill object, or nothing for an id that neither a maker nor the skill table knows.
    std::unique_ptr<kqBaseSkill> createSkill(kqHero* hero, int skillId) const;
    // A later maker for the same id replaces the earlier one.
    void registerSkill(int skillId, Maker maker) { m_makers[skillId] = std::move(maker); }

private:
    std::map<int, Maker> m_makers;
};

// Made by the battle system; nothing before.
extern kqSkillSystem* g_SkillSystem;
