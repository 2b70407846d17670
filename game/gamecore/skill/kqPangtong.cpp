/*
 * Registers Pangtong's five skills and gives them their behaviour. The constructors set aim,
 * timing and animation; the heal, the strike and the rise then leave their course to their base
 * templates, the last two through callbacks. The big skill builds its own list of timed steps,
 * whose lambdas read targetList when they run, so the list must stay as chosen until the last of
 * them. Heals by a share of maximum HP go through healShare, while the heal of the whole side uses
 * the cure formula. The entry blessing writes for a moment to two globals, the bubble switch and a
 * shared buff row, and puts both back.
 */
#include "game/gamecore/skill/kqPangtong.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

KQ_DEFINE_SKILLS(Pangtong) {
    registry.registerSkill(SKILLID_PANGTONG_0, kqSkillMaker<kqPangtong_0>());
    registry.registerSkill(SKILLID_PANGTONG_1, kqSkillMaker<kqPangtong_1>());
    registry.registerSkill(SKILLID_PANGTONG_2, kqSkillMaker<kqPangtong_2>());
    registry.registerSkill(SKILLID_PANGTONG_3, kqSkillMaker<kqPangtong_3>());
    registry.registerSkill(SKILLID_PANGTONG_4, kqSkillMaker<kqPangtong_4>());
}

namespace {

// Gives a hero the share of its own maximum HP, rounded up, with an instant effect.
void healShare(kqHero* target, double share, int effect) {
    // Rounding up means a positive share gives at least 1 HP: 0.3 of a maximum of 1001 is 300.3,
    // so 301 is added. The share is of the target's maximum, whatever HP it has now.
    fighterOf(target)->addAndDecHp(std::ceil(fighterOf(target)->state().maxHp() * share), false, 1);
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(target, effect);
}

}  // namespace

// ---- Normal attack: the heal --------------------------------------------------------------------

kqPangtong_0::kqPangtong_0(kqHero* owner, int id) : kqBaseCureSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MinHpPercent, kqFrames(10), ANIMATION_SEQUENCE_PHYATTACK);
    buffId1 = kBuff;
    // This chance is the same at each level; the level moves the heal ratio alone, from 0.4 to
    // 0.5.
    buffId1Rate = 0.3;
}

double kqPangtong_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kHeal, getLevel()); }

// ---- Big skill: a fallen ally raised, or every ally healed ----------------------------------------

kqPangtong_1::kqPangtong_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Self, ETargetType::Random_1_Died, ESubTargetType::All, kqFrames(25)) {}

// The ratio ignores the level, which makes the raising cheaper instead: the cost ladder falls from
// 0.3 to 0.2.
double kqPangtong_1::getDamageRatio(const kqHero*) const { return kHeal; }

// Taken from current HP, not the maximum: 1000 HP at 0.3 costs 300. Because of the rounding up, 1
// HP also costs 1, which is all he has.
double kqPangtong_1::hpCost() const { return std::ceil(self()->state().hp() * kqLadderAt(kHpCost, getLevel())); }

void kqPangtong_1::action() {
    // Set before the targets are known, so the early return below has to clear it again, or the
    // skill would still count as running.
    actioning = true;
    skillDurationTime = sequenceDuration();
    // His own side, also while he is charmed.
    targetList = kqTargetHandler::selectTarget(hero, this, ESideType::Self, ETargetType::Random_1_Died,
                                               ESubTargetType::All, getTargetSexType());
    // Decided once here and used for the steps and the cast line alike. An ally that falls later
    // in the cast does not turn a heal into a raising.
    const bool raising = !targetList.empty();
    if (!raising)
        targetList = kqTargetHandler::selectTarget(hero, this, ESideType::Self, ETargetType::Random_5,
                                                   ESubTargetType::All, getTargetSexType());
    if (targetList.empty()) {
        actioning = false;
        return;
    }
    // Read before any step can move him, since the closing steps bring him back to this point.
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps();
    if (raising) {
        steps.push_back(call([this] {
            if (g_EffectSystem)
                g_EffectSystem->createInstantEffect(targetList.front(),
                                                    kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
        }));
        // The effect on the fallen ally starts first and the HP follows 8/30 later, so the raising
        // is seen before it counts.
        steps.push_back(wait(attackDiedHitDelayTime));
        steps.push_back(call([this] { raise(); }));
    } else {
        steps.push_back(wait(attackHitDelayTime));
        steps.push_back(call([this] { heal(); }));
    }
    // The healing wait is taken off in both forms, as the skill was made with.
    steps.push_back(wait(std::max(skillDurationTime - hitFrame - attackHitDelayTime + kqFrames(9), kqFrames(3))));
    // The wait queued just above is held to at least three frames, so a short animation cannot
    // make it zero or negative. With hitFrame at 25 frames and the delay at 10, a 60-frame
    // animation leaves 60 - 25 - 10 + 9 = 34 frames, while a 26-frame one gives 0 and is lifted to
    // 3.
    for (auto& step : homeSteps(home)) steps.push_back(step);
    runSteps(std::move(steps));
    castLine(raising ? "raises a fallen ally" : "heals the side");
}

// The cost is worked out when this step runs, not when the cast starts, so HP lost or gained in
// between changes what he pays. front() is valid because this step is queued only when a fallen
// ally was found.
void kqPangtong_1::raise() {
    // A plain loss: no death escape applies, and the last HP kills him while the ally still rises.
    self()->addAndDecHp(-hpCost(), false, 1);
    healShare(targetList.front(), kRaisedHp, kRaiseEffect);
}

// Each target gets its own cure calculation with this skill passed in, which supplies the ratio of
// 0.4. The effect does not depend on the formula object being there.
void kqPangtong_1::heal() {
    for (kqHero* target : targetList) {
        if (g_CombatFormulaCure) g_CombatFormulaCure->calcCure(hero, target, this);
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(target, kHealEffect);
    }
}

// ---- Strike on the lowest HP share ----------------------------------------------------------------

kqPangtong_2::kqPangtong_2(kqHero* owner, int id) : kqBaseMagicAttack2(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MinHpPercent, kqFrames(13), ANIMATION_SEQUENCE_SKILL2);
    attackHitDelayTime = kqFrames(5);
    // The callback holds this skill's own pointer and runs after the blow, when the targets'
    // deaths can be read.
    setHitAllExtraAction([this] { onExtraAction(); });
}

double kqPangtong_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// One dead target is enough and more do not add up: the heal is given once per strike. An ally
// with a maximum of 900 HP gets 450.
void kqPangtong_2::onExtraAction() {
    const bool killed = std::any_of(targetList.begin(), targetList.end(), [](kqHero* t) { return fighterOf(t)->isDie(); });
    if (!killed) return;
    // Kept in a local list so that targetList still holds the enemies just struck. If nobody is
    // found, the loop heals nobody.
    const std::vector<kqHero*> weakest = kqTargetHandler::selectTarget(
        hero, this, ESideType::Self, ETargetType::Condition_MinHpPercent, ESubTargetType::All, getTargetSexType());
    for (kqHero* ally : weakest) healShare(ally, kKillHeal, kHealEffect);
}

// ---- Entry blessing -----------------------------------------------------------------------------

kqPangtong_3::kqPangtong_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

// Works at once, without timed steps, and so clears actioning first. For each target it saves the
// shared row's param1, writes the level's value, creates the buff and restores the row; the new
// buff must therefore take its strength during createBuff. Without the table, record stays null
// and the buff is created with no level value written.
void kqPangtong_3::action() {
    actioning = false;
    // The blessing's buffs come without bubbles; the switch is then as it was before.
    const bool showBubble = g_ShowBubble;
    g_ShowBubble = false;
    chooseTargets();
    kqBuffRecord* record =
        g_DataConfig && g_DataConfig->find<kqBuffTable>() ? g_DataConfig->edit<kqBuffTable>().getRecord(kBuff) : nullptr;
    if (g_BuffSystem) {
        for (kqHero* target : targetList) {
            // The shared row holds the level's strength for this one creation only.
            const std::optional<double> own = record ? record->param1 : std::nullopt;
            // own may be empty, and is then written back as empty, so a row without a value does
            // not end up with this level's.
            if (record) record->param1 = kqLadderAt(kBlessing, getLevel());
            g_BuffSystem->createBuff(hero, target, kBuff, 0, 0);
            if (record) record->param1 = own;
        }
    }
    // Restored before his own bubble is asked for, so that the switch muffles the buffs' bubbles
    // and not the skill's. A return added above this line would leave bubbles off for everyone.
    g_ShowBubble = showBubble;
    popupSkillBubble();
}

// ---- His rise -----------------------------------------------------------------------------------

kqPangtong_4::kqPangtong_4(kqHero* owner, int id) : kqBaseReviveSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL4);
    // Fixed for each level; the level decides what the others gain, from 0.03 to 0.3 of their
    // maximum.
    hpBack = 0.5;
    setExtraExtraAction([this] { onExtraAction(); });
    // The skill can be made without a hero, so the owner is touched only when there is one.
    if (hero) self()->setReviveSequence(ANIMATION_SEQUENCE_SKILL4);
}

// The selection covers his whole side and can include him, so he is filtered out; his own HP comes
// from the revive template. At a share of 0.15 an ally with a maximum of 1000 HP gains 150.
void kqPangtong_4::onExtraAction() {
    const std::vector<kqHero*> allies = kqTargetHandler::selectTarget(hero, this, ESideType::Self, ETargetType::Random_5,
                                                                      ESubTargetType::All, getTargetSexType());
    const double share = kqLadderAt(kHeal, getLevel());
    for (kqHero* ally : allies)
        if (!fighterOf(ally)->isSame(self())) healShare(ally, share, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
}
