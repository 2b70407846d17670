/*
 * Heals in several ways and strikes in two. The normal heal, the damage-to-healing passive and
 * both strikes are settings for their base classes, the first with a ratio that favours the
 * weakest ally. The big skill plans its whole heal at the start, as a list of allies and amounts
 * cut from one pool, and then plays that list back in timed pulses. The show passive reads his
 * intelligence, turns it into HP, and only then changes the intelligence itself.
 */
#include "game/gamecore/skill/kqHuatuo.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

KQ_DEFINE_SKILLS(Huatuo) {
    registry.registerSkill(SKILLID_HUATUO_0, kqSkillMaker<kqHuatuo_0>());
    registry.registerSkill(SKILLID_HUATUO_1, kqSkillMaker<kqHuatuo_1>());
    registry.registerSkill(SKILLID_HUATUO_2, kqSkillMaker<kqHuatuo_2>());
    registry.registerSkill(SKILLID_HUATUO_3, kqSkillMaker<kqHuatuo_3>());
    registry.registerSkill(SKILLID_HUATUO_4, kqSkillMaker<kqHuatuo_4>());
    registry.registerSkill(SKILLID_HUATUO_5, kqSkillMaker<kqHuatuo_5>());
}

// ---- Healing normal attack ----------------------------------------------------------------------

kqHuatuo_0::kqHuatuo_0(kqHero* owner, int id) : kqBaseCureSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MinHpPercent, kqFrames(15), ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Ten;
}

// An ally gets the full ratio unless another in targetList has strictly fewer HP points, so equals
// are not cut: at 300, 300 and 500 points both allies at 300 get it in full and the third gets the
// kNotWeakestShare part. HP is read at the moment of asking.
double kqHuatuo_0::getDamageRatio(const kqHero* target) const {
    const double full = kqLadderAt(kRatio, getLevel());
    if (!target) return full;
    // Points, not the share that chose the cross: of two allies at the same share the one with
    // fewer points is the one most in need.
    for (const kqHero* other : targetList)
        if (fighterOf(other)->state().hp() < fighterOf(target)->state().hp()) return kNotWeakestShare * full;
    return full;
}

// ---- Big skill: one pool in pulses ----------------------------------------------------------------

kqHuatuo_1::kqHuatuo_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Self, ETargetType::Condition_MinHpPercent, ESubTargetType::All,
                         kqFrames(25)) {}

int kqHuatuo_1::getCureHeroCount() const {
    const int level = getLevel();
    // Tested from the top down: levels up to 5 give 1, levels 6 to 9 give 2, and from 10 on it is
    // 3.
    return level >= 10 ? 3 : level >= 6 ? 2 : 1;
}

double kqHuatuo_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// Fills targetCureList before any pulse has landed, so each amount is measured against the HP the
// allies have at the start of the cast. action() needs the finished list to know how many pulses
// to queue.
void kqHuatuo_1::checkCureTargetList() {
    targetCureList.clear();
    const auto select = [this] {
        return kqTargetHandler::selectTarget(hero, this, getSideType(), getTargetType(), getSubTargetType(),
                                             getTargetSexType());
    };
    targetList = select();
    double pool =
        g_CombatFormulaCure ? static_cast<double>(g_CombatFormulaCure->getCureValue(hero, this).amount) : 0.0;
    int count = getCureHeroCount();
    // The first battle's heal is sized to carry its scripted fight, whatever his attack; the
    // formula's draws above still stand.
    if (kqCombatGlobal::isPrologueBattle()) {
        pool = kProloguePool * self()->state().maxHp();
        count = kPrologueCount;
    }
    // Each pass gives the chosen ally what it lacks or what the pool still holds, whichever is
    // less, rounded up. From a pool of 250.5, an ally lacking 200 takes 200; the next, lacking
    // 100, takes 51 for the 50.5 left. The pool is then -0.5 and the loop stops. A pool of exactly
    // 0 does not stop it, so entries of 0 can be listed.
    for (int n = 0; pool >= 0 && n <= count; ++n) {
        const std::vector<kqHero*> chosen = select();
        if (chosen.empty()) break;
        kqHero* target = chosen.front();
        const double cure = std::ceil(std::min(fighterOf(target)->state().maxHp() - fighterOf(target)->state().hp(), pool));
        pool -= cure;
        targetCureList.push_back({target, cure});
    }
}

// Walks the list with an index of its own, as the effect of an entry runs ahead of its heal.
// Neither this nor cureNext() checks the range, so each may be queued only once per entry.
void kqHuatuo_1::showNextTarget() {
    const Entry& entry = targetCureList[static_cast<size_t>(curLuoleiTargetIndex++)];
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(entry.target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
}

void kqHuatuo_1::cureNext() {
    // The index moves on before the test below, so an entry of 0 is passed over without holding up
    // the ones behind it.
    const Entry& entry = targetCureList[static_cast<size_t>(curCureTargetIndex++)];
    if (entry.cureHp <= 0) return;
    // Hands over the amount fixed at the start of the cast; HP won or lost since then does not
    // change it.
    fighterOf(entry.target)->addAndDecHp(entry.cureHp, false, 1, kqFrames(3), self());
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(entry.target, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
}

void kqHuatuo_1::action() {
    actioning = true;
    skillDurationTime = sequenceDuration();
    checkCureTargetList();
    // Both indices go back to the start along with the new list; left where the last cast ended,
    // they would point past its entries.
    curLuoleiTargetIndex = 0;
    curCureTargetIndex = 0;
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps();
    // Every pulse's pause is drawn now, in list order, before the first pulse plays.
    for (size_t i = 0; i < targetCureList.size(); ++i)
        steps.insert(steps.end(), {call([this] { showNextTarget(); }), wait(kqFrames(10)), call([this] { cureNext(); }),
                                   wait(0.065 + kqCombatFormula::randomRange(0, 0.095))});
    // The pulses are not taken off this wait, so each one lengthens the cast by 10 frames and its
    // drawn pause of 0.065 to 0.16 seconds. With an empty list only the rise, this wait and the
    // retreat are left.
    steps.insert(steps.end(), {wait(std::max(skillDurationTime - kqFrames(25) + 0.15, kqFrames(3))),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
                               call([this] {
                                   actioning = false;
                                   kqSkillLine(hero, "big skill ends");
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
    triggerBuff();
}

// ---- Automatic strike ---------------------------------------------------------------------------

kqHuatuo_2::kqHuatuo_2(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, 0.25, ANIMATION_SEQUENCE_SKILL2);
    subTargetType = ESubTargetType::Ten;
    isAutoSkill = true;
    buffId1 = kComaBuff;
}

// ---- Damage into healing ------------------------------------------------------------------------

kqHuatuo_3::kqHuatuo_3(kqHero* owner, int id) : kqBaseDamage2CureSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    // Both halves of the pair are read at construction and kept from then on.
    damage2CureRate = getDamage2CureRatePercent().first;
    damage2CurePercent = getDamage2CureRatePercent().second;
}

// ---- Intelligence into HP -----------------------------------------------------------------------

kqHuatuo_4::kqHuatuo_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL4);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqHuatuo_4::action() {
    actioning = false;
    // Below 0 counts as none: the gift never takes HP or intelligence away.
    const double gift = std::ceil(std::max(self()->state().value(kqFightValue::Intelligence), 0.0));
    // addBuffMaxHp takes a share, so the points are turned into one: a gift of 120 on a maximum of
    // 1000 is 0.12. The test keeps a maximum of 0 from being divided by. The maximum is raised
    // before the HP is added.
    if (self()->state().maxHp() > 0) self()->addBuffMaxHp(gift / self()->state().maxHp());
    self()->addAndDecHp(gift, false, 0, std::nullopt, self());
    // Comes after the gift has been worked out, so the intelligence gained from Tili adds no HP. A
    // Tili below 0 counts as 0 here.
    self()->adjustFightValue(kqFightValue::Intelligence,
                           std::ceil(std::max(self()->state().value(kqFightValue::Tili), 0.0) * kTiliShare));
    const double defend = kqLadderAt(kDefend, getLevel());
    self()->addBuffPhysicDefend(defend);
    self()->addBuffMagicDefend(defend);
    triggerBuff();
    popupSkillBubble();
    self()->showTextBubble(ECombatBubble::MaxHpUp);
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
    kqSkillLine(hero, "turns intelligence into HP");
}

// ---- Last slot ----------------------------------------------------------------------------------

kqHuatuo_5::kqHuatuo_5(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
}
