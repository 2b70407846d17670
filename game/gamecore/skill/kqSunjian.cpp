/*
 * Defines the five skill classes of another hero: two attacks with their own step lists, a normal
 * attack that leaves its course to the base class, and two passives. The big skill splits its
 * targets by comparing Force, and the charge at one enemy pays MP to the hero once he is home. One
 * passive runs at InitShow and only sets a percentage on the fighter, while the other runs at the
 * start of his death and either strengthens one ally or heals those drawn. The level enters
 * through ladders read when a value is needed.
 */
#include "game/gamecore/skill/kqSunjian.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

KQ_DEFINE_SKILLS(Sunjian) {
    registry.registerSkill(SKILLID_SUNJIAN_0, kqSkillMaker<kqSunjian_0>());
    registry.registerSkill(SKILLID_SUNJIAN_1, kqSkillMaker<kqSunjian_1>());
    registry.registerSkill(SKILLID_SUNJIAN_2, kqSkillMaker<kqSunjian_2>());
    registry.registerSkill(SKILLID_SUNJIAN_3, kqSkillMaker<kqSunjian_3>());
    registry.registerSkill(SKILLID_SUNJIAN_4, kqSkillMaker<kqSunjian_4>());
}

namespace {

// Reads the value from the fighter's state at the time of the call, so changes to Force during the
// battle count in the comparison.
double forceOf(const kqHero* hero) { return fighterOf(hero)->state().value(kqFightValue::Force); }

}  // namespace

// ---- Normal attack ------------------------------------------------------------------------------

kqSunjian_0::kqSunjian_0(kqHero* owner, int id) : kqBaseMagicAttack(owner, id) {
    // Only the aim and the ratio are set here; the course of the attack comes from
    // kqBaseMagicAttack.
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(18), ANIMATION_SEQUENCE_PHYATTACK);
}

double kqSunjian_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Big skill: Force against Force -------------------------------------------------------------

kqSunjian_1::kqSunjian_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All, kqFrames(25)) {}

double kqSunjian_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqSunjian_1::action() {
    if (!beginCast()) return;
    // Taken before the rise steps are built, because homeSteps needs the place to return to.
    const kqVec2 home = self()->getFixPosition();
    // The callback only shows the effect on the targets; the blow itself follows a third of a
    // second later, after attackHitDelayTime.
    std::vector<kqTimedStep> steps = riseSteps([this] {
        if (!g_EffectSystem) return;
        for (kqHero* target : targetList)
            g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
    });
    // The last wait takes out the time already spent and never falls below 3 frames. With 1.0
    // second left after the hit frame it is 1.0 - 0.333 + 0.45, about 1.12 seconds.
    steps.insert(steps.end(),
                 {wait(attackHitDelayTime), call([this] { blow(); }),
                  wait(std::max(skillDurationTime - hitFrame - attackHitDelayTime + 0.45, kqFrames(3)))});
    for (auto& step : homeSteps(home)) steps.push_back(step);
    runSteps(std::move(steps));
    castLine("starts");
}

// Decides target by target, so one cast can damage some enemies and drain others.
void kqSunjian_1::blow() {
    for (kqHero* target : targetList) {
        // A tie counts as strong enough to be struck: against his 80, an enemy with 80 takes the
        // blow and one with 79 loses 30 MP. His own Force is read anew for each target.
        if (forceOf(target) >= forceOf(hero)) {
            // The list of one keeps the damage to this target; passing targetList would strike the
            // weaker ones too.
            strikeStep({target});
            continue;
        }
        // The weaker lose heart instead of blood.
        fighterOf(target)->addAndDecMp(-kWeakerMpLoss);
        // The bubble appears whatever MP the target had, since the amount is not checked here.
        if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::MpDown, 0, 0, 1);
    }
}

// ---- Active skill: the charge at the strongest arm ---------------------------------------------------

kqSunjian_2::kqSunjian_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MaxPhyAttack, kqFrames(18), ANIMATION_SEQUENCE_SKILL2);
}

// The level does not change the damage of this skill; it shows in the MP he gets back.
double kqSunjian_2::getDamageRatio(const kqHero*) const { return 1; }

void kqSunjian_2::action() {
    if (!beginCast()) return;
    const double d = skillDurationTime;
    const kqVec2 home = self()->getFixPosition();
    // The stand point is asked for once, at the cast, and both the destination and the charge step
    // use it. front() needs the non-empty list that beginCast must have left.
    const kqVec2 stand = fighterOf(targetList.front())->getBeattackPosition(hero);
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    runSteps({moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(true); }), wait(hitFrame),
              call([this] { strikeStep(targetList); }), wait(std::max(d - hitFrame, kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  // Paid after the retreat and before endStep, by level from 1 to 10 MP, whether
                  // or not the strike did damage.
                  self()->addAndDecMp(kqLadderAt(kMp, getLevel()));
                  if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::MpUp, 0, 0, 1);
                  endStep(true);
              })});
}

// ---- The void ------------------------------------------------------------------------------------

kqSunjian_3::kqSunjian_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    // No hit frame and no animation are given, because the skill acts within a single call.
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

// Does its work at once and queues no steps, so it has to lower the running flag itself. The
// percentage stays with the fighter afterwards; this class does not take it back.
void kqSunjian_3::action() {
    self()->setHitImmunePercent(kqLadderAt(kImmune, getLevel()));
    actioning = false;
    popupSkillBubble();
}

// ---- At his death ---------------------------------------------------------------------------------

kqSunjian_4::kqSunjian_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    // Aims at his own side, and the draw can include the hero himself, which is why bequeath skips
    // him in both loops.
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, kqFrames(11), ANIMATION_SEQUENCE_SKILL4);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::Died_Begin;
}

double kqSunjian_4::getDamageRatio(const kqHero*) const { return kqLadderAt(kCure, getLevel()); }

void kqSunjian_4::action() {
    if (!beginUse()) return;
    // The flag is lowered in a step of its own straight after the gift, with no retreat or closing
    // wait.
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] { bequeath(); }),
              call([this] { actioning = false; })});
    popupSkillBubble();
    kqSkillLine(hero, "leaves his strength at his death");
}

// Gives the strength to the first fitting ally in the order of the draw, or heals if there is
// none. A draw of himself, one from another country and two of Wu strengthens only the first of
// Wu; a draw of himself and two from other countries heals those two.
void kqSunjian_4::bequeath() {
    const double bonus = kqLadderAt(kBonus, getLevel());
    // The allies are drawn again: this draw, not the first, decides.
    chooseTargets();
    for (kqHero* ally : targetList) {
        if (fighterOf(ally)->isSame(self()) || fighterOf(ally)->getCountry() != ECountryType::ECountryType_Wu) continue;
        // The same bonus goes to all five values, 0.1 to 0.2 by level, although the bubble below
        // speaks only of physical attack.
        fighterOf(ally)->addBuffPhysicAttack(bonus);
        fighterOf(ally)->addBuffPhysicDefend(bonus);
        fighterOf(ally)->addBuffMagicAttack(bonus);
        fighterOf(ally)->addBuffMagicDefend(bonus);
        fighterOf(ally)->addBuffMaxHp(bonus);
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(ally, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
        if (g_CombatBubble) g_CombatBubble->showBubble(ally, ECombatBubble::PhysicAttackUp, 0, 0, 1);
        // Leaving here keeps the gift to one ally and keeps the heal below from running as well.
        return;
    }
    // Reached only when the draw held no other Wu ally. If it held nobody but himself, nothing
    // happens.
    for (kqHero* ally : targetList) {
        if (fighterOf(ally)->isSame(self())) continue;
        // The skill passes itself along, so the cure can ask it for its ratio.
        if (g_CombatFormulaCure) g_CombatFormulaCure->calcCure(hero, ally, this);
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(ally, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    }
}
