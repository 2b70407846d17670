/*
 * Plays one charging attack as a chain of timed steps with three cuts. The first cut computes the
 * damage and keeps it in the skill, and the later cuts read it to decide whether to show the enemy
 * being hit. The target is kept the same way, so action must set both up before the steps run.
 */
#include "game/gamecore/skill/kqDaobing.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Daobing) { registry.registerSkill(SKILLID_DAOBING_1, kqSkillMaker<kqDaobing_1>()); }

kqDaobing_1::kqDaobing_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, attackFrame1, ANIMATION_SEQUENCE_SKILL1);
    skillDurationTime = sequenceDuration();
    hitBubbleCount = 3;
    buffId1 = 6;
    buffId1Rate = 0.5;
}

double kqDaobing_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqDaobing_1::action() {
    // Cleared so that the cuts cannot show an earlier use's damage if no new one gets computed.
    damageType = 0;
    damageValue = 0;
    if (!beginUse()) return;
    // Kept as a member because all three cuts strike it from later steps.
    target = targetList.front();
    focusStart();
    const kqVec2 home = self()->getFixPosition();
    const kqVec2 stand = fighterOf(target)->getBeattackPosition(hero);
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    // Each wait starts where the last ended, so the cuts fall 8, 13 and 20 frames after the
    // charge. Those 20 frames are what the closing wait takes off the sequence's length, with 0.15
    // s as its least. Changing a cut's wait means changing that 20 too.
    runSteps({moveTo(FIGHT_CHARGE_TIME, stand), call([this] {
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
              }),
              wait(attackFrame1), call([this] {
                  focusEnd();
                  playHitAnim(1);
              }),
              wait(attackFrame2), call([this] { playHitAnim(2); }), wait(attackFrame3),
              call([this] { playHitAnim(3); }),
              wait(std::max(skillDurationTime - kqFrames(20), 0.15)), moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    triggerBuff();
    popupSkillBubble();
}

void kqDaobing_1::playHitAnim(int n) {
    // Only here is damage dealt. A first cut of 300 costs the enemy 300 in all, and the second and
    // third merely repeat its reaction.
    if (n == 1 && g_CombatFormula) {
        const kqDamageOutcome hit = g_CombatFormula->calcDamage(hero, target, this);
        damageType = hit.result;
        damageValue = static_cast<double>(hit.damage);
    }
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::commonEffectId));
    // A first cut that did no damage leaves all three without the hit reaction, though the common
    // effect still plays.
    if (damageValue > 0) fighterOf(target)->playBehitAnimation(kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
}
