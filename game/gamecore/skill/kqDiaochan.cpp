/*
 * Binds Diaochan's six skills to their ids and runs those that do more than their templates. The
 * big skill is the centre: its action only queues the steps, and the blow step counts the living
 * enemy men and hands over to one of three forms, two of which draw their own target list. The
 * round-begin heal works through a callback given to the cure template, and the round-end MP is
 * paid out directly. The rise of her blows is applied in the constructor, so its action merely
 * shows it.
 */
#include "game/gamecore/skill/kqDiaochan.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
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

KQ_DEFINE_SKILLS(Diaochan) {
    registry.registerSkill(SKILLID_DIAOCHAN_0, kqSkillMaker<kqDiaochan_0>());
    registry.registerSkill(SKILLID_DIAOCHAN_1, kqSkillMaker<kqDiaochan_1>());
    registry.registerSkill(SKILLID_DIAOCHAN_2, kqSkillMaker<kqDiaochan_2>());
    registry.registerSkill(SKILLID_DIAOCHAN_3, kqSkillMaker<kqDiaochan_3>());
    registry.registerSkill(SKILLID_DIAOCHAN_4, kqSkillMaker<kqDiaochan_4>());
    registry.registerSkill(SKILLID_DIAOCHAN_5, kqSkillMaker<kqDiaochan_5>());
}

namespace {

// The living heroes of the side facing hers that are men; a hero of an unknown sex is none.
std::vector<kqHero*> livingEnemyMen(const kqHero* hero) {
    std::vector<kqHero*> men;
    // Without a combat system the list is empty, which blow treats like a side with no men left.
    if (!g_CombatSystem) return men;
    for (kqHero* enemy : g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(fighterOf(hero)->getForceType()), true))
        if (fighterOf(enemy)->isMale()) men.push_back(enemy);
    return men;
}


}  // namespace

// ---- Normal attack ------------------------------------------------------------------------------

kqDiaochan_0::kqDiaochan_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Column;
}

double kqDiaochan_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Big skill ----------------------------------------------------------------------------------

kqDiaochan_1::kqDiaochan_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Default, ESubTargetType::All, kqFrames(25)) {
    // Measured once, at creation.
    setSequenceName(ANIMATION_SEQUENCE_SKILL1);
}

void kqDiaochan_1::action() {
    // No targets up front: the form is chosen at the blow, and the skill always plays.
    actioning = true;
    // Taken before any step can move her, for the retreat at the end.
    const kqVec2 home = self()->getFixPosition();
    // The blow is handed to the rise steps as a callback, so the count of men is made when it
    // lands and not when the skill begins.
    std::vector<kqTimedStep> steps = riseSteps([this] { blow(); });
    // The wait covers the rest of the animation after the hit plus nine frames, and never less
    // than three frames.
    steps.insert(steps.end(), {wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] {
                                   restStep();
                                   self()->setMovingFlag(false);
                               }),
                               wait(FIGHT_RANGEWAIT_TIME), call([this] {
                                   actioning = false;
                                   self()->setMovingFlag(false);
                                   castLine("ends");
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
    triggerBuff();
}

// Men who fell between the cast and the blow no longer count. Three living men lead to Lijian,
// exactly one to Biyue, and a side of women only, or an empty one, to Duwu.
void kqDiaochan_1::blow() {
    const size_t men = livingEnemyMen(hero).size();
    if (men >= 2) {
        action_lijian();
    } else if (men == 1) {
        action_biyue();
    } else {
        action_duwu();
    }
}

void kqDiaochan_1::action_lijian() {
    const double share = kqLadderAt(kLijian, getLevel());
    // Up to five are drawn although only two are struck, which leaves room for the heroes the loop
    // passes over.
    targetList = kqTargetHandler::selectTarget(hero, this, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All,
                                               getTargetSexType());
    int struck = 0;
    for (kqHero* target : targetList) {
        if (struck >= kLijianMen) break;
        // A hero who is not a man is skipped before the counter, so she uses up no place: from a
        // draw of woman, man, man, man the second and third are struck.
        if (!fighterOf(target)->isMale()) continue;
        // With no formula the outcome is the default one, and the hit animation and effect depend
        // on the damage it reports.
        const kqDamageOutcome hit =
            g_CombatFormula ? g_CombatFormula->calcDamage(hero, target, this, true, share) : kqDamageOutcome{};
        if (hit.damage > 0) {
            fighterOf(target)->playBehitAnimation(kLijianBehitEffect);
            if (g_EffectSystem) g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
        }
        // Counted even when the damage was 0, so a man who took nothing is not replaced by a
        // third.
        ++struck;
    }
    castLine("Lijian");
}

// The charm goes to the man with the highest force, though blow calls this with a single one. On
// equal force the earlier man stays, so 80, 95, 95 picks the second.
void kqDiaochan_1::action_biyue() {
    kqHero* strongest = nullptr;
    for (kqHero* man : livingEnemyMen(hero)) {
        const double force = fighterOf(man)->state().value(kqFightValue::Force);
        // A man whose force is 0 is never chosen. If no one qualifies the charm is left out.
        if (force > 0 && (!strongest || force > fighterOf(strongest)->state().value(kqFightValue::Force))) strongest = man;
    }
    if (strongest) {
        if (g_BuffSystem) g_BuffSystem->createBuff(hero, strongest, kCharmBuff, 0, 0);
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(strongest, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    }
    // Her own heal does not depend on the charm. It is rounded up: 0.1 of 2345 HP gives 235.
    self()->addAndDecHp(std::ceil(self()->state().maxHp() * kqLadderAt(kBiyue, getLevel())), false, 1);
    castLine("Biyue");
}

void kqDiaochan_1::action_duwu() {
    // The list is refilled with her own side first, because changeTargetsMp is told only the
    // amount, 10 to 20 by level, and not whom it is for.
    targetList = kqTargetHandler::selectTarget(hero, this, ESideType::Self, ETargetType::Random_5, ESubTargetType::All,
                                               getTargetSexType());
    changeTargetsMp(kqLadderAt(kDuwu, getLevel()));
    castLine("Duwu");
}

// ---- Round-begin heal of the men around her -------------------------------------------------------

kqDiaochan_2::kqDiaochan_2(kqHero* owner, int id) : kqBaseCureSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, kqFrames(20), ANIMATION_SEQUENCE_SKILL2);
    subTargetType = ESubTargetType::Ten;
    targetSexType = ESex::ESex_Male;
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundBegin;
    // The cure template keeps the timing; this callback supplies the healing itself.
    setCustomCureAction([this] { myCureAction(); });
}

void kqDiaochan_2::myCureAction() {
    const double share = kqLadderAt(kHeal, getLevel());
    for (kqHero* target : targetList) {
        // The sex is tested again for each hero, so the heal holds to men whatever the list
        // contains.
        if (!fighterOf(target)->isMale()) continue;
        // Rounding up gives even a small share some effect: 0.01 of 1050 HP is 10.5 and heals 11.
        fighterOf(target)->addAndDecHp(std::ceil(fighterOf(target)->state().maxHp() * share), false, 1, std::nullopt, self());
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    }
}

// ---- Round-end MP -------------------------------------------------------------------------------

kqDiaochan_3::kqDiaochan_3(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    kqAimPassive(*this, EPassiveTriggerType::MyRoundEnd);
    sequenceName = ANIMATION_SEQUENCE_SKILL3;
}

void kqDiaochan_3::action() {
    // The whole effect happens in this call, so the skill is done as soon as it starts.
    actioning = false;
    triggerBuff();
    popupSkillBubble();
    self()->addAndDecMp(kqLadderAt(kMp, getLevel()));
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::MpUp, 0, 0, 1);
    kqSkillLine(hero, "gains MP at her turn's end");
}

// ---- The rise of her blows ----------------------------------------------------------------------

kqDiaochan_4::kqDiaochan_4(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    kqAimPassive(*this, EPassiveTriggerType::InitShow);
    // The level is read here once, and a later change of level does not alter the rise. Each
    // construction with a hero adds it, so a fighter should get this skill made just once; without
    // a hero nothing is added.
    if (hero) self()->addMaleAttackDamageAdd(kqLadderAt(kRise, getLevel()));
}

// Adds no damage, as the constructor has already done so; a missed or repeated show changes
// nothing in her strength.
void kqDiaochan_4::action() {
    actioning = false;
    triggerBuff();
    popupSkillBubble();
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
    kqSkillLine(hero, "shows her rise");
}

// ---- Strike with buff 43 ------------------------------------------------------------------------

kqDiaochan_5::kqDiaochan_5(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_SKILL5);
    buffId1 = kBuff;
    // A rate of 1 leaves nothing to chance, unlike the usual partial rates.
    buffId1Rate = 1;
}

double kqDiaochan_5::getDamageRatio(const kqHero*) const { return 1; }
