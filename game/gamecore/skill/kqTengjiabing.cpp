/*
 * Sets up and runs four skills, two of them cast in battle and two applied when the hero enters.
 * The big skill plays a timed list of steps and does its real work in raiseStep, in the middle of
 * that list. The lash only sets values and leaves the cast to its base class. The two passives
 * change the fighter at once and clear actioning first, as they have no steps to wait for.
 */
#include "game/gamecore/skill/kqTengjiabing.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Tengjiabing) {
    registry.registerSkill(SKILLID_TENGJIABING_1, kqSkillMaker<kqTengjiabing_1>());
    registry.registerSkill(SKILLID_TENGJIABING_2, kqSkillMaker<kqTengjiabing_2>());
    registry.registerSkill(SKILLID_TENGJIABING_3, kqSkillMaker<kqTengjiabing_3>());
    registry.registerSkill(SKILLID_TENGJIABING_4, kqSkillMaker<kqTengjiabing_4>());
}

// ---- Big skill ----------------------------------------------------------------------------------

kqTengjiabing_1::kqTengjiabing_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    // Aims at its own side, and Random_5 does not exclude the caster, so the troop can be among
    // those it raises.
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

bool kqTengjiabing_1::isReduceEnemyDefend() const {
    // The chance is scaled to thousandths: 0.4 is passed as 400. Calling this twice would make two
    // draws with possibly different answers.
    return kqCombatFormula::isSucceedRate(kqLadderAt(kCutChance, getLevel()) * 1000);
}

// Nothing is scheduled when beginUse refuses. Otherwise raiseStep runs 25 + 22 = 47 frames after
// the start, and the move home begins 25 frames after that.
void kqTengjiabing_1::action() {
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // The waits are its own, whatever the length of its animation.
    runSteps({call([this] {
                  riseStep(false);
                  if (g_EffectSystem)
                      g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
                  kqSkillSound("sound/action/effect_huo_attack.mp3");
                  focusStart();
              }),
              wait(kqFrames(25)), call([this] {
                  focusEnd();
                  kqSkillSound("sound/action/attact_tengjiabing_skill2.mp3");
              }),
              wait(kqFrames(22)), call([this] { raiseStep(); }), wait(kqFrames(25)), moveTo(FIGHT_RETREAT_TIME, home),
              call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(false); })});
}

void kqTengjiabing_1::raiseStep() {
    // Works on the targets chosen for this cast. Both gains are added to each ally, but only one
    // bubble is shown for the pair.
    for (kqHero* ally : targetList) {
        fighterOf(ally)->addBuffPhysicAttack(kGain);
        fighterOf(ally)->addBuffMagicAttack(kGain);
        if (g_CombatBubble) g_CombatBubble->showBubble(ally, ECombatBubble::PhysicAttackUp, 0, 0, 1);
    }
    // One draw decides for the whole enemy side, so either all living enemies lose defence or none
    // does. The draw stands first in the condition and is made even without a battle system.
    if (isReduceEnemyDefend() && g_CombatSystem)
        for (kqHero* enemy : g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(self()->getForceType()), true))
            fighterOf(enemy)->reduceBuffPhysicDefend(kCut);
    kqSkillSound("sound/action/effect_baozha.mp3");
}

// ---- The lash -----------------------------------------------------------------------------------

kqTengjiabing_2::kqTengjiabing_2(kqHero* owner, int id) : kqBaseMagicAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(15), ANIMATION_SEQUENCE_SKILL2);
    isAutoSkill = true;
    buffId1 = kComaBuff;
    // Read once, here, unlike the passives below, which read their ladders when they act.
    buffId1Rate = kqLadderAt(kComa, getLevel());
}

// ---- The rattan armour --------------------------------------------------------------------------

kqTengjiabing_3::kqTengjiabing_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    // Its sequence only sets when the buff's bubble shows.
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqTengjiabing_3::action() {
    actioning = false;
    self()->addBuffPhysicDefend(kqLadderAt(kDefend, getLevel()));
    // The buff fields are filled before triggerBuff is called, with a rate of 1 where the lash
    // uses a chance from its ladder.
    buffId1 = kArmourBuff;
    buffId1Rate = 1;
    triggerBuff();
    popupSkillBubble();
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::PhysicDefendUp, 0, 0, 1);
}

// ---- The counter-attack -------------------------------------------------------------------------

kqTengjiabing_4::kqTengjiabing_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    // No animation sequence and no hit frame: the skill has nothing to play.
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqTengjiabing_4::action() {
    actioning = false;
    // Only stores the chance on the fighter; the blow struck back is not made by this class.
    self()->setRebackFightRate(kqLadderAt(kChance, getLevel()));
    popupSkillBubble();
    kqSkillLine(hero, "passive skill fires");
}
