/*
 * Runs one big skill as a queue of timed steps: rise and focus, shields at the hit frame, the move
 * home, rest and end. The buff is first given by the shared trigger and then adjusted on its
 * holders, so the trigger must come before the loop that sets the cut.
 */
#include "game/gamecore/skill/kqJudunzhongjiabing.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/buff/kqControlBuffs.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Judunzhongjiabing) {
    registry.registerSkill(SKILLID_JUDUNZHONGJIABING_1, kqSkillMaker<kqJudunzhongjiabing_1>());
}

kqJudunzhongjiabing_1::kqJudunzhongjiabing_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, kqFrames(35), ANIMATION_SEQUENCE_SKILL1);
    // Read after the aim call, which names the sequence being measured.
    skillDurationTime = sequenceDuration();
    buffId1 = kShieldBuff;
    buffId1Rate = 1;
}

double kqJudunzhongjiabing_1::getFixPhysicRoundReduce() const { return kqLadderAt(kCut, getLevel()); }

kqBuffLook kqJudunzhongjiabing_1::buffLook() const { return kqBuffLook::JuDunTieJia; }

// The home position is taken before any step runs. The second wait ends 9 frames after the skill's
// duration: 60 frames give 60 - 35 + 9 = 34 after the hit. Below 29 frames the floor of 3 takes
// over.
void kqJudunzhongjiabing_1::action() {
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
              }),
              wait(hitFrame), call([this] { shields(); }),
              wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  actioning = false;
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
}

void kqJudunzhongjiabing_1::shields() {
    focusEnd();
    // The trigger draws its own five; the cut goes to those of the first choice that hold one.
    triggerBuff();
    popupSkillBubble();
    if (!g_BuffSystem) return;
    // The cast gives null when the target holds no such buff or one of another type, and that
    // target is passed over.
    for (kqHero* target : targetList)
        if (auto* shield = dynamic_cast<kqFixPhysicRoundReduce*>(g_BuffSystem->getHeroBuff(target, kShieldBuff).get()))
            shield->setFixPhysicRoundReduce(getFixPhysicRoundReduce());
}
