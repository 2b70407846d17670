/*
 * Registers Simayi's six skills and scripts the moving ones as lists of timed steps. These first
 * pass beginUse, note his home position, and then queue the approach, the blow, the return and the
 * rest. The big skill depends on state left by its earlier casts: the mark it puts on a target
 * raises its ratio the next time. The passives clear actioning at once and queue no steps.
 */
#include "game/gamecore/skill/kqSimayi.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Simayi) {
    registry.registerSkill(SKILLID_SIMAYI_0, kqSkillMaker<kqSimayi_0>());
    registry.registerSkill(SKILLID_SIMAYI_1, kqSkillMaker<kqSimayi_1>());
    registry.registerSkill(SKILLID_SIMAYI_2, kqSkillMaker<kqSimayi_2>());
    registry.registerSkill(SKILLID_SIMAYI_3, kqSkillMaker<kqSimayi_3>());
    registry.registerSkill(SKILLID_SIMAYI_4, kqSkillMaker<kqSimayi_4>());
    registry.registerSkill(SKILLID_SIMAYI_5, kqSkillMaker<kqSimayi_5>());
}

// ---- Normal attack: the double cast from the front of his formation --------------------------------

kqSimayi_0::kqSimayi_0(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(14), ANIMATION_SEQUENCE_PHYATTACK);
}

double kqSimayi_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// Nothing is moved or queued when beginUse refuses. He strikes from one spot, the formation centre
// of his side, so the number of targets does not change his path.
void kqSimayi_0::action() {
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    const kqVec2 stand = kqCombatDefine::getFormationCenterPos(self()->getForceType());
    // The flag stays up until he is home again and at rest, and comes down before the last wait.
    // The destination set here has to match the first moveTo.
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    // The 9 frames before the attack animation and the 5 after it add up to the 14 given as hit
    // frame in the constructor. A change to one of these calls for a change to the others.
    runSteps({moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(false); }), wait(kqFrames(9)), call([this] {
                  if (self()->animationPart()) self()->animationPart()->setAnimation(sequenceName, false);
                  if (g_EffectSystem)
                      g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseAttackEffectId));
              }),
              wait(kqFrames(5)), call([this] { strikeStep(targetList); }), wait(kqFrames(5)),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    popupSkillBubble();
}

// ---- Big skill: the mark --------------------------------------------------------------------------

kqSimayi_1::kqSimayi_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Default, ESubTargetType::All, kqFrames(25)) {}

// Looks at targetList as it is when asked and ignores its argument: one marked hero in the list
// gives 2. At the foot of the ladder a first cast strikes at 1.2, and a second at 2 if the mark is
// still there. With no buff system the ladder applies.
double kqSimayi_1::getDamageRatio(const kqHero*) const {
    const bool marked = g_BuffSystem && std::any_of(targetList.begin(), targetList.end(), [](const kqHero* target) {
                            return g_BuffSystem->heroHasBuff(target, kMark);
                        });
    return marked ? kMarkedRatio : kqLadderAt(kRatio, getLevel());
}

void kqSimayi_1::action() {
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps([this] {
        if (g_EffectSystem)
            g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseAttackEffectId));
    });
    // The blow lands 10 frames after the rise and he holds for 3 more before the way home.
    steps.insert(steps.end(), {wait(kqFrames(10)), call([this] { blow(); }), wait(kqFrames(3))});
    for (auto& step : homeSteps(home)) steps.push_back(step);
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
    castLine("starts");
}

// Walks a copy of the list, so a strike that changes targetList cannot break the loop.
void kqSimayi_1::blow() {
    // The mark comes after each target's blow, hit or not, so a first strike uses the ladder.
    for (kqHero* target : std::vector<kqHero*>(targetList)) {
        strikeStep({target});
        // The marked hero is passed in both hero places, so Simayi himself is not named in the
        // mark.
        if (g_BuffSystem) g_BuffSystem->createBuff(target, target, kMark, 0, 0, kqBuffLook::SimayiGuLang);
    }
}

// ---- Active skill: the strike from 425 units short -------------------------------------------------

kqSimayi_2::kqSimayi_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(28), ANIMATION_SEQUENCE_SKILL2);
}

double kqSimayi_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqSimayi_2::action() {
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // front() needs a target, so this line must stay behind the beginUse check. The spot is fixed
    // now, and a target that moves later is not followed.
    kqVec2 stand = fighterOf(targetList.front())->getPosition();
    // He stops on his own side of the target: with the target at x = 900, a left-side Simayi
    // stands at 475 and a right-side one at 1325. The height is the target's.
    stand.x += self()->getForceType() == ForceType::Left ? -kShort : kShort;
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    runSteps({moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(false); }), wait(hitFrame), call([this] {
                  // strikeStep may call back for several targets, but onFirstHited must run once
                  // per strike. The flag lives in this step and is captured by reference, so the
                  // callback must not be kept beyond the strikeStep call.
                  bool first = true;
                  strikeStep(targetList, [this, &first](kqHero*) {
                      if (!first) return;
                      first = false;
                      onFirstHited(nullptr);
                  });
              }),
              wait(kqFrames(5)), moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                  restStep();
                  self()->setMovingFlag(false);
              }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    triggerBuff();
    popupSkillBubble();
}

// ---- Turn-end chance of buff 22 ---------------------------------------------------------------------

kqSimayi_3::kqSimayi_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimPassive(*this, EPassiveTriggerType::MyRoundEnd);
    buffId1 = kBuff;
    // Read once from the ladder when the skill is made, 0.5 to 0.6.
    buffId1Rate = kqLadderAt(kChance, getLevel());
}

void kqSimayi_3::action() {
    actioning = false;
    // The closing call is made only when triggerBuff returns true; otherwise the turn ends with no
    // further sign of the skill.
    if (triggerBuff(true)) onSkillExecEnd();
}

// ---- Reflection -------------------------------------------------------------------------------------

kqSimayi_4::kqSimayi_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) { kqAimPassive(*this, EPassiveTriggerType::InitShow); }

void kqSimayi_4::action() {
    actioning = false;
    // The level raises the chance, 0.2 to 0.3, while the part sent back stays at half: a blow of
    // 400 returns 200.
    self()->setReflect(kqLadderAt(kReflectRate, getLevel()), kReflectPart);
    popupSkillBubble();
}

// ---- Last slot --------------------------------------------------------------------------------------

kqSimayi_5::kqSimayi_5(kqHero* owner, int id) : kqAttackTemplate(owner, id) { kqAimPassive(*this, EPassiveTriggerType::InitShow); }

// The slot has no effect, but it must still clear actioning so that the skill does not count as
// running.
void kqSimayi_5::action() { actioning = false; }
