/*
 * Registers two skills and fills in what their templates need: aim and timing for the attack, a
 * rate and a share for the passive that heals.
 */
#include "game/gamecore/skill/kqDunqibing.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Dunqibing) {
    registry.registerSkill(SKILLID_DUNQIBING_0, kqSkillMaker<kqDunqibing_0>());
    registry.registerSkill(SKILLID_DUNQIBING_2, kqSkillMaker<kqDunqibing_2>());
}

kqDunqibing_0::kqDunqibing_0(kqHero* owner, int id) : kqBaseDoubleNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
    needlessFrame = kqFrames(14);
}

double kqDunqibing_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

kqDunqibing_2::kqDunqibing_2(kqHero* owner, int id) : kqBaseDamage2CureHpBackSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    // The two numbers are on different scales: a rate of 100 per mille is one hit in ten, while a
    // share of 0.15 is a plain fraction.
    damage2CureRate = kRate;
    damage2CurePercent = kqLadderAt(kShare, getLevel());
}
