/*
 * Registers the light cavalry's two skills and sets their aim, timing, damage ratios and coma
 * chance; the base templates carry out the strikes.
 */
#include "game/gamecore/skill/kqQianqibing.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Qianqibing) {
    registry.registerSkill(SKILLID_QIANQIBING_0, kqSkillMaker<kqQianqibing_0>());
    registry.registerSkill(SKILLID_QIANQIBING_1, kqSkillMaker<kqQianqibing_1>());
}

kqQianqibing_0::kqQianqibing_0(kqHero* owner, int id) : kqBaseDoubleNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(10), ANIMATION_SEQUENCE_PHYATTACK);
    needlessFrame = kqFrames(10);
}

double kqQianqibing_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

kqQianqibing_1::kqQianqibing_1(kqHero* owner, int id) : kqBaseSuperSkill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    buffId1 = kComaBuff;
    // Fixed when the skill is made, from 0.3 up to 0.5 on the ladder.
    buffId1Rate = kqLadderAt(kComa, getLevel());
}

double kqQianqibing_1::getDamageRatio(const kqHero*) const { return kRatio; }
