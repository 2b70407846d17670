/*
 * Turns skill ids and template ids into objects through two maps of makers, which the constructor
 * fills. An id's default maker looks for its table row when it is called and goes on to
 * createFromTemplate or, lacking a row, to createStandIn; a maker registered later overwrites that
 * default. createFromTemplate lets makeKind choose the class, then copies the row's settings onto
 * the object. createSkill alone also lists the skill, as a plain pointer beside the one its caller
 * owns, so a skill made by calling the static makers directly is not in getSkillList.
 */
#include "game/gamecore/skill/kqSkillSystem.hpp"

#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"
#include "game/gamecore/skill/kits/kqKitList.hpp"

// The makers the kits' sources define.
#define KQ_DECLARE_KIT_MAKER(templateId, Kit) std::unique_ptr<kqKit> KQ_KIT_MAKER(Kit)();
// This expansion and the next only declare functions. The constructor takes the address of the
// first kind and calls the second, so both must stand above it; a listed name that no source
// defines compiles here and fails at link time.
KQ_KITS(KQ_DECLARE_KIT_MAKER)
#undef KQ_DECLARE_KIT_MAKER
#define KQ_DECLARE_SKILLS(Word) KQ_DEFINE_SKILLS(Word);
KQ_SKILL_KITS(KQ_DECLARE_SKILLS)
#undef KQ_DECLARE_SKILLS

kqSkillSystem* g_SkillSystem = nullptr;

// The constructor is private, so the object is made here with a plain new; the caller takes it
// over.
kqSkillSystem* kqSkillSystem::create() { return new kqSkillSystem(); }

kqSkillSystem::kqSkillSystem() {
    for (int id : kRegisteredSkillIds) {
        // The row is looked up at each call and not captured, so rows loaded after the registry
        // was built still count. A missing table is treated like a missing row.
        funCreator[id] = [](kqHero* hero, int skillId) -> std::unique_ptr<kqBaseSkill> {
            const kqSkillTemplateTable* table = kqTables::find<kqSkillTemplateTable>();
            const kqSkillTemplateRecord* row = table ? table->find(skillId) : nullptr;
            return row ? createFromTemplate(hero, *row) : createStandIn(hero, skillId);
        };
    }
// Assignment through operator[] inserts or overwrites, so a template listed twice keeps its last
// kit, and a later registerKit replaces the one given here.
#define KQ_REGISTER_KIT(templateId, Kit) m_kits[templateId] = &KQ_KIT_MAKER(Kit);
    KQ_KITS(KQ_REGISTER_KIT)
#undef KQ_REGISTER_KIT
    // The units whose skills are classes replace their rows' makers.
#define KQ_REGISTER_SKILLS(Word) KQ_SKILLS_REGISTRAR(Word)(*this);
    KQ_SKILL_KITS(KQ_REGISTER_SKILLS)
#undef KQ_REGISTER_SKILLS
}

// Runs the maker again on each call and hands the result to the caller; unlike skills, kits are
// kept in no list here.
std::unique_ptr<kqKit> kqSkillSystem::createKit(int templateId) const {
    const auto it = m_kits.find(templateId);
    return it == m_kits.end() ? nullptr : it->second();
}

std::unique_ptr<kqBaseSkill> kqSkillSystem::createSkill(kqHero* hero, int skillId) {
    const auto it = funCreator.find(skillId);
    if (it == funCreator.end()) return nullptr;
    std::unique_ptr<kqBaseSkill> skill = it->second(hero, skillId);
    // The list does not own the skill. One destroyed before onBattleEnd leaves a dangling entry,
    // so the list must not be used between the two.
    if (skill) skillList.push_back(skill.get());
    return skill;
}

// The ids are fixed here and not read from a table: a new lead attack skill has to be added to
// this test, and isLeadSkill then accepts it too.
bool kqSkillSystem::isLeadAttackSkill(int skillId) {
    return skillId == SKILLID_KONGMINGDENG_1 || skillId == SKILLID_XIANGBING_1 || skillId == SKILLID_ZHUGELIANG_2 ||
           skillId == SKILLID_JIAXU_1 || skillId == SKILLID_LUXUN_1;
}

bool kqSkillSystem::isLeadSkill(int skillId) { return isLeadAttackSkill(skillId) || skillId == SKILLID_ZHENJI_1; }

namespace {

// The gates of table-made passives roll the row's ratio at the skill's level as their chance.
class kqTableAddAttackSkill : public kqBaseAddAttackSkill {
public:
    using kqBaseAddAttackSkill::kqBaseAddAttackSkill;
    // The ratio is scaled by 1000 for the roll, so 0.35 at the skill's level is passed as 350. The
    // ratio is asked for with no target, hence the null.
    bool isCanTriiger() override { return kqCombatFormula::isSucceedRate(getDamageRatio(nullptr) * 1000); }
};

// Supplies only the chance of the revive; the HP share and the round limit are separate fields,
// which makeKind fills from the row.
class kqTableReviveSkill : public kqBaseReviveSkill {
public:
    using kqBaseReviveSkill::kqBaseReviveSkill;
    bool checkReviveRate() override { return kqCombatFormula::isSucceedRate(getDamageRatio(nullptr) * 1000); }
};

// Widens the pointer to kqAttackTemplate, so the one-line cases of makeKind can return whatever
// class they make.
template <class T>
std::unique_ptr<kqAttackTemplate> make(kqHero* hero, int id) {
    return std::make_unique<T>(hero, id);
}

// Chooses the class and fills the fields that belong to one class alone, because its caller sees
// just a kqAttackTemplate. The settings common to all kinds are left to createFromTemplate.
std::unique_ptr<kqAttackTemplate> makeKind(kqHero* hero, const kqSkillTemplateRecord& row) {
    using K = kqSkillTemplateKind;
    const int id = row.id;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when the enum grows. A new kind needs its name in kKinds as well.
    switch (row.kind) {
    case K::NormalAttack: return make<kqBaseNormalAttack>(hero, id);
    case K::DoubleNormalAttack: return make<kqBaseDoubleNormalAttack>(hero, id);
    case K::BackAttack: return make<kqBaseBackAttack>(hero, id);
    case K::NormalCenterAttack: return make<kqBaseNormalCenterAttack>(hero, id);
    case K::MagicAttack: return make<kqBaseMagicAttack>(hero, id);
    case K::MagicAttack2: return make<kqBaseMagicAttack2>(hero, id);
    case K::DoubleMagicAttack: return make<kqBaseDoubleMagicAttack>(hero, id);
    case K::MissileAttack: return make<kqBaseMissileAttack>(hero, id);
    case K::DoubleMissileAttack: return make<kqBaseDoubleMissileAttack>(hero, id);
    case K::AddAttack: return make<kqTableAddAttackSkill>(hero, id);
    case K::AttackBuff: return make<kqBaseAttackBuffSkill>(hero, id);
    case K::BeattackBuff: return make<kqBaseBeattackBuffSkill>(hero, id);
    case K::ReviveAddBuff: return make<kqBaseReviveAddBuffSkill>(hero, id);
    case K::RoundBeginBuff: return make<kqBaseRoundBeginBuffSkill>(hero, id);
    case K::RoundEndBuff: return make<kqBaseRoundEndBuffSkill>(hero, id);
    case K::PreBuff: return make<kqBasePreBuffSkill>(hero, id);
    case K::Revive: {
        auto skill = std::make_unique<kqTableReviveSkill>(hero, id);
        // Copied without a test: a row that leaves these cells empty carries the record's
        // defaults, 0.5 and 30.
        skill->hpBack = row.hpBack;
        skill->roundLimit = row.roundLimit;
        return skill;
    }
    case K::Buff: return make<kqBaseBuffSkill>(hero, id);
    case K::Cure: return make<kqBaseCureSkill>(hero, id);
    case K::CureMp: {
        auto skill = std::make_unique<kqBaseCureMpSkill>(hero, id);
        // May be negative, as the table accepts -1000 to 1000; an empty cell gives 0.
        skill->addMpValue = row.addMpValue;
        return skill;
    }
    case K::Super: return make<kqBaseSuperSkill>(hero, id);
    case K::CenterSuper: return make<kqBaseCenterSuperSkill>(hero, id);
    case K::SuperAddBuff: return make<kqBaseSuperAddBuffSkill>(hero, id);
    case K::SuperCureHp: return make<kqBaseSuperCureHpSkill>(hero, id);
    case K::SuperCureMp: {
        auto skill = std::make_unique<kqBaseSuperCureMpSkill>(hero, id);
        skill->addMpValue = row.addMpValue;
        return skill;
    }
    case K::MagicSuper2: return make<kqBaseMagicSuper2Skill>(hero, id);
    case K::MagicSuperBomb: return make<kqBaseMagicSuperBombSkill>(hero, id);
    case K::MissileSuper: return make<kqBaseMissileSuperSkill>(hero, id);
    case K::MissileBombSuper: return make<kqBaseMissileBombSuperSkill>(hero, id);
    case K::MissileSuperEx: return make<kqBaseMissileSuperSkillEx>(hero, id);
    case K::SuperMissileRain: return make<kqBaseSuperMissileRainSkill>(hero, id);
    case K::SuperFallRain: return make<kqBaseSuperFallRainSkil>(hero, id);
    }
    // Reached only by a value that is no enumerator. The table's load stores none, since it takes
    // its kinds from kKinds.
    return nullptr;
}

}  // namespace

// The settings are copied without a test, so the row wins over what the template's constructor
// chose, zeros included.
std::unique_ptr<kqBaseSkill> kqSkillSystem::createFromTemplate(kqHero* hero, const kqSkillTemplateRecord& row) {
    std::unique_ptr<kqAttackTemplate> skill = makeKind(hero, row);
    if (!skill) return nullptr;
    skill->sideType = row.sideType;
    skill->targetType = row.targetType;
    skill->subTargetType = row.subTargetType;
    skill->targetSexType = row.sexType;
    skill->hitFrame = row.hitFrame;
    skill->setSequenceName(row.sequence);
    // The buff skill's wait before its buffs is the row's hit time.
    if (auto* buff = dynamic_cast<kqBaseBuffSkill*>(skill.get())) buff->t1 = row.hitFrame;
    skill->buffId1 = row.buffId1;
    skill->buffId1Rate = row.buffId1Rate;
    skill->buffId2 = row.buffId2;
    skill->buffId2Rate = row.buffId2Rate;
    skill->passiveTriggerType = row.passiveTrigger;
    // Any trigger but Unknown makes the skill passive. The auto flag has its own cell and does not
    // follow from the trigger.
    skill->isPassiveSkill = row.passiveTrigger != EPassiveTriggerType::Unknown;
    skill->isAutoSkill = row.autoSkill;
    skill->damageRatioByLevel = row.damageRatio;
    skill->hasDamageRatioByLevel = true;
    return skill;
}

std::unique_ptr<kqBaseSkill> kqSkillSystem::createStandIn(kqHero* hero, int skillId) {
    // The last four decimal digits of the id are the slot: 230001 gives 1 and 230004 gives 4.
    const int slot = skillId % 10000;
    if (slot == 1) {
        const kqSkillTable* skills = kqTables::find<kqSkillTable>();
        // The order of the tests matters: the table may be null, and hasRecord guards getRecord.
        // Without a table or a record the skill becomes the melee one, and a record without a
        // damage type is compared as 0.
        const bool magic = skills && skills->hasRecord(skillId) &&
                           skills->getRecord(skillId).damageType.value_or(0) == ESkillDamageType::Magic;
        if (magic) return std::make_unique<kqBaseMagicSuper2Skill>(hero, skillId);
        return std::make_unique<kqBaseSuperSkill>(hero, skillId);
    }
    // The normal attack at its template's own aim and time, ratio 1. In slots 2 to 5 it takes the
    // turns the fighter's sequence gives the slot; unnamed by the sequence and with no trigger,
    // it never runs.
    auto attack = std::make_unique<kqBaseNormalAttack>(hero, skillId);
    // Every slot but 1 ends here, even one above 5, so the function returns a skill for any id.
    kqAimSkill(*attack, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
    return attack;
}
