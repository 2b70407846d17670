/*
 * Binds Daqiao's five skills to their ids and carries out what each one does. Constructors set the
 * aim, timing and trigger fields that the base templates work with, while the values by level are
 * looked up when they are needed. Only the big skill here queues timed steps of its own, and its
 * actioning flag stays up until the last of them. The two show passives act at once: one hands its
 * value to her fighter kit, the other to the fighter itself.
 */
#include "game/gamecore/skill/kqDaqiao.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kits/kqDaqiaoKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Daqiao) {
    registry.registerSkill(SKILLID_DAQIAO_0, kqSkillMaker<kqDaqiao_0>());
    registry.registerSkill(SKILLID_DAQIAO_1, kqSkillMaker<kqDaqiao_1>());
    registry.registerSkill(SKILLID_DAQIAO_2, kqSkillMaker<kqDaqiao_2>());
    registry.registerSkill(SKILLID_DAQIAO_3, kqSkillMaker<kqDaqiao_3>());
    registry.registerSkill(SKILLID_DAQIAO_4, kqSkillMaker<kqDaqiao_4>());
}

// ---- Missile ------------------------------------------------------------------------------------

kqDaqiao_0::kqDaqiao_0(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(12), ANIMATION_SEQUENCE_PHYATTACK);
    // The hook drops all three arguments, so the MP gain depends on neither the hero reached, the
    // flag nor the amount.
    setHitExtraAction([this](kqHero*, bool, double) { onExtraAction(); });
}

double kqDaqiao_0::getDamageRatio(const kqHero*) const { return kRatio; }

void kqDaqiao_0::onExtraAction() { self()->addAndDecMp(kqLadderAt(kMp, getLevel())); }

// ---- Big skill: the rise and the shield -----------------------------------------------------------

kqDaqiao_1::kqDaqiao_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_1, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
}

kqBuffLook kqDaqiao_1::buffLook() const { return kqBuffLook::DaqiaoShield; }

// Reads the base magic attack, not the current value that raiseAttack divides by. With a base of
// 1000 the lowest rung gives 800 points and the top rung 900, while a big boss gets 300 at every
// level.
double kqDaqiao_1::shieldPoints() const {
    const double factor = self()->isBigBoss() ? kBossShield : kqLadderAt(kShield, getLevel());
    return self()->state().base(kqFightValue::MagicAttack) * factor;
}

void kqDaqiao_1::action() {
    // Set before the steps are built, because the wait after the shield is worked out from it.
    skillDurationTime = sequenceDuration();
    // A refused use leaves here with no step queued, no buff and no bubble.
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // The rise of attack comes one attackHitDelayTime (0.2) after the hit moment and the shield
    // another 0.2 later. The long wait takes both delays off again, so the retreat keeps its place
    // relative to the animation. Its floor of three frames keeps the wait positive when the
    // sequence is short.
    runSteps({call([this] {
                  riseStep(false);
                  focusStart();
              }),
              wait(hitFrame), call([this] {
                  focusEnd();
              }),
              wait(attackHitDelayTime), call([this] { raiseAttack(); }), wait(attackHitDelayTime),
              call([this] { shield(); }),
              wait(std::max(skillDurationTime - hitFrame - 2 * attackHitDelayTime + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
    triggerBuff();
    popupSkillBubble();
}

// The share is a tenth of the base physical attack, expressed as a part of the current one. With a
// base of 1000 and a current value of 1250 it is 100 / 1250 = 0.08, so a target already raised
// gets a smaller share. The same number goes to physical and magic attack.
void kqDaqiao_1::raiseAttack() {
    for (kqHero* target : targetList) {
        const double attack = fighterOf(target)->state().value(kqFightValue::PhysicAttack);
        // A target without physical attack gets no rise: the share would have no bound.
        if (attack <= 0) continue;
        const double rise = fighterOf(target)->state().base(kqFightValue::PhysicAttack) * kRise / attack;
        fighterOf(target)->addBuffPhysicAttack(rise);
        fighterOf(target)->addBuffMagicAttack(rise);
        if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::PhysicAttackUp, 0, 0, 1);
    }
}

void kqDaqiao_1::shield() {
    if (!g_BuffSystem) return;
    // The shared row holds her shield's points for this one creation only.
    kqBuffRecord* record =
        g_DataConfig && g_DataConfig->find<kqBuffTable>() ? g_DataConfig->edit<kqBuffTable>().getRecord(kShieldBuff) : nullptr;
    // Without the row no shield is created at all, since there is nowhere to put its points.
    if (!record) return;
    // Kept as an optional, so a row whose param1 was empty gets it back empty and not as 0.
    const std::optional<double> own = record->param1;
    record->param1 = shieldPoints();
    // The points have to be taken up during this call, as the next line puts the row's own value
    // back for every other user of the buff.
    g_BuffSystem->createBuff(hero, hero, kShieldBuff, 0, 0, buffLook());
    record->param1 = own;
}

// ---- Strike on the least MP ---------------------------------------------------------------------

kqDaqiao_2::kqDaqiao_2(kqHero* owner, int id) : kqBaseMagicAttack2(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MinMp, kqFrames(10), ANIMATION_SEQUENCE_SKILL2);
    attackHitDelayTime = kqFrames(5);
    buffId1 = kComaBuff;
    // The chance of the coma is the same at each level; only the damage ratio climbs the ladder.
    buffId1Rate = 0.1;
}

double kqDaqiao_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Calm mind ----------------------------------------------------------------------------------

kqDaqiao_3::kqDaqiao_3(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    sideType = ESideType::Self;
    targetType = ETargetType::Self;
    subTargetType = ESubTargetType::All;
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqDaqiao_3::action() {
    // Nothing is queued here, so no later step would clear the flag.
    actioning = false;
    // A fighter with another kit, or none, gets only the bubble.
    if (auto* kit = self()->kitAs<kqDaqiaoKit>()) kit->enableCalmMind(kqLadderAt(kDefend, getLevel()));
    popupSkillBubble();
}

// ---- Reflection ---------------------------------------------------------------------------------

kqDaqiao_4::kqDaqiao_4(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    sideType = ESideType::Self;
    targetType = ETargetType::Self;
    subTargetType = ESubTargetType::All;
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqDaqiao_4::action() {
    actioning = false;
    // The level sets how often a blow is sent back, 0.3 to 0.4, while the part stays a fifth: 100
    // of a blow of 500.
    self()->setReflect(kqLadderAt(kReflectRate, getLevel()), kReflectPart);
    popupSkillBubble();
}
