/*
 * Sets up the death squad's skills and runs its big skill and its heal. The big skill is aimed at
 * its owner, so targetList holds no enemy; enemies() looks for one separately, once before the
 * cast and again at the blow. In between, payStep() takes the HP and raises the attack, so the
 * blow is worked out with the raise in place. The heal passive acts in a single call when a kill
 * triggers it.
 */
#include "game/gamecore/skill/kqXiangdengsishi.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kits/kqXiandengsishiKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

KQ_DEFINE_SKILLS(Xiangdengsishi) {
    registry.registerSkill(SKILLID_XIANGDENGSISHI_1, kqSkillMaker<kqXiangdengsishi_1>());
    registry.registerSkill(SKILLID_XIANGDENGSISHI_3, kqSkillMaker<kqXiangdengsishi_3>());
    registry.registerSkill(SKILLID_XIANGDENGSISHI_4, kqSkillMaker<kqXiangdengsishi_4>());
}

// ---- Big skill ----------------------------------------------------------------------------------

kqXiangdengsishi_1::kqXiangdengsishi_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

std::vector<kqHero*> kqXiangdengsishi_1::enemies() const {
    // The selector wants a skill it could modify, hence the cast inside this const method.
    return kqTargetHandler::selectTarget(hero, const_cast<kqXiangdengsishi_1*>(this), ESideType::Enemy,
                                         ETargetType::Default, ESubTargetType::All, getTargetSexType());
}

void kqXiangdengsishi_1::action() {
    chooseTargets();
    if (targetList.empty()) {
        actioning = false;
        return;
    }
    const kqVec2 home = self()->getFixPosition();
    // With no enemy it pays nothing.
    const std::vector<kqHero*> front = enemies();
    // This test must come before any step is queued, because the HP is paid long before the blow.
    // The skill counts as in action only once both target tests have passed.
    if (front.empty()) {
        actioning = false;
        return;
    }
    actioning = true;
    const double d = sequenceDuration();
    // The charge goes to this point even if blowStep() later finds another enemy in front, since
    // the position is not worked out again.
    const kqVec2 strike = fighterOf(front.front())->getBeattackPosition(hero);
    self()->setMovingFlag(true);
    self()->setDesPos(strike.x, strike.y);
    // The payment falls at hitFrame, and the charge waits for the rest of the sequence plus 0.3
    // seconds, but at least 0.1. If the sequence ends right at hitFrame, the wait is 0.3. The blow
    // lands 10 frames after the charge arrives, and the retreat starts 15 frames later.
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
              }),
              wait(hitFrame), call([this] { payStep(); }), wait(std::max(d - hitFrame + 0.3, 0.1)),
              moveTo(FIGHT_CHARGE_TIME, strike), call([this] {
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
                  if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kChargeEffect);
              }),
              wait(kqFrames(10)), call([this] { blowStep(); }), wait(kqFrames(15)), moveTo(FIGHT_RETREAT_TIME, home),
              call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
}

// The cost follows current HP, so it shrinks from cast to cast: at 0.3, a fighter with 1000 HP
// pays 300, and with the 700 left it next pays 210.
void kqXiangdengsishi_1::payStep() {
    focusEnd();
    // Rounded away from zero: at least 1 HP, so a fighter at 1 HP dies of it.
    self()->addAndDecHp(-self()->state().hp() * kqLadderAt(kCost, getLevel()), false, 1, 0);
    // Each cast adds its gain again, and nothing in this skill takes it back.
    self()->addBuffPhysicAttack(kqLadderAt(kGain, getLevel()));
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::PhysicAttackUp, 0, 0, 1);
    // The flame is display alone: without the kit, the cost and the gain still stand.
    if (auto* kit = self()->kitAs<kqXiandengsishiKit>()) kit->showFireMark(*self());
}

void kqXiangdengsishi_1::blowStep() {
    bool first = true;
    for (kqHero* target : enemies()) {
        const kqDamageOutcome hit = g_CombatFormula ? g_CombatFormula->calcDamage(hero, target, this) : kqDamageOutcome{};
        // A blow without damage gives no hit animation and leaves the first-hit call open. If one
        // target takes 0 and the next 40, onFirstHited() goes to the second.
        if (hit.damage <= 0) continue;
        fighterOf(target)->playBehitAnimation(kBehitEffect);
        if (first) onFirstHited(target);
        first = false;
    }
}

// ---- The heal of a kill -------------------------------------------------------------------------

kqXiangdengsishi_3::kqXiangdengsishi_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::killTarget;
}

void kqXiangdengsishi_3::action() {
    actioning = false;
    // Measured on maximum HP, unlike the big skill's cost: with 1200 maximum HP, 0.1 gives back
    // 120 however low the fighter stands.
    self()->addAndDecHp(self()->state().maxHp() * kqLadderAt(kHeal, getLevel()), false, 1);
    popupSkillBubble();
}

// ---- Its fall -----------------------------------------------------------------------------------

kqXiangdengsishi_4::kqXiangdengsishi_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::LastAttacker, ETargetType::Self, kqFrames(10), nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::Died_Begin;
}
