/*
 * Sets up an enemy row strike whose damage ratio is the level's ladder value times the depth
 * factor that Mateng's normal attack works out from the target and this use's target list.
 */
#include "game/gamecore/skill/kqCaiwenji.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqMateng.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"

kqCaiwenji_0::kqCaiwenji_0(kqHero* owner, int id) : kqBaseDoubleNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Row;
}

double kqCaiwenji_0::getDamageRatio(const kqHero* target) const {
    return kqLadderAt(kRatio, getLevel()) * kqMateng_0::depthFactor(target, targetList);
}
