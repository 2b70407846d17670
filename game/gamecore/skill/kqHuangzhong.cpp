/*
 * Holds two missile skills that are mostly settings, a big skill with its own timing, and two
 * passives that change stats once at the show. The marking arrow and the big skill work together
 * through buff 63: the one puts it on, the other looks for it at each blow and takes it off. The
 * big skill's end can come from its step sequence or from a clock in update(), and a flag keeps it
 * from being told twice.
 */
#include "game/gamecore/skill/kqHuangzhong.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Huangzhong) {
    registry.registerSkill(SKILLID_HUANGZHONG_0, kqSkillMaker<kqHuangzhong_0>());
    registry.registerSkill(SKILLID_HUANGZHONG_1, kqSkillMaker<kqHuangzhong_1>());
    registry.registerSkill(SKILLID_HUANGZHONG_2, kqSkillMaker<kqHuangzhong_2>());
    registry.registerSkill(SKILLID_HUANGZHONG_3, kqSkillMaker<kqHuangzhong_3>());
    registry.registerSkill(SKILLID_HUANGZHONG_4, kqSkillMaker<kqHuangzhong_4>());
}

namespace {

// A hero without a record matches no arms at all; one whose record leaves the arms open counts as
// 0.
bool isArms(const kqHero* hero, int arms) {
    const rvHeroRecord* record = fighterOf(hero)->getHeroRecord();
    return record && record->armsType.value_or(0) == arms;
}

}  // namespace

// ---- Column of arrows ---------------------------------------------------------------------------

kqHuangzhong_0::kqHuangzhong_0(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(18), ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Column;
}

// ---- Big skill ----------------------------------------------------------------------------------

kqHuangzhong_1::kqHuangzhong_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All,
                         1 / COMBAT_ANIMATION_TIMESCALE) {}

// Two paths lead here, the last queued step and the time-out. A time-out does not stop the steps,
// so the last of them still arrives later and must find endTold set, or the end would be told a
// second time.
void kqHuangzhong_1::tellEnd() {
    if (endTold) return;
    endTold = true;
    onSkillExecEnd();
}

void kqHuangzhong_1::action() {
    // Both are reset for each cast: an old accumTime could trip the time-out at once, and an
    // endTold left true would swallow this cast's end.
    accumTime = 0;
    endTold = false;
    if (!beginCast()) return;
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps([this] { launchStep(); });
    steps.insert(steps.end(), {wait(std::max(skillDurationTime - hitFrame + kqFrames(9), kqFrames(3))),
                               moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_RANGEWAIT_TIME),
                               call([this] { tellEnd(); })});
    runSteps(std::move(steps));
}

// The first arrow to report a hit lowers the flag, which also shuts the time-out in update(); the
// end is then told by the last step.
void kqHuangzhong_1::hited(kqHero*, bool, double) { actioning = false; }

void kqHuangzhong_1::update(double dt) {
    accumTime += dt;
    // Acts only while no arrow has reported a hit. If the last step has already told the end, this
    // still lowers the flag, and tellEnd() does nothing more.
    if (accumTime > kTimeout && actioning) {
        actioning = false;
        tellEnd();
    }
}

double kqHuangzhong_1::getDamageRatio(const kqHero* target) const {
    // Asking has a side effect despite the const: it uses up the mark. Ask once a blow, since on
    // the first rung a marked enemy answers 0.7 and, asked again, 0.4. No target, or one without
    // the mark, gets the plain ratio.
    if (!target || !fighterOf(target)->hasBuff(kMarkBuff)) return kqLadderAt(kRatio, getLevel());
    // The blow that lands takes the mark away: only a missed or immune arrow leaves it.
    if (g_BuffSystem) g_BuffSystem->removeBuff(const_cast<kqHero*>(target), kMarkBuff);
    return kqLadderAt(kMarkedRatio, getLevel());
}

// ---- The marking arrow --------------------------------------------------------------------------

kqHuangzhong_2::kqHuangzhong_2(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MaxMagicAttack, kqFrames(26), ANIMATION_SEQUENCE_SKILL2);
    // Must stay the same id as kqHuangzhong_1::kMarkBuff, which is declared apart from this one;
    // with different ids the big skill would no longer find the mark.
    buffId1 = kMarkBuff;
    buffId1Rate = 1;
    buffId2 = kSecondBuff;
    buffId2Rate = 1;
}

void kqHuangzhong_2::onSkillExecEnd(kqHero* target) {
    if (target) fighterOf(target)->popupStringBubble(getStringTable(kMarkText));
}

// ---- Archers' show ------------------------------------------------------------------------------

kqHuangzhong_3::kqHuangzhong_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqHuangzhong_3::action() {
    actioning = false;
    popupSkillBubble();
    chooseTargets();
    for (kqHero* target : targetList) {
        // He is let through whatever his own arms are; the other allies drawn must be archers.
        if (target != hero && !isArms(target, EArmsType::EArmsType_Archer)) continue;
        fighterOf(target)->addBuffMaxHp(kMaxHp);
        fighterOf(target)->addBuffPhysicAttack(kqLadderAt(kAttack, getLevel()));
        if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::PhysicAttackUp, 0, 0, 1);
    }
}

// ---- Cavalry's show -----------------------------------------------------------------------------

kqHuangzhong_4::kqHuangzhong_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqHuangzhong_4::action() {
    actioning = false;
    // Negated once here, because the addBuff calls take a signed share: a rung of 0.05 adds -0.05
    // to each of the four values. One bubble stands for all four.
    const double loss = -kqLadderAt(kLoss, getLevel());
    popupSkillBubble();
    chooseTargets();
    for (kqHero* target : targetList) {
        if (!isArms(target, EArmsType::EArmsType_Cavalry)) continue;
        fighterOf(target)->addBuffPhysicAttack(loss);
        fighterOf(target)->addBuffMagicAttack(loss);
        fighterOf(target)->addBuffPhysicDefend(loss);
        fighterOf(target)->addBuffMagicDefend(loss);
        if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::PhysicAttackDown, 0, 0, 1);
    }
}
