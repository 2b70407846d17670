/*
 * Runs five skills that work in three ways. The two missiles leave their flight and damage to the
 * base class and hang a buff on the target through a hit callback. The big skill and the
 * turn-start drain queue timed steps, and actioning stays set until a late step clears it, so a
 * queue that is cut short needs its ending done by hand. The last skill changes the fighter in a
 * single call.
 */
#include "game/gamecore/skill/kqJiaxu.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Jiaxu) {
    registry.registerSkill(SKILLID_JIAXU_0, kqSkillMaker<kqJiaxu_0>());
    registry.registerSkill(SKILLID_JIAXU_1, kqSkillMaker<kqJiaxu_1>());
    registry.registerSkill(SKILLID_JIAXU_2, kqSkillMaker<kqJiaxu_2>());
    registry.registerSkill(SKILLID_JIAXU_3, kqSkillMaker<kqJiaxu_3>());
    registry.registerSkill(SKILLID_JIAXU_4, kqSkillMaker<kqJiaxu_4>());
}

// ---- Missile and buff 30 ------------------------------------------------------------------------

kqJiaxu_0::kqJiaxu_0(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
    // The hit's flag and number are ignored, so buff 30 is tried whatever they hold; only a null
    // target or an absent buff system prevents it.
    setHitExtraAction([this](kqHero* target, bool, double) { onExtraAction(target); });
}

void kqJiaxu_0::onExtraAction(kqHero* target) {
    if (target && g_BuffSystem) g_BuffSystem->createBuff(hero, target, kBuff, 0, 0);
}

// ---- Big skill: three waves ---------------------------------------------------------------------

kqJiaxu_1::kqJiaxu_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All, kqFrames(25)) {}

// Builds the whole cast as one queue: the rise steps with the bomb, three waits each followed by a
// strike, then rest and end. The waits add up, so the waves land 6, 24 and 42 frames after the
// rise steps. Each strike reads targetList when it fires, not a copy, so the list must stay
// unchanged until the third wave.
void kqJiaxu_1::action() {
    if (!beginCast()) return;
    std::vector<kqTimedStep> steps = riseSteps([this] {
        if (!g_EffectSystem) return;
        const int enemySide = kqCombatDefine::getFlipForceType(self()->getForceType());
        g_EffectSystem->createBombEffect(hero, enemySide, kqCombatDefine::getFormationRowCenterPos(enemySide, 5),
                                         kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId), 0);
    });
    // The waves strike the list chosen at the start, the fallen included.
    const double waits[kWaves] = {kqFrames(6), kqFrames(18), kqFrames(18)};
    for (double w : waits) steps.insert(steps.end(), {wait(w), call([this] { strikeStep(targetList); })});
    // The rest waits for what remains of the skill's duration, but never less than 3 frames. A
    // duration of 90 frames leaves 90 - 58 = 32; one of 60 would leave 2 and is raised to 3.
    // Without the floor a short duration would give a negative wait.
    steps.insert(steps.end(), {wait(std::max(skillDurationTime - kqFrames(58), kqFrames(3))), call([this] { restStep(); }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] {
                                   actioning = false;
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
}

// Stopping the queue also drops its closing steps, where the rest and the clearing of actioning
// stand, so the rest and the end are made here directly. The rise effect is removed by its id for
// the same reason: the cast will not play out.
void kqJiaxu_1::breakSkill() {
    if (g_EffectSystem) g_EffectSystem->removeByEffectId(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    restStep();
    immediatelyEnd();
    self()->stopSteps();
}

// ---- Missile and doom ---------------------------------------------------------------------------

kqJiaxu_2::kqJiaxu_2(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MinHpPercent, kqFrames(11), ANIMATION_SEQUENCE_SKILL2);
    setHitExtraAction([this](kqHero* target, bool, double) { onExtraAction(target); });
}

void kqJiaxu_2::onExtraAction(kqHero* target) {
    // Judged as the missile ends: one that died of the blow is doomed all the same.
    if (!target || fighterOf(target)->state().hp() >= kDoomHp || fighterOf(target)->getHpPercent() >= kDoomPercent) return;
    if (g_BuffSystem) g_BuffSystem->createBuff(hero, target, kDoomBuff, 0, 0);
}

// ---- Turn-start drain ---------------------------------------------------------------------------

kqJiaxu_3::kqJiaxu_3(kqHero* owner, int id) : kqAttackTemplate(owner, id), attackHitDelayTime(kqFrames(3)) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(11), ANIMATION_SEQUENCE_SKILL3);
    subTargetType = ESubTargetType::Row;
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundBegin;
}

// Each fighter's change is a share of its own maximum HP, so what the allies gain does not depend
// on what the enemies lost. Amounts are rounded up: at 0.005, a maximum of 10050 gives 50.25 and
// so 51. The enemies are drained before any ally is healed.
void kqJiaxu_3::drain() {
    if (!g_CombatSystem) return;
    const double share = kqLadderAt(kShare, getLevel());
    // Straight HP changes: no immunity, defence, roll or reward, and a drain can kill.
    for (kqHero* enemy : g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(self()->getForceType()), true))
        fighterOf(enemy)->addAndDecHp(-std::ceil(fighterOf(enemy)->state().maxHp() * share), false, 1);
    for (kqHero* ally : g_CombatSystem->getHeros(self()->getForceType(), true)) {
        fighterOf(ally)->addAndDecHp(std::ceil(fighterOf(ally)->state().maxHp() * share), false, 1);
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(ally, kGainEffect);
    }
}

// The targets chosen by the aim only receive the effect shown at the hit frame; the drain 3 frames
// later goes over both sides by itself. An absent effect system ends just its own step, so the
// drain still runs and actioning is still cleared.
void kqJiaxu_3::action() {
    if (!beginUse()) return;
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  if (!g_EffectSystem) return;
                  for (kqHero* target : targetList)
                      g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
              }),
              wait(attackHitDelayTime), call([this] {
                  drain();
                  actioning = false;
              })});
    popupSkillBubble();
}

// ---- Ignored hits -------------------------------------------------------------------------------

kqJiaxu_4::kqJiaxu_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

// The chance is set, not added, so running this again at the same level changes nothing.
void kqJiaxu_4::action() {
    self()->setHitImmunePercent(kqLadderAt(kImmune, getLevel()));
    actioning = false;
    popupSkillBubble();
}
