#include "game/gamecore/skill/kqBaseSkill.hpp"

#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/kqDataConfig.hpp"

kqBaseSkill::kqBaseSkill(kqHero* owner, int id) : hero(owner), skillId(id) {
    if (g_DataConfig && g_DataConfig->m_kSkillTable) skillRecord = &g_DataConfig->m_kSkillTable->getRecord(id);
}

bool kqBaseSkill::canExec() const { return hero != nullptr && !hero->isDie(); }
