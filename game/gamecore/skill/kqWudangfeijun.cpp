/*
 * Runs a big skill that poisons and strikes up to five enemies, and two passives, one checked at
 * the end of the hero's round and one applied on entry. The big skill schedules its blows as timed
 * steps but triggers its poison directly, so the two are separate in time and in chance. The
 * passives do their work in a single call and leave nothing running.
 */
#include "game/gamecore/skill/kqWudangfeijun.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Wudangfeijun) {
    registry.registerSkill(SKILLID_WUDANGFEIJUN_1, kqSkillMaker<kqWudangfeijun_1>());
    registry.registerSkill(SKILLID_WUDANGFEIJUN_3, kqSkillMaker<kqWudangfeijun_3>());
    registry.registerSkill(SKILLID_WUDANGFEIJUN_4, kqSkillMaker<kqWudangfeijun_4>());
}

// ---- Big skill ----------------------------------------------------------------------------------

kqWudangfeijun_1::kqWudangfeijun_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    buffId1 = kPoisonBuff;
    // Fixed at the level the skill is made at.
    buffId1Rate = kqLadderAt(kPoison, getLevel());
}

// The same ratio at every level and for every target; in this skill the level raises only the
// poison chance.
double kqWudangfeijun_1::getDamageRatio(const kqHero*) const { return kRatio; }

void kqWudangfeijun_1::action() {
    if (!beginCast()) return;
    // The blows fall at hitFrame + attackHitDelayTime. The wait after them is what remains of d
    // plus 9 frames, never under 3: with d = 60, a hit frame of 25 and a delay of 5, all in
    // frames, it is 60 - 25 - 5 + 9 = 39.
    const double d = skillDurationTime;
    const kqVec2 home = self()->getFixPosition();
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
                  // The bomb faces like the troop's side, as the troop does.
                  const int enemy = kqCombatDefine::getFlipForceType(self()->getForceType());
                  if (g_EffectSystem)
                      g_EffectSystem->createBombEffect(hero, enemy, kqCombatDefine::getCombatHeroPos(enemy, 5),
                                                       kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId), 0);
              }),
              wait(hitFrame), call([this] {
                  focusEnd();
              }),
              wait(attackHitDelayTime), call([this] {
                  // Lets onFirstHited run once per cast, however many targets are struck. The flag
                  // is local to this step, so the next cast starts with a fresh one.
                  bool first = true;
                  strikeStep(targetList, [&](kqHero*) {
                      if (!first) return;
                      first = false;
                      onFirstHited(nullptr);
                  });
              }),
              wait(std::max(d - hitFrame - attackHitDelayTime + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  // Cleared before onSkillExecEnd, so whatever that call sets off finds the cast
                  // already over.
                  actioning = false;
                  onSkillExecEnd();
                  kqSkillLine(hero, "big skill ends");
              })});
    // The poison lands as the cast starts, on a draw of its own.
    triggerBuff();
    popupSkillBubble();
    kqSkillLine(hero, "big skill starts");
}

// ---- Round-end immunity -------------------------------------------------------------------------

kqWudangfeijun_3::kqWudangfeijun_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundEnd;
}

bool kqWudangfeijun_3::isCanTrigger() const {
    // Scaled to thousandths, so a chance of 0.5 is passed as 500. Each call is a new draw.
    return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000);
}

void kqWudangfeijun_3::action() {
    // Comes before the early return, so the skill also ends when the hero's health is too high for
    // it to work.
    actioning = false;
    // Health exactly at kHpPercent still qualifies. The test precedes the draw, so a healthier
    // hero uses up no random number.
    if (self()->getHpPercent() > kHpPercent) return;
    // The hero is both giver and receiver of the buff. A failed draw leaves no trace, not even a
    // bubble.
    if (isCanTrigger() && g_BuffSystem) g_BuffSystem->createBuff(hero, hero, kImmuneBuff, 0);
}

// ---- Against cavalry ----------------------------------------------------------------------------

kqWudangfeijun_4::kqWudangfeijun_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqWudangfeijun_4::action() {
    // Adds the level's share to the fighter's own figure against cavalry; the level is read now,
    // at entry, not when the skill is made.
    self()->addQibingDamagePercent(kqLadderAt(kCavalryShare, getLevel()));
    actioning = false;
    popupSkillBubble();
    kqSkillLine(hero, "passive skill fires");
}
