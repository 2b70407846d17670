/*
 * Three skills lean on shared templates in different degrees. The strike queues timed steps that
 * share targetList, from riseStep to endStep; the big skill only sets its template's aim and
 * amount; the passive queues nothing and finishes inside action. Values that follow the level come
 * from kqLadderAt, so level 0 reads the first entry.
 */
#include "game/gamecore/skill/kqLeigubing.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Leigubing) {
    registry.registerSkill(SKILLID_LEIGUBING_0, kqSkillMaker<kqLeigubing_0>());
    registry.registerSkill(SKILLID_LEIGUBING_1, kqSkillMaker<kqLeigubing_1>());
    registry.registerSkill(SKILLID_LEIGUBING_2, kqSkillMaker<kqLeigubing_2>());
}

// ---- Normal attack ------------------------------------------------------------------------------

kqLeigubing_0::kqLeigubing_0(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(10), ANIMATION_SEQUENCE_PHYATTACK);
}

double kqLeigubing_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqLeigubing_0::action() {
    if (!beginUse()) return;
    // The waits are worked out now, but targetList is read when each step runs. With hitFrame at
    // 0.4 the wait after the strike is 0.6, so a later hit shortens the rest and the sum stays
    // kLength; the floor of three frames matters once the hit comes close to the full second.
    runSteps({call([this] {
                  riseStep(false);
                  if (g_EffectSystem)
                      for (kqHero* target : targetList)
                          g_EffectSystem->createInstantEffect(target,
                                                              kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
              }),
              wait(hitFrame), call([this] { strikeStep(targetList); }),
              wait(std::max(kLength - hitFrame, kqFrames(3))), call([this] { restStep(); }),
              wait(FIGHT_NORMALWAIT_TIME), call([this] { endStep(false); })});
    triggerBuff();
}

// ---- Big skill ----------------------------------------------------------------------------------

kqLeigubing_1::kqLeigubing_1(kqHero* owner, int id) : kqBaseSuperCureMpSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, kqFrames(25), nullptr);
    addMpValue = kqLadderAt(kMp, getLevel());
}

// ---- MP at every other death --------------------------------------------------------------------

kqLeigubing_2::kqLeigubing_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Condition_MaxMp, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::NonMyDied;
}

// isSucceedRate counts per mille, hence the factor: level 1 asks for 800, level 10 for 1000. A
// second call would draw again.
bool kqLeigubing_2::isCanTrigger() const {
    return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000);
}

void kqLeigubing_2::action() {
    // No timed step follows to clear the flag, so it is cleared before the draw can return.
    actioning = false;
    if (!isCanTrigger()) {
        kqSkillTraceLine(hero, "drum roll fails");
        return;
    }
    chooseTargets();
    changeTargetsMp(kMpGiven);
    triggerBuff();
    popupSkillBubble();
    kqSkillLine(hero, "passive skill fires");
}
