/*
 * Registers three strategist skills. The MP drain and the MP gift only hand values to their cure
 * templates, while the extra action runs its own steps and marks the allies at their end. That
 * passive passes three gates in order: chance already used, round too early, roll failed.
 */
#include "game/gamecore/skill/kqMoushi.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Moushi) {
    registry.registerSkill(SKILLID_MOUSHI_1, kqSkillMaker<kqMoushi_1>());
    registry.registerSkill(SKILLID_MOUSHI_2, kqSkillMaker<kqMoushi_2>());
    registry.registerSkill(SKILLID_MOUSHI_3, kqSkillMaker<kqMoushi_3>());
}

// ---- Big skill: the MP drain -------------------------------------------------------------------

kqMoushi_1::kqMoushi_1(kqHero* owner, int id) : kqBaseSuperCureMpSkill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(25), nullptr);
    // The drain uses the template that gives MP, with a negative amount: -40 takes 40 away.
    addMpValue = kMpDrain;
    buffId1 = 1;
    buffId1Rate = kqLadderAt(kComa, getLevel());
}

// ---- The MP gift ---------------------------------------------------------------------------------

kqMoushi_2::kqMoushi_2(kqHero* owner, int id) : kqBaseCureMpSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MaxMp, kqFrames(30), ANIMATION_SEQUENCE_SKILL2);
    addMpValue = kqLadderAt(kMp, getLevel());
}

// ---- One more action for the whole side ------------------------------------------------------------

kqMoushi_3::kqMoushi_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundEnd;
    setSequenceName(ANIMATION_SEQUENCE_SKILL3);
    // Read after the sequence name is set, since the length belongs to that sequence.
    skillDurationTime = sequenceDuration();
}

bool kqMoushi_3::isCanTrigger() const {
    return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000);
}

void kqMoushi_3::action() {
    actioning = false;
    if (hasRedo) return;
    // Leaving here does not set hasRedo, so turn ends in rounds 1 and 2 do not spend the chance.
    if (!g_CombatRound || g_CombatRound->getCurRound() < kFirstRound) return;
    // Set before the roll, so a failure spends the chance too.
    hasRedo = true;
    if (!isCanTrigger()) {
        kqSkillLine(hero, "extra action roll fails");
        return;
    }
    actioning = true;
    runSteps({call([this] { riseStep(false); }), wait(skillDurationTime), call([this] { restStep(); }),
              call([this] {
                  actioning = false;
                  hasRedo = true;
                  // The allies are looked up when this step runs, after the animation, and marked
                  // before the end is reported, so the marks already stand when onSkillExecEnd()
                  // is called.
                  if (g_CombatSystem)
                      for (kqHero* ally : g_CombatSystem->getHeros(self()->getForceType(), true)) fighterOf(ally)->setNeedRedo();
                  onSkillExecEnd();
              })});
}
