#include "game/gamecore/skill/kqSkillSystem.hpp"

#include "game/gamecore/kqDataConfig.hpp"

kqSkillSystem* g_SkillSystem = nullptr;

std::unique_ptr<kqBaseSkill> kqSkillSystem::createSkill(kqHero* hero, int skillId) const {
    if (const auto it = m_makers.find(skillId); it != m_makers.end()) return it->second(hero, skillId);
    if (g_DataConfig && g_DataConfig->m_kSkillTable && g_DataConfig->m_kSkillTable->hasRecord(skillId))
        return std::make_unique<kqBaseSkill>(hero, skillId);
    return nullptr;
}
