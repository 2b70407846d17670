/*
 * Registers a melee attack that can also fire outside its owner's own turn, as an answer to an
 * enemy's skill. The answer rolls its chance, then queues one chain of timed steps: charge,
 * strike, break, return and end. The steps work on the skill's own targetList and running flag, so
 * the skill object has to outlive the chain.
 */
#include "game/gamecore/skill/kqZhangchunhua.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Zhangchunhua) {
    registry.registerSkill(SKILLID_ZHANGCHUNHUA_3, kqSkillMaker<kqZhangchunhua_3>());
}

kqZhangchunhua_3::kqZhangchunhua_3(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
}

void kqZhangchunhua_3::leadAnswer(kqHero* attacker) {
    if (!hero || !attacker || fighterOf(attacker)->isDie()) return;
    // The rate is per mille, so 400 passes 40 % of the time. Nothing has been changed yet, so a
    // failed roll leaves no flag or target behind.
    if (!kqCombatFormula::isSucceedRate(kAnswerRate)) return;
    actioning = true;
    // The list is filled by hand instead of by a target choice, so the strike can only reach the
    // hero being answered.
    targetList = {attacker};
    const double d = sequenceDuration();
    const kqVec2 home = self()->getFixPosition();
    // Both points are taken before the first step: home must be read before she moves, and the
    // charge goes to where the attacker stood at the roll.
    const kqVec2 stand = fighterOf(attacker)->getBeattackPosition(hero);
    kqSkillLine(hero, "answers a lead skill");
    runSteps({wait(kAnswerDelay), call([this, stand] {
                  self()->setMovingFlag(true);
                  self()->setDesPos(stand.x, stand.y);
              }),
              moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(true); }), wait(hitFrame), call([this] {
                  strikeStep(targetList, [this](kqHero* target) {
                      // The target may have no skill under way by the time the blow lands.
                      if (fighterOf(target)->getCurrentSkill()) fighterOf(target)->getCurrentSkill()->breakSkill();
                      if (g_BuffSystem) g_BuffSystem->createBuff(hero, target, kBreakBuff);
                  });
              }),
              wait(std::max(d - hitFrame, 0.1)), moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
}
