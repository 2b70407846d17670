#include "game/gamecore/skill/kqSkillSystem.hpp"

#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"

kqSkillSystem* g_SkillSystem = nullptr;

kqSkillSystem* kqSkillSystem::create() { return new kqSkillSystem(); }

kqSkillSystem::kqSkillSystem() {
    for (int id : kRegisteredSkillIds) {
        funCreator[id] = [](kqHero* hero, int skillId) -> std::unique_ptr<kqBaseSkill> {
            const kqSkillTemplateTable* table = g_DataConfig ? g_DataConfig->m_kSkillTemplateTable.get() : nullptr;
            const kqSkillTemplateRecord* row = table ? table->find(skillId) : nullptr;
            return row ? createFromTemplate(hero, *row) : nullptr;
        };
    }
}

std::unique_ptr<kqBaseSkill> kqSkillSystem::createSkill(kqHero* hero, int skillId) {
    const auto it = funCreator.find(skillId);
    if (it == funCreator.end()) return nullptr;
    std::unique_ptr<kqBaseSkill> skill = it->second(hero, skillId);
    if (skill) skillList.push_back(skill.get());
    return skill;
}

bool kqSkillSystem::isLeadAttackSkill(int skillId) {
    return skillId == SKILLID_KONGMINGDENG_1 || skillId == SKILLID_XIANGBING_1 || skillId == SKILLID_ZHUGELIANG_2 ||
           skillId == SKILLID_JIAXU_1 || skillId == SKILLID_LUXUN_1;
}

bool kqSkillSystem::isLeadSkill(int skillId) { return isLeadAttackSkill(skillId) || skillId == SKILLID_ZHENJI_1; }

namespace {

template <class T>
std::unique_ptr<kqAttackTemplate> make(kqHero* hero, int id) {
    return std::make_unique<T>(hero, id);
}

}  // namespace

std::unique_ptr<kqBaseSkill> kqSkillSystem::createFromTemplate(kqHero* hero, const kqSkillTemplateRecord& row) {
    std::unique_ptr<kqAttackTemplate> skill;
    switch (row.kind) {
    case kqSkillTemplateKind::NormalAttack: skill = make<kqBaseNormalAttack>(hero, row.id); break;
    case kqSkillTemplateKind::DoubleNormalAttack: skill = make<kqBaseDoubleNormalAttack>(hero, row.id); break;
    case kqSkillTemplateKind::BackAttack: skill = make<kqBaseBackAttack>(hero, row.id); break;
    case kqSkillTemplateKind::NormalCenterAttack: skill = make<kqBaseNormalCenterAttack>(hero, row.id); break;
    case kqSkillTemplateKind::MagicAttack: skill = make<kqBaseMagicAttack>(hero, row.id); break;
    case kqSkillTemplateKind::MagicAttack2: skill = make<kqBaseMagicAttack2>(hero, row.id); break;
    case kqSkillTemplateKind::DoubleMagicAttack: skill = make<kqBaseDoubleMagicAttack>(hero, row.id); break;
    case kqSkillTemplateKind::MissileAttack: skill = make<kqBaseMissileAttack>(hero, row.id); break;
    case kqSkillTemplateKind::DoubleMissileAttack: skill = make<kqBaseDoubleMissileAttack>(hero, row.id); break;
    }
    skill->sideType = row.sideType;
    skill->targetType = row.targetType;
    skill->subTargetType = row.subTargetType;
    skill->targetSexType = row.sexType;
    skill->hitFrame = row.hitFrame;
    skill->setSequenceName(row.sequence);
    skill->buffId1 = row.buffId1;
    skill->buffId1Rate = row.buffId1Rate;
    skill->buffId2 = row.buffId2;
    skill->buffId2Rate = row.buffId2Rate;
    skill->passiveTriggerType = row.passiveTrigger;
    skill->isPassiveSkill = row.passiveTrigger != EPassiveTriggerType::Unknown;
    skill->damageRatioByLevel = row.damageRatio;
    skill->hasDamageRatioByLevel = true;
    return skill;
}
