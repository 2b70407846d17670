/*
 * Registers five skills: a missile, a big skill that draws its targets only at the moment of the
 * blow, a reply to a revival, and two passives that work at once. The two long ones run as timed
 * steps that capture this, and hold actioning up from the start until their last step, which then
 * calls onSkillExecEnd(). The reply is entered through doJishi(), since it needs the hero who was
 * revived; its action() only lowers the flag.
 */
#include "game/gamecore/skill/kqGuojia.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battle/kqHeroRef.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Guojia) {
    registry.registerSkill(SKILLID_GUOJIA_0, kqSkillMaker<kqGuojia_0>());
    registry.registerSkill(SKILLID_GUOJIA_1, kqSkillMaker<kqGuojia_1>());
    registry.registerSkill(SKILLID_GUOJIA_2, kqSkillMaker<kqGuojia_2>());
    registry.registerSkill(SKILLID_GUOJIA_3, kqSkillMaker<kqGuojia_3>());
    registry.registerSkill(SKILLID_GUOJIA_4, kqSkillMaker<kqGuojia_4>());
}

namespace {

void howl() {
    if (g_Audio) g_Audio->playSound(kGuojiaHowl);
}

}  // namespace

// ---- Normal attack ------------------------------------------------------------------------------

kqGuojia_0::kqGuojia_0(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.18, ANIMATION_SEQUENCE_PHYATTACK);
}

double kqGuojia_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Big skill: the strategist's blow -----------------------------------------------------------

kqGuojia_1::kqGuojia_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All, kqFrames(25)) {
    // Measured once, at creation.
    setSequenceName(ANIMATION_SEQUENCE_SKILL1);
}

double kqGuojia_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqGuojia_1::action() {
    // The targets are drawn at the blow; the skill plays whether any is left then or not.
    actioning = true;
    const kqVec2 home = self()->getFixPosition();
    // The closing wait starts from the blow, so hitFrame is taken off the skill's length: with the
    // blow at frame 25, a skill of 60 frames waits 60 - 25 + 9 = 44 more. The floor of 3 frames
    // keeps a short one from giving a negative wait.
    runSteps({call([this] {
                  focusStart();
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
                  howl();
              }),
              wait(hitFrame), call([this] { blow(); }),
              wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))), moveTo(FIGHT_RETREAT_TIME, home),
              call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  self()->setMovingFlag(false);
                  castLine("ends");
                  onSkillExecEnd();
              })});
    // These three run as the cast begins, while the steps queued above are still waiting for the
    // blow.
    triggerBuff();
    popupSkillBubble();
    castLine("starts");
}

// Runs as one step of action(), so the draw, the damage and the silence all fall in the same
// moment.
void kqGuojia_1::blow() {
    focusEnd();
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kCastEffect);
    const double silence = kqLadderAt(kSilence, getLevel());
    chooseTargets();
    const double wits = self()->state().value(kqFightValue::Intelligence);
    // The test on intelligence is strict, so an equal is still struck: against his 100, an enemy
    // with 100 is hit and one with 101 is passed over.
    for (kqHero* target : targetList) {
        // A wiser enemy sees through him, unless he is the legion boss.
        if (fighterOf(target)->state().value(kqFightValue::Intelligence) > wits && !self()->isBigBoss()) continue;
        const kqDamageOutcome hit = g_CombatFormula ? g_CombatFormula->calcDamage(hero, target, this) : kqDamageOutcome{};
        // A blow that deals nothing brings neither the hit animation nor a silence roll, and the
        // loop goes on to the next enemy.
        if (hit.damage <= 0) continue;
        fighterOf(target)->playBehitAnimation(kBehitEffect);
        // Each enemy hurt gets a roll of his own, the fraction turned into per mille, so 0.25
        // would go in as 250. The roll stands before the buff system test and is made even without
        // one; swapping the two would skip it.
        if (kqCombatFormula::isSucceedRate(silence * 1000) && g_BuffSystem)
            g_BuffSystem->createBuff(hero, target, kSilenceBuff, 0, 0);
    }
}

// ---- The reply to a revival -----------------------------------------------------------------------

kqGuojia_2::kqGuojia_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimPassive(*this, EPassiveTriggerType::Revived_GuoJia_ImmDead);
    hitFrame = kqFrames(15);
    // Measured once, at creation.
    setSequenceName(ANIMATION_SEQUENCE_SKILL2);
}

void kqGuojia_2::action() { actioning = false; }

// Each call is a fresh roll and not a stored answer, so two calls can differ.
bool kqGuojia_2::isCanTrigger() { return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000); }

void kqGuojia_2::doJishi(kqHero* revived) {
    // The null test comes first, so a call without a hero spends no roll.
    if (!revived || !isCanTrigger()) {
        kqSkillLine(hero, "lets a revival pass");
        return;
    }
    actioning = true;
    const kqVec2 home = self()->getFixPosition();
    // The steps outlast this call, so the revived hero is kept through a kqHeroRef and turned back
    // into a pointer only when the buff is made.
    const kqHeroRef doomed(revived);
    runSteps({call([this, doomed] {
                  if (!isCanTrigger()) return;
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
                  if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kCastEffect);
                  // The buff is given hitFrame, the same 15 frames as the wait that follows, where
                  // the silence of the big skill passes 0.
                  if (g_BuffSystem) g_BuffSystem->createBuff(hero, doomed.get(), kDoomBuff, hitFrame, 0);
                  howl();
              }),
              wait(hitFrame), call([] {}), wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
}

// ---- Magic defence at the show ------------------------------------------------------------------

kqGuojia_3::kqGuojia_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) { kqAimPassive(*this, EPassiveTriggerType::InitShow); }

void kqGuojia_3::action() {
    // No steps follow, so the flag is lowered first and the whole effect is done when this
    // returns.
    actioning = false;
    self()->addBuffMagicDefend(kqLadderAt(kMagicDefend, getLevel()));
    popupSkillBubble();
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::MagicDefendUp, 0, 0, 1);
}

// ---- MP at his death ----------------------------------------------------------------------------

kqGuojia_4::kqGuojia_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimPassive(*this, EPassiveTriggerType::Died_Begin, ETargetType::Random_5);
}

void kqGuojia_4::action() {
    actioning = false;
    const double mp = kqLadderAt(kMp, getLevel());
    chooseTargets();
    for (kqHero* ally : targetList) {
        // He may be drawn himself; he is then passed over and nobody is drawn in his place.
        if (fighterOf(ally)->isSame(self())) continue;
        fighterOf(ally)->addAndDecMp(mp);
        if (g_CombatBubble) g_CombatBubble->showBubble(ally, ECombatBubble::MpUp, 0, 0, 1);
    }
    // Only an empty draw ends without a sign. A list that holds him alone gives no MP but still
    // shows the bubble and the effect.
    if (targetList.empty()) return;
    popupSkillBubble();
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kGiftEffect);
}
