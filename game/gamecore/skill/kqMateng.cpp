/*
 * Registers Mateng's five skills and fills in what each one does. The two attacks mostly set
 * fields in their constructors and leave the running to their base templates, while the three
 * passives do their work inside a single action() call, with no timed steps. What a passive
 * achieves is left on the fighters (HP, immunity, counter-attack rate, swing flag, attack) rather
 * than in the skill object, whose one piece of state of its own is the once-only mark of the
 * escape.
 */
#include "game/gamecore/skill/kqMateng.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Mateng) {
    registry.registerSkill(SKILLID_MATENG_0, kqSkillMaker<kqMateng_0>());
    registry.registerSkill(SKILLID_MATENG_1, kqSkillMaker<kqMateng_1>());
    registry.registerSkill(SKILLID_MATENG_2, kqSkillMaker<kqMateng_2>());
    registry.registerSkill(SKILLID_MATENG_3, kqSkillMaker<kqMateng_3>());
    registry.registerSkill(SKILLID_MATENG_4, kqSkillMaker<kqMateng_4>());
}

// ---- Row strike by depth ------------------------------------------------------------------------

kqMateng_0::kqMateng_0(kqHero* owner, int id) : kqBaseDoubleNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Row;
}

// Integer division turns cells 1 to 9 into depths 1 to 3, and the nearest and farthest depths are
// taken from the list itself, not from the board. Targets in cells 1, 4 and 7 get 1, 0.8 and 0.4;
// targets in cells 2 and 8 get 1 and 0.8, since the list holds two. If only cells 7 and 8 are hit,
// both count as the front and get 1.
double kqMateng_0::depthFactor(const kqHero* target, const std::vector<kqHero*>& list) {
    const auto depth = [](const kqHero* h) { return (fighterOf(h)->getFormationIndex() - 1) / 3 + 1; };
    // The empty check has to come before list.front(), which is undefined on an empty vector.
    if (!target || list.empty()) return 1;
    int front = depth(list.front()), back = front;
    for (const kqHero* h : list) {
        front = std::min(front, depth(h));
        back = std::max(back, depth(h));
    }
    const int mine = depth(target);
    // The front is tested before the back, so a list of one depth, where both are equal, takes
    // full damage.
    if (mine == front) return 1;
    if (mine != back) return 0.8;
    return list.size() == 2 ? 0.8 : 0.4;
}

// The factor depends on who else is in targetList, so that list must still be this use's when
// damage is worked out. With a ladder value of 0.6, the back target of three depths takes 0.6 *
// 0.4 = 0.24.
double kqMateng_0::getDamageRatio(const kqHero* target) const {
    return kqLadderAt(kRatio, getLevel()) * depthFactor(target, targetList);
}

// ---- Big skill ----------------------------------------------------------------------------------

kqMateng_1::kqMateng_1(kqHero* owner, int id) : kqBaseSuperSkill(owner, id) {
    subTargetType = ESubTargetType::All;
    buffId1 = kComaBuff;
    // The coma chance is the same at each level; only the damage ratio climbs.
    buffId1Rate = 0.4;
    skillDurationDelayTime = kqFrames(9);
    delayFrame = 0;
}

// ---- Escape from one killing blow ---------------------------------------------------------------

kqMateng_2::kqMateng_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL2);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::DeathAttack;
    buffId1 = kComaBuff;
    buffId1Rate = 1;
}

void kqMateng_2::action() {
    actioning = false;
    // Nothing in this class resets the mark, so a second killing blow gets no immunity, heal or
    // coma from the same skill object.
    if (isTriggered) return;
    triggerBuff();
    popupSkillBubble();
    self()->setImmuneDeathAttack(true);
    // The heal is a share of maximum HP, whatever he has left, and is rounded up: 0.2 of 1001 is
    // 200.2, which gives 201.
    self()->addAndDecHp(std::ceil(self()->state().maxHp() * kqLadderAt(kHeal, getLevel())), false, 1);
    if (self()->animationPart()) self()->animationPart()->playAnimationOnce(sequenceName, self()->getIdleWeakSequence(), 0.125f);
    isTriggered = true;
    kqSkillLine(hero, "escapes a killing blow into a coma");
}

// ---- Counter-attack chance and second swing -----------------------------------------------------

kqMateng_3::kqMateng_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::ReAttackCheck;
}

// Menghuo's and Moushi's rolls pass a share times 1000 to the same function, so 200 is on that
// scale a share of 0.2.
bool kqMateng_3::isCanTriiger() { return kqCombatFormula::isSucceedRate(kSecondSwingRate); }

void kqMateng_3::action() {
    actioning = false;
    // Only his own normal attack arms the counter-attack, so he cannot answer before his first.
    self()->setRebackFightRate(kqLadderAt(kCounterRate, getLevel()));
    // Both outcomes write the flag, so a success from an earlier check cannot carry over into this
    // one.
    if (!isCanTriiger()) {
        self()->setAddAttackFlag(false);
        return;
    }
    self()->popupStringBubble(getStringTable(kSecondSwingText));
    self()->setAddAttackFlag(true);
}

// ---- Cavalry rally ------------------------------------------------------------------------------

kqMateng_4::kqMateng_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, ANIMATION_SEQUENCE_SKILL4);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqMateng_4::action() {
    actioning = false;
    popupSkillBubble();
    // The loop below reads targetList, so the choice has to be made first.
    chooseTargets();
    int riders = 0;
    for (kqHero* target : targetList) {
        const rvHeroRecord* record = fighterOf(target)->getHeroRecord();
        // A target without a record, or whose arms type is not cavalry, gets no buff and is not
        // counted.
        if (!record || record->armsType.value_or(0) != EArmsType::EArmsType_Cavalry) continue;
        if (g_BuffSystem) g_BuffSystem->createBuff(hero, target, kCavalryBuff, 0, 0);
        if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::PhysicAttackUp, 0, 0, 1);
        ++riders;
    }
    // A raise of his own attack for the rest of his life, which every recomputation keeps.
    self()->addAbsPhysicAttack(riders * kqLadderAt(kAttackPerRider, getLevel()));
    self()->updateFightProperty();
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
}
