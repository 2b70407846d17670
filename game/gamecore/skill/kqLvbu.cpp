/*
 * Registers six skills and holds the code for the ones that need more than template settings. The
 * big skill builds one long step list in which the same dash and blow pair is repeated, and the
 * pair shares curTarget and hitIndex. The round-end passive keeps a record of the round in which
 * it last fired, so that the additional action it grants cannot set it off again in the same
 * round. The kill passive only switches on a bonus in the fighter's kit.
 */
#include "game/gamecore/skill/kqLvbu.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kits/kqLvbuKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

namespace {

void playLvbuSound(const char* path) {
    if (g_Audio) g_Audio->playSound(path);
}

}  // namespace

KQ_DEFINE_SKILLS(Lvbu) {
    registry.registerSkill(SKILLID_LVBU_0, kqSkillMaker<kqLvbu_0>());
    registry.registerSkill(SKILLID_LVBU_1, kqSkillMaker<kqLvbu_1>());
    registry.registerSkill(SKILLID_LVBU_2, kqSkillMaker<kqLvbu_2>());
    registry.registerSkill(SKILLID_LVBU_3, kqSkillMaker<kqLvbu_3>());
    registry.registerSkill(SKILLID_LVBU_4, kqSkillMaker<kqLvbu_4>());
    registry.registerSkill(SKILLID_LVBU_5, kqSkillMaker<kqLvbu_5>());
}

// ---- Column charge ------------------------------------------------------------------------------

kqLvbu_0::kqLvbu_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(16), ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Column;
}

double kqLvbu_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Five dashes ----------------------------------------------------------------------------------

kqLvbu_1::kqLvbu_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

double kqLvbu_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqLvbu_1::action() {
    hitIndex = 0;
    if (!beginUse()) return;
    // Read before the dashes move him about, since it is where the closing retreat must end.
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = {call([this] {
                                                riseStep(false);
                                                focusStart();
                                                playLvbuSound(kChargeSound);
                                            }),
                                            wait(hitFrame), call([this] {
                                                focusEnd();
                                            })};
    for (int i = 0; i < kDashes; ++i)
        steps.insert(steps.end(), {call([this] { dash(); }), wait(kToBlow), call([this] { blow(); }), wait(kToDash)});
    steps.insert(steps.end(), {moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
                               call([this] {
                                   actioning = false;
                                   // dash() sets this flag and leaves it set from one enemy to the
                                   // next; it is lowered once, after he is back home.
                                   self()->setMovingFlag(false);
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
    // These are not steps: they run as soon as the list is handed over and do not wait for the
    // dashes to land.
    triggerBuff();
    popupSkillBubble();
}

// Draws again each time, so an enemy may be struck more than once and one that can no longer be
// chosen is not chased. If nobody is left, curTarget becomes null: he stays where he is, the
// animation and sound still play, and the following blow() does nothing.
void kqLvbu_1::dash() {
    ++hitIndex;
    chooseTargets();
    curTarget = targetList.empty() ? nullptr : targetList.front();
    if (curTarget) {
        self()->setMovingFlag(true);
        self()->setPosition(fighterOf(curTarget)->getBeattackPosition(hero));
    }
    if (self()->animationPart())
        self()->animationPart()->setAnimationStartTime(sequenceName, static_cast<float>(kReplayFrom), static_cast<float>(kReplaySpeed));
    // hitIndex is already 1 in the first dash, so the effect shows on dashes two to five.
    if (hitIndex > 1 && g_EffectSystem)
        g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    playLvbuSound(kDashSound);
}

// Must follow its dash(), which sets curTarget. The formula's outcome is used here only to choose
// the reaction: damage above 0 plays the hit animation, anything else the miss sound.
void kqLvbu_1::blow() {
    if (!curTarget) return;
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(curTarget, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
    const kqDamageOutcome hit = g_CombatFormula ? g_CombatFormula->calcDamage(hero, curTarget, this) : kqDamageOutcome{};
    if (hit.damage > 0) {
        fighterOf(curTarget)->playBehitAnimation(kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    } else {
        playLvbuSound(kMissSound);
    }
}

// ---- Missiles -----------------------------------------------------------------------------------

kqLvbu_2::kqLvbu_2(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(28), ANIMATION_SEQUENCE_SKILL2);
}

double kqLvbu_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- One more action while a side stands alone ----------------------------------------------------

kqLvbu_3::kqLvbu_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL3);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundEnd;
}

double kqLvbu_3::getHealShare() const {
    return kqLadderAt(kqCombatGlobal::isPrologueBattle() ? kPrologueHeal : kHeal, getLevel());
}

void kqLvbu_3::action() {
    actioning = false;
    const int round = g_CombatRound ? g_CombatRound->getCurRound() : 0;
    // Stops a second use in the same round. After firing in round 3, another call in round 3
    // returns here, while round 4 passes because lastRound no longer matches.
    if (lastRound == round && lastRoundTrigger) return;
    if (!g_CombatSystem) return;
    const int side = self()->getForceType();
    const int other = side == ForceType::Left ? ForceType::Right : ForceType::Left;
    // Goes on when either side has exactly one hero: 1 against 4 or 3 against 1 passes, 2 against
    // 2 does not. The round is recorded only after this test, so a refused call does not use up
    // the round's chance.
    if (g_CombatSystem->getHeros(side, true).size() != 1 && g_CombatSystem->getHeros(other, true).size() != 1) return;
    actioning = true;
    skillDurationTime = sequenceDuration();
    lastRound = round;
    lastRoundTrigger = true;
    runSteps({call([this] {
                  if (self()->animationPart())
                      self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f,
                                                    kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
                  // A big boss gets no heal but still gets the additional action below. For
                  // others, 2000 maximum HP at a share of 0.1 restores 200.
                  if (!self()->isBigBoss()) self()->addAndDecHp(self()->state().maxHp() * getHealShare(), false, 1);
              }),
              wait(std::max(skillDurationTime + kqFrames(9), kqFrames(3))), call([this] {
                  actioning = false;
                  // Set before onSkillExecEnd(), so the request for another action already stands
                  // when the end of this one is handled.
                  self()->setNeedRedo();
                  onSkillExecEnd();
              })});
}

// ---- Kill share ---------------------------------------------------------------------------------

kqLvbu_4::kqLvbu_4(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqLvbu_4::action() {
    actioning = false;
    // A fighter whose kit is of another type gets no bonus, and nothing else changes.
    if (auto* kit = self()->kitAs<kqLvbuKit>()) kit->enableKillBonus(kqLadderAt(kKillShare, getLevel()));
}
