/*
 * Runs five skills in two manners. The two strikes only fill in the settings of kqBaseMagicAttack2
 * and let it do the cast, while the other three have an action() of their own. The big skill
 * queues timed steps and keeps its place in the buff cycle in a member that outlives the cast. The
 * two passives answer an event, a debuff or a killing blow, within the call, and both move HP by a
 * rounded-up share of her maximum.
 */
#include "game/gamecore/skill/kqHuangyueying.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

KQ_DEFINE_SKILLS(Huangyueying) {
    registry.registerSkill(SKILLID_HUANGYUEYING_0, kqSkillMaker<kqHuangyueying_0>());
    registry.registerSkill(SKILLID_HUANGYUEYING_1, kqSkillMaker<kqHuangyueying_1>());
    registry.registerSkill(SKILLID_HUANGYUEYING_2, kqSkillMaker<kqHuangyueying_2>());
    registry.registerSkill(SKILLID_HUANGYUEYING_3, kqSkillMaker<kqHuangyueying_3>());
    registry.registerSkill(SKILLID_HUANGYUEYING_4, kqSkillMaker<kqHuangyueying_4>());
}

// ---- Silencing strike ---------------------------------------------------------------------------

kqHuangyueying_0::kqHuangyueying_0(kqHero* owner, int id) : kqBaseMagicAttack2(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(10), ANIMATION_SEQUENCE_PHYATTACK);
    attackHitDelayTime = kqFrames(5);
    buffId1 = kSilenceBuff;
    buffId1Rate = 0.3;
}

// ---- Big skill: the cycle of five ---------------------------------------------------------------

kqHuangyueying_1::kqHuangyueying_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All, kqFrames(25)),
      attackHitDelayTime(kqFrames(10)) {}

// 18 gives 60, the last id 62 wraps to 17, and an id outside the cycle starts it over at 17. The
// test for not found must come first, as stepping past end() is not allowed.
int kqHuangyueying_1::nextInCycle(int buffId) {
    const auto at = std::find(kCycle.begin(), kCycle.end(), buffId);
    return at == kCycle.end() || at + 1 == kCycle.end() ? kCycle.front() : *(at + 1);
}

// Enemies are struck one at a time so that each blow is paired with its own step of the cycle. The
// member starts at 62, so a first cast on three enemies hands out 17, 18 and 60, and the next cast
// opens with 61.
void kqHuangyueying_1::blow() {
    for (kqHero* target : targetList) {
        strikeStep({target});
        // A dodged or immune blow still moves the cycle on and hands its buff.
        lastPropertyBuffId = nextInCycle(lastPropertyBuffId);
        if (g_BuffSystem) g_BuffSystem->createBuff(hero, target, lastPropertyBuffId, 0, 0);
    }
}

void kqHuangyueying_1::action() {
    if (!beginCast()) return;
    // Taken before any step runs, so that the retreat leads back to where she stood at the start
    // of the cast.
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = {call([this] {
        if (g_Audio) g_Audio->playSound(kVoice);
    })};
    for (kqTimedStep& step : riseSteps([this] {
             if (!g_EffectSystem) return;
             const int enemySide = kqCombatDefine::getFlipForceType(self()->getForceType());
             g_EffectSystem->createBombEffect(hero, enemySide, kqCombatDefine::getFormationRowCenterPos(enemySide, 5),
                                              kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId), 0);
         }))
        steps.push_back(std::move(step));
    // The wait after the blow is what is left of the animation plus 9 frames, but at least 3. With
    // a sequence of 40 frames, a hitFrame of 25 and the delay of 10, it is 14 frames; a sequence
    // of 25 would give -1 and so waits 3.
    steps.insert(steps.end(), {wait(attackHitDelayTime), call([this] { blow(); }),
                               wait(std::max(skillDurationTime - hitFrame - attackHitDelayTime + kqFrames(9), kqFrames(3))),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
                               call([this] {
                                   // Lowered before the end is told, so that whatever
                                   // onSkillExecEnd() sets going finds this cast over.
                                   actioning = false;
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
    // No buff is set: the trigger only draws its own selection, as every cast does.
    triggerBuff();
    popupSkillBubble();
}

// ---- Strike with buff 32 ------------------------------------------------------------------------

kqHuangyueying_2::kqHuangyueying_2(kqHero* owner, int id) : kqBaseMagicAttack2(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, kqFrames(17), ANIMATION_SEQUENCE_SKILL2);
    attackHitDelayTime = kqFrames(1);
    buffId1 = kBuff;
    buffId1Rate = 1;
}

// ---- Cleansing for HP ---------------------------------------------------------------------------

kqHuangyueying_3::kqHuangyueying_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::BeDebuffed;
}

void kqHuangyueying_3::action() {
    triggerBuff();
    popupSkillBubble();
    // The minus stands outside the rounding, so the cost is rounded up: 0.15 of 1001 is 150.15,
    // and 151 HP go. It is reckoned from her maximum, whatever HP she has at the moment.
    self()->addAndDecHp(-std::ceil(self()->state().maxHp() * kqLadderAt(kHpCost, getLevel())), false, 1);
    if (self()->animationPart()) self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f);
    // Clears every debuff, not just the one that set the skill off.
    if (g_BuffSystem) g_BuffSystem->removeHeroAllDebuff(hero);
}

// ---- A killing blow passed on -------------------------------------------------------------------

kqHuangyueying_4::kqHuangyueying_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL4);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::DeathAttack;
}

// Everything that can call the pass off comes first: a failed roll, no ally found, or she herself
// being the one chosen. Each of these returns before any HP moves and before the immunity is set.
// After that the ally pays the blow's damage, rounded up, and she is made immune and then healed.
// kPassRate is on the scale of isSucceedRate, not a share of 1 like buffId1Rate.
void kqHuangyueying_4::action() {
    if (!kqCombatFormula::isSucceedRate(kPassRate)) return;
    const std::vector<kqHero*> healthiest = kqTargetHandler::selectTarget(
        hero, this, ESideType::Self, ETargetType::Condition_MaxHp, ESubTargetType::All, getTargetSexType());
    kqHero* receiver = healthiest.empty() ? nullptr : healthiest.front();
    if (!receiver || receiver == hero) return;
    fighterOf(receiver)->addAndDecHp(-std::ceil(self()->getDeathAttackDamage()), false, 1);
    self()->showTextBubble(ECombatBubble::ZhuanYi);
    triggerBuff();
    popupSkillBubble();
    self()->setImmuneDeathAttack(true);
    self()->addAndDecHp(std::ceil(self()->state().maxHp() * kqLadderAt(kHeal, getLevel())), false, 1);
    if (self()->animationPart()) self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f);
}
