/*
 * Sets up five skills almost wholly through their constructors, which fill in the target, timing
 * and buff fields that the template classes work with. Damage ratios are looked up on each call,
 * while the buff chances are fixed when the skill is made. Only the spreading strike adds
 * behaviour of its own, through a callback that its template runs after the blows.
 */
#include "game/gamecore/skill/kqLuxun.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Luxun) {
    registry.registerSkill(SKILLID_LUXUN_0, kqSkillMaker<kqLuxun_0>());
    registry.registerSkill(SKILLID_LUXUN_1, kqSkillMaker<kqLuxun_1>());
    registry.registerSkill(SKILLID_LUXUN_2, kqSkillMaker<kqLuxun_2>());
    registry.registerSkill(SKILLID_LUXUN_3, kqSkillMaker<kqLuxun_3>());
    registry.registerSkill(SKILLID_LUXUN_4, kqSkillMaker<kqLuxun_4>());
}

// ---- Missile and burn ---------------------------------------------------------------------------

kqLuxun_0::kqLuxun_0(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.18, ANIMATION_SEQUENCE_PHYATTACK);
    buffId1 = kBurnBuff;
    // A chance, not a certainty: 0.2 is one roll in five.
    buffId1Rate = 0.2;
}

// ---- Rain of missiles ---------------------------------------------------------------------------

kqLuxun_1::kqLuxun_1(kqHero* owner, int id) : kqBaseSuperMissileRainSkill(owner, id) {
    sideType = ESideType::Enemy;
    targetType = ETargetType::Random_5;
    subTargetType = ESubTargetType::All;
}

// ---- The spreading strike -----------------------------------------------------------------------

kqLuxun_2::kqLuxun_2(kqHero* owner, int id) : kqBaseMagicAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, 0.25, ANIMATION_SEQUENCE_SKILL2);
    // The callback holds this and reads targetList when it runs, so it sees the targets of the
    // current cast and not those at construction.
    setHitAllExtraAction([this] { checkJiuqiBuff(); });
}

void kqLuxun_2::checkJiuqiBuff() {
    // -1 stands for no target with the buff, and then nothing spreads. Otherwise the carrier's
    // side is remembered, and those on it without the buff receive it; carriers are passed over so
    // that they are not given it twice. One carrier among three heroes means two new buffs.
    int side = -1;
    for (const kqHero* target : targetList)
        if (fighterOf(target)->hasBuff(kBurnBuff)) side = fighterOf(target)->getForceType();
    if (side < 0 || !g_CombatSystem || !g_BuffSystem) return;
    for (kqHero* other : g_CombatSystem->getHeros(side, true))
        if (!fighterOf(other)->hasBuff(kBurnBuff)) g_BuffSystem->createBuff(hero, other, kBurnBuff, 0, 0);
}

// ---- Curse on the attacker ----------------------------------------------------------------------

kqLuxun_3::kqLuxun_3(kqHero* owner, int id) : kqBaseBeattackBuffSkill(owner, id) {
    sideType = ESideType::LastAttacker;
    targetType = ETargetType::Self;
    subTargetType = ESubTargetType::All;
    buffId1 = kCurseBuff;
    // Read once at construction, so a later change of level does not reach this chance.
    buffId1Rate = kqLadderAt(kCurseRate, getLevel());
}

// ---- Fire immunity ------------------------------------------------------------------------------

kqLuxun_4::kqLuxun_4(kqHero* owner, int id) : kqBasePreBuffSkill(owner, id) {
    passiveTriggerType = EPassiveTriggerType::InitShow;
    sideType = ESideType::Self;
    targetType = ETargetType::Self;
    subTargetType = ESubTargetType::All;
    setSequenceName(ANIMATION_SEQUENCE_SKILL4);
    // Takes effect as soon as the skill is made, with no action() needed. A skill built without a
    // hero skips it, as there is no fighter to mark.
    if (hero) self()->setImmuneSkillProperty(ESkillType::ESkillType_Huo);
}
