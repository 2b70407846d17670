/*
 * Defines the five skill classes of one hero around a shared mark. A normal attack puts buff 59 on
 * the enemies it damages, and kqSunceMarkedEnemies later finds them by the FuryMark flag on their
 * fighter state. The big skill only counts them to set its number of missiles, while the active
 * and the death strike take them as their target list through beginOnMarked. Attacks build a list
 * of timed steps and hand it to runSteps, so the lambdas work on the skill's members at the time
 * they run, not at the time of the cast. Only the active strike removes marks again.
 */
#include "game/gamecore/skill/kqSunce.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

// Ties a skill id to the maker of its class; a new slot needs its own line here as well as its
// class.
KQ_DEFINE_SKILLS(Sunce) {
    registry.registerSkill(SKILLID_SUNCE_0, kqSkillMaker<kqSunce_0>());
    registry.registerSkill(SKILLID_SUNCE_1, kqSkillMaker<kqSunce_1>());
    registry.registerSkill(SKILLID_SUNCE_2, kqSkillMaker<kqSunce_2>());
    registry.registerSkill(SKILLID_SUNCE_3, kqSkillMaker<kqSunce_3>());
    registry.registerSkill(SKILLID_SUNCE_4, kqSkillMaker<kqSunce_4>());
}

// Reads the state flag rather than the buff id, so the result follows the fighters' state at the
// moment of the call. Without a combat system the list is empty: the two strikes then refuse to
// start, and the big skill comes down to a single missile.
std::vector<kqHero*> kqSunceMarkedEnemies(const kqHero* hero) {
    std::vector<kqHero*> marked;
    if (!g_CombatSystem) return marked;
    for (kqHero* enemy : g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(fighterOf(hero)->getForceType()), true))
        if (!fighterOf(enemy)->isDie() && fighterOf(enemy)->state().has(kqFighterFlag::FuryMark)) marked.push_back(enemy);
    return marked;
}

namespace {

// Starts a use on every living marked enemy; false (the running flag lowered) when none is marked.
bool beginOnMarked(kqBaseSkill& skill) {
    // The flag goes up first and is lowered again when nobody is marked, so a refused use queues
    // no steps and does not leave the skill looking busy.
    skill.actioning = true;
    skill.targetList = kqSunceMarkedEnemies(skill.hero);
    if (skill.targetList.empty()) skill.actioning = false;
    return skill.actioning;
}

// Purely visual: the damage follows in a later strikeStep, so a missing effect system costs only
// the picture.
void showTargetEffects(const kqBaseSkill& skill, const std::vector<kqHero*>& targets) {
    if (!g_EffectSystem) return;
    for (kqHero* target : targets)
        g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(skill, &kqSkillRecord::targetEffectId));
}

}  // namespace

// ---- Normal attack: the marking charge -------------------------------------------------------------

kqSunce_0::kqSunce_0(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, kqFrames(6), ANIMATION_SEQUENCE_PHYATTACK);
    needlessFrame = 0;
}

double kqSunce_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqSunce_0::blow() {
    // The callback runs for targets the blow has damaged, so a blow without damage leaves no mark.
    strikeStep(targetList, [this](kqHero* target) {
        if (g_BuffSystem) g_BuffSystem->createBuff(hero, target, kMark, 0, 0);
    });
}

void kqSunce_0::action() {
    if (!beginCast()) return;
    const double d = skillDurationTime;
    // The home position is read before the charge, because the retreat step built below needs the
    // place he left. Reading front() relies on beginCast having left at least one target.
    const kqVec2 home = self()->getFixPosition();
    const kqVec2 stand = fighterOf(targetList.front())->getBeattackPosition(nullptr);
    self()->setMovingFlag(true);
    self()->setDesPos(stand.x, stand.y);
    // The follow-up is decided once, while the steps are being built; nothing that happens during
    // the first blow can add or cancel it.
    const bool followUp = checkSecondTurn(hero);
    std::vector<kqTimedStep> steps = {moveTo(FIGHT_CHARGE_TIME, stand), call([this] { riseStep(true); }),
                                            wait(hitFrame), call([this] { blow(); })};
    if (followUp)
        steps.insert(steps.end(), {wait(std::max(std::min(d - hitFrame, kqFrames(9)), kqFrames(3))), call([this] {
                                       riseStep(true);
                                       // The heal is a tenth of his maximum HP at that moment, so
                                       // 5000 gives 500. It comes as the second swing begins and
                                       // does not depend on either blow landing.
                                       self()->addAndDecHp(self()->state().maxHp() * kFollowUpHeal, false, 1, 0.5);
                                   }),
                                   wait(hitFrame), call([this] { blow(); })});
    steps.insert(steps.end(), {wait(std::max(d - hitFrame + kqFrames(9), kqFrames(3))), moveTo(FIGHT_RETREAT_TIME, home),
                               call([this] {
                                   // The moving flag stays up from the cast until he is back home,
                                   // follow-up included, and is lowered here before the closing
                                   // wait.
                                   restStep();
                                   self()->setMovingFlag(false);
                               }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(true); })});
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
}

// ---- Big skill: a missile more for every marked enemy -----------------------------------------------

kqSunce_1::kqSunce_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Condition_MinHpPercent, ESubTargetType::All,
                         kqFrames(25)) {}

double kqSunce_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// Left empty so that a landing missile changes nothing in this skill; the running flag is lowered
// by the clock in update.
void kqSunce_1::hited(kqHero*, bool, double) {}

void kqSunce_1::update(double dt) {
    // The clock is compared strictly, so the flag falls on the first update past 1.5 seconds. The
    // queued steps are not touched and still launch, retreat and report the end.
    accumTime += dt;
    if (accumTime > kActionSeconds) actioning = false;
}

void kqSunce_1::launch() {
    // Each missile goes to whoever has the lowest HP share at its own launch.
    const std::vector<kqHero*> now = kqTargetHandler::selectTarget(hero, this, getSideType(), getTargetType(),
                                                                   getSubTargetType(), getTargetSexType());
    // With nobody left to aim at, the missile is dropped, yet its gap in the sequence still
    // passes.
    if (!now.empty() && g_EffectSystem) g_EffectSystem->createMissileEffect(hero, now.front(), this);
}

void kqSunce_1::action() {
    // The clock must restart here: a value above 1.5 left from the previous cast would lower the
    // flag on the first update.
    accumTime = 0;
    if (!beginCast()) return;
    // The count is fixed at the cast: three marked enemies give four missiles, none gives one.
    // Marks gained or lost afterwards change nothing.
    const int missiles = 1 + static_cast<int>(kqSunceMarkedEnemies(hero).size());
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps();
    for (int i = 0; i < missiles; ++i) {
        steps.push_back(call([this] { launch(); }));
        // A gap follows the last missile too, which is why the closing wait subtracts missiles
        // times the gap. Four missiles leave at 0, 0.3, 0.6 and 0.9 seconds after the rise and use
        // up 1.2 seconds.
        steps.push_back(wait(kMissileGap));
    }
    // The sequence's end tells the enemies; the running flag has gone by the clock already.
    steps.insert(steps.end(), {wait(std::max(skillDurationTime - missiles * kMissileGap + kqFrames(9), kqFrames(3))),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_RANGEWAIT_TIME),
                               call([this] {
                                   castLine("ends");
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
    castLine("starts");
}

// ---- Active skill: the storm on the marked -------------------------------------------------------

kqSunce_2::kqSunce_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    // The target type given here does not pick the victims; action fills targetList with the
    // marked enemies instead.
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(15), ANIMATION_SEQUENCE_SKILL2);
}

double kqSunce_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqSunce_2::action() {
    if (!beginOnMarked(*this)) return;
    // This use starts through beginOnMarked and not beginCast, so it asks sequenceDuration for its
    // length instead of reading skillDurationTime.
    const double d = sequenceDuration();
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] { showTargetEffects(*this, targetList); }),
              wait(attackHitDelayTime), call([this] {
                  // A target the blow does not damage keeps its mark.
                  strikeStep(targetList, [](kqHero* target) {
                      // The mark is spent by the damage, so a later use needs a new normal attack
                      // to mark this enemy again.
                      if (g_BuffSystem) g_BuffSystem->removeBuff(target, kqSunce_0::kMark);
                  });
              }),
              wait(std::max(d - hitFrame - attackHitDelayTime + kqFrames(9), kqFrames(3))),
              call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
}

// ---- Follow-up ------------------------------------------------------------------------------------

kqSunce_3::kqSunce_3(kqHero* owner, int id) : kqBaseAddAttackSkill(owner, id) {
    sideType = ESideType::Self;
    targetType = ETargetType::Self;
    subTargetType = ESubTargetType::All;
}

// The ladder holds fractions while the roll is given thousandths, so 0.3 goes in as 300 and 0.4 as
// 400.
bool kqSunce_3::isCanTriiger() { return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000); }

// ---- At his death: the storm once more ----------------------------------------------------------------

kqSunce_4::kqSunce_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(18), ANIMATION_SEQUENCE_SKILL4);
    isPassiveSkill = true;
    // Registers the strike as a passive for the start of his death, so it is not a skill chosen in
    // his turn.
    passiveTriggerType = EPassiveTriggerType::Died_Begin;
}

double kqSunce_4::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// Runs like the active strike, but passes no callback to strikeStep, so the marks stay on the
// enemies after his death. With nobody marked it ends at once, without a bubble.
void kqSunce_4::action() {
    if (!beginOnMarked(*this)) return;
    const double d = sequenceDuration();
    runSteps({call([this] { riseStep(false); }), wait(hitFrame), call([this] { showTargetEffects(*this, targetList); }),
              wait(attackHitDelayTime), call([this] { strikeStep(targetList); }),
              wait(std::max(d - hitFrame + kqFrames(9), kqFrames(3))), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    popupSkillBubble();
}
