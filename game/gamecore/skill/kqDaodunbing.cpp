/*
 * Raises a shield buff on the hero himself and then sets how much it cuts. The buff is created by
 * the common trigger at the hit frame, and the same step finds it again and writes the level's
 * share into it. Unlike a skill that triggers its buff on starting, this one makes the hero wait
 * for it.
 */
#include "game/gamecore/skill/kqDaodunbing.hpp"

#include <algorithm>
#include <memory>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/buff/kqControlBuffs.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Daodunbing) { registry.registerSkill(SKILLID_DAODUNBING_1, kqSkillMaker<kqDaodunbing_1>()); }

kqDaodunbing_1::kqDaodunbing_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, kqFrames(45), ANIMATION_SEQUENCE_SKILL1);
    skillDurationTime = sequenceDuration();
    // The trigger works from these two fields; the rate of 1 makes the shield certain, and the
    // step that sets its share counts on finding it.
    buffId1 = kShieldBuff;
    buffId1Rate = 1;
}

double kqDaodunbing_1::getFixPhysicRoundReduce() const { return kqLadderAt(kCut, getLevel()); }

void kqDaodunbing_1::action() {
    if (!beginUse()) return;
    // The dark layer hides itself, and frees the others, 1.5 s on.
    focusStart();
    const kqVec2 home = self()->getFixPosition();
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  // Must come before the loop below, which looks up the buff this call creates.
                  triggerBuff();
                  popupSkillBubble();
                  if (g_CombatSystem) g_CombatSystem->resumeExclude(hero);
                  // Leaves this step only; the retreat and the end of the use still follow.
                  if (!g_BuffSystem) return;
                  // The cast gives null when a target lacks the buff or holds one of another
                  // class, and that target is skipped. At a ladder value of 0.6, the shield is set
                  // to take off 0.6 of a physical blow.
                  for (kqHero* target : targetList)
                      if (auto* shield =
                              dynamic_cast<kqFixPhysicRoundReduce*>(g_BuffSystem->getHeroBuff(target, kShieldBuff).get()))
                          shield->setFixPhysicRoundReduce(getFixPhysicRoundReduce());
              }),
              wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  actioning = false;
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    kqSkillLine(hero, "big skill starts");
}
