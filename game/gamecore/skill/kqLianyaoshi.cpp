/*
 * One resource ties two of these skills together: the big skill may add a NaHun point to the
 * owner's energy part as its last step runs, and doDiDang takes one away when a killing hit comes.
 * The big skill queues its own timed steps. The balm and the answer to a strike leave their course
 * to base templates, which they fill with a buff id, a rate and, for the balm, a callback.
 */
#include "game/gamecore/skill/kqLianyaoshi.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Lianyaoshi) {
    registry.registerSkill(SKILLID_LIANYAOSHI_1, kqSkillMaker<kqLianyaoshi_1>());
    registry.registerSkill(SKILLID_LIANYAOSHI_2, kqSkillMaker<kqLianyaoshi_2>());
    registry.registerSkill(SKILLID_LIANYAOSHI_3, kqSkillMaker<kqLianyaoshi_3>());
    registry.registerSkill(SKILLID_LIANYAOSHI_4, kqSkillMaker<kqLianyaoshi_4>());
}

// ---- Big skill: the strike that may earn NaHun ---------------------------------------------------

kqLianyaoshi_1::kqLianyaoshi_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MaxHp, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

double kqLianyaoshi_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqLianyaoshi_1::action() {
    // Measured before the steps are built, since the wait after the strike is computed from it.
    skillDurationTime = sequenceDuration();
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // Called at the hit time and again one frame later, just before the strike, so focusEnd has to
    // bear two calls in one cast.
    const auto release = [this] {
        focusEnd();
    };
    // The wait after the strike is what is left of the animation plus nine frames: 40 frames with
    // the hit at 25 leave 15 + 9 = 24. The floor of three frames keeps it positive when the
    // animation is shorter than the hit time.
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
                  if (g_EffectSystem)
                      for (kqHero* target : targetList)
                          g_EffectSystem->createInstantEffect(target,
                                                              kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
              }),
              wait(hitFrame), call(release), wait(kqFrames(1)), call([this, release] {
                  release();
                  strikeStep(targetList);
              }),
              wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  // The draw comes first, so it is made even for a fighter without an energy part.
                  // A cast that stops before this last step earns no point.
                  if (kqCombatFormula::isSucceedRate(kNaHunChance) && self()->energyPart()) self()->energyPart()->addNaHun();
                  actioning = false;
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    triggerBuff();
    kqSkillLine(hero, "big skill starts");
}

// ---- The balm ------------------------------------------------------------------------------------

kqLianyaoshi_2::kqLianyaoshi_2(kqHero* owner, int id) : kqBaseBuffSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MinHpPercent, 0, ANIMATION_SEQUENCE_SKILL2);
    isAutoSkill = true;
    t1 = kqFrames(15);
    t2 = 0.25;
    buffId1 = kBalmBuff;
    // A fraction, so 1 is certain; kNaHunChance, in contrast, is per mille.
    buffId1Rate = 1;
    // The template reaches the heal through this callback. It holds the object's address, so the
    // skill must stay where it was made.
    setCustomExtraAction([this] { myExtraAction(); });
}

void kqLianyaoshi_2::myExtraAction() {
    const double share = kqLadderAt(kHeal, getLevel());
    for (kqHero* target : targetList) {
        // Rounded up: at level 1 a target with 1010 maximum HP gets 50.5, so 51. The caster is
        // passed along as the source.
        fighterOf(target)->addAndDecHp(std::ceil(fighterOf(target)->state().maxHp() * share), false, 1, 0, self());
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    }
}

// ---- NaHun against a killing hit -------------------------------------------------------------------

kqLianyaoshi_3::kqLianyaoshi_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_PHYATTACK);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::DeathAttack_NahunCheck;
}

// Nothing happens on a normal trigger; the work is in doDiDang, whose result tells the caller
// whether the hit is cancelled.
void kqLianyaoshi_3::action() { actioning = false; }

bool kqLianyaoshi_3::doDiDang(kqHero*) {
    // This test comes before any show or spending, so a refusal leaves no trace and the count
    // never drops below 0 here. The animation and effect that follow play on the owner, whoever
    // the hit was meant for.
    if (!self()->energyPart() || self()->energyPart()->getNaHun() <= 0) return false;
    if (self()->animationPart()) self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), HERO_ANIMATION_MIX);
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    self()->energyPart()->decNaHun();
    popupSkillBubble();
    kqSkillLine(hero, "spends a NaHun point on a killing hit");
    return true;
}

// ---- The poisoned body -------------------------------------------------------------------------------

kqLianyaoshi_4::kqLianyaoshi_4(kqHero* owner, int id) : kqBaseBeattackBuffSkill(owner, id) {
    // The side LastAttacker turns the target type Self into the one who struck, not the owner.
    sideType = ESideType::LastAttacker;
    targetType = ETargetType::Self;
    subTargetType = ESubTargetType::All;
    buffId1 = kPoisonBuff;
    buffId1Rate = kqLadderAt(kChance, getLevel());
}
