/*
 * Carries a skill from its entry point to its end. The entry points differ only in their guard and
 * in how they treat the owner's last targets; all pass through execEntry(), which lets the enemy
 * answer a lead skill, runs the kind's action() and then stamps lastBeginTime. The action fills
 * targetList and raises actioning, which isActioning() checks against that stamp. Kinds report
 * their end through onSkillExecEnd(), from where a big skill notifies the enemies.
 */
#include "game/gamecore/skill/kqBaseSkill.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

kqFighter* kqBaseSkill::self() const { return fighterOf(hero); }

kqBaseSkill::kqBaseSkill(kqHero* owner, int id) : hero(owner), skillId(id) {
    // Without a skill table skillRecord stays null, which is why users of the record test it
    // first. The pointer refers into the table, so the table must outlive the skill.
    if (kqTables::find<kqSkillTable>()) {
        if (!kqTables::get<kqSkillTable>().hasRecord(id))
            echo("kqBaseSkill: hero " + std::to_string(owner ? fighterOf(owner)->getTemplateId() : 0) +
                 " has no skill record for " + std::to_string(id));
        skillRecord = &kqTables::get<kqSkillTable>().getRecord(id);
    }
}

int kqBaseSkill::getLevel() const { return hero ? self()->getSkillLevel(skillId) : 0; }

int kqBaseSkill::getSideType() const {
    if (!hero || !self()->isMeihuo()) return sideType;
    // Both fields must say Self to escape the charm. A skill for the owner's side with any other
    // target type is turned on the enemy.
    if (sideType == ESideType::Self && targetType == ETargetType::Self) return sideType;
    if (sideType == ESideType::Self) return ESideType::Enemy;
    if (sideType == ESideType::Enemy) return ESideType::Self;
    return sideType;
}

int kqBaseSkill::getTargetType() const {
    if (!hero || !self()->isMeihuo()) return targetType;
    // Tests the raw sideType on purpose: getSideType() has already swapped it, so an Enemy skill
    // would look like one for the owner's side.
    if (sideType == ESideType::Self && targetType == ETargetType::Self) return targetType;
    return ETargetType::Random_1_EXCLUDESELF;
}

bool kqBaseSkill::isActioning() const {
    if (actioning) {
        const double now = battleNow();
        // -1 means never started through an entry point, so the count begins at this poll. A use
        // stamped at 12.0 is lowered by the first poll at 17.0 or later.
        if (lastBeginTime == -1) lastBeginTime = now;
        if (now - lastBeginTime >= kWatchdogSeconds) actioning = false;
    }
    return actioning;
}

bool kqBaseSkill::canExec() const { return hero != nullptr && !self()->isDie(); }

void kqBaseSkill::immediatelyEnd() {
    if (hero) self()->setMovingFlag(false);
    // Only the flag goes down; onSkillExecEnd() is not called, so enemies waiting for a big
    // skill's end are not told.
    actioning = false;
}

// Rates are fractions and the draw is per mille, so 0.25 becomes 250.
bool kqBaseSkill::isCanTriggerBuff1() const { return kqCombatFormula::isSucceedRate(getBuffId1Rate() * 1000); }
bool kqBaseSkill::isCanTriggerBuff2() const { return kqCombatFormula::isSucceedRate(getBuffId2Rate() * 1000); }

kqBuffLook kqBaseSkill::buffLook() const { return kqBuffLook::Own; }

bool kqBaseSkill::triggerBuff(bool popBubble, bool showHitEffect) {
    // Comes before any roll so that a kind can adjust its rates for this very use.
    updateTriggerBuffRate();
    // Three quarters of the sequence, 1.5 s for one of 2 s, unless a buffBubbleDelayTime above 0
    // replaces it.
    double delay = sequenceLength(sequenceName) * 0.75;
    if (buffBubbleDelayTime > 0) delay = buffBubbleDelayTime;
    if (!hero) return false;
    const std::vector<kqHero*> targets = kqTargetHandler::selectTarget(hero, this, getSideType(), getTargetType(),
                                                                       getSubTargetType(), getTargetSexType());
    bool made = false;
    const auto roll = [&](kqHero* target, int buffId, bool succeeded) {
        if (buffId == 0 || !succeeded) return;
        // The roll decides: a buff the buff system then refuses (immunity, an unknown id) still
        // counts, so a daze that a boss shrugs off interrupts its skill all the same.
        made = true;
        if (popBubble) popupSkillBubble();
        if (g_BuffSystem) g_BuffSystem->createBuff(hero, target, buffId, delay, 0, buffLook());
        if (showHitEffect && g_EffectSystem && skillRecord)
            g_EffectSystem->createInstantEffect(target, static_cast<int>(skillRecord->hitEffectId.value_or(-1)));
    };
    for (kqHero* target : targets) {
        // The id is tested before the roll, so an empty slot takes no draw from the battle
        // generator. Changing this or the order of the two lines would shift the draws that
        // follow.
        roll(target, buffId1, buffId1 != 0 && isCanTriggerBuff1());
        roll(target, buffId2, buffId2 != 0 && isCanTriggerBuff2());
    }
    return made;
}

void kqBaseSkill::execEntry(bool clearLastTargets, bool keepTargets) {
    checkLeadSkill();
    self()->setRackRotationing(false);
    if (clearLastTargets) self()->setLastTargets({});
    action();
    // Copied after action(), because the action is what fills targetList.
    if (keepTargets) self()->setLastTargets(targetList);
    lastBeginTime = battleNow();
}

void kqBaseSkill::execNormalSkill() {
    if (!canExec()) return;
    execEntry(true, true);
}

void kqBaseSkill::execSuperSkill() {
    // Does not ask canExec(), so unlike a normal skill it is not held back by a dead owner.
    if (hero) execEntry(true, true);
}

void kqBaseSkill::execPassiveSkill() {
    // Leaves the owner's last targets as they were, so a passive set off in the middle of an
    // attack does not overwrite that attack's targets.
    if (hero) execEntry(false, false);
}

void kqBaseSkill::execMySkill() {
    // Clears the last targets and does not write its own, so they stay empty unless the action
    // sets them.
    if (hero) execEntry(true, false);
}

void kqBaseSkill::popupSkillBubble() {
    if ((isAutoSkill || isPassiveSkill) && hero) self()->popupPassiveSkillBubble(this);
}

void kqBaseSkill::shake() {
    if (shakeRate <= 0) return;
    if (kqCombatGlobal::pictureRandomInt(0, 100) <= shakeRate && g_EffectSystem) g_EffectSystem->shake();
}

void kqBaseSkill::onSkillExecEnd(kqHero* target) {
    (void)target;
    if (isBigSkill) onMyBigSkillExecEnd();
}

void kqBaseSkill::onMyBigSkillExecEnd() {
    if (!hero || !g_CombatSystem) return;
    for (kqHero* enemy : g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(self()->getForceType()), true))
        for (const auto& skill : fighterOf(enemy)->getSkills())
            if (skill->passiveTriggerType == EPassiveTriggerType::AnyEnemyBigSkillEnd) skill->onEnemyBigSkillEnd(hero);
}

void kqBaseSkill::setSequenceName(const std::string& name) {
    sequenceName = name;
    skillDurationTime = sequenceLength(name);
}

double kqBaseSkill::sequenceLength(const std::string& name) const {
    if (name.empty() || !hero || !self()->animationPart()) return 0;
    return self()->animationPart()->getAnimDuration(name);
}

void kqBaseSkill::checkLeadSkill() {
    if (!hero || !g_CombatSystem) return;
    const auto answer = [&](int answerId) {
        for (kqHero* enemy : g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(self()->getForceType()), true)) {
            if (kqBaseSkill* skill = fighterOf(enemy)->getSkillById(answerId)) {
                skill->leadAnswer(hero);
                return true;
            }
        }
        return false;
    };
    // A lead attack that nobody answers here goes on to the general test below, so it can still be
    // answered there if it also counts as a lead skill.
    if (kqSkillSystem::isLeadAttackSkill(skillId) && answer(SKILLID_ZHOUTAI_3)) return;
    if (kqSkillSystem::isLeadSkill(skillId)) answer(SKILLID_ZHANGCHUNHUA_3);
}

void kqBaseSkill::calcZuociDamageAdded() {
    // Call it once per use, after targetList is filled: Zuoci's kit empties its pool on every
    // call, so an empty list loses the damage and a second call gives 0.
    zuociDamageAdd = hero && self()->getKit() ? self()->getKit()->shareGatheredDamage(targetList.size()) : 0;
}

// Needs a matching focusEnd(): neither the watchdog nor the base immediatelyEnd() lifts the dark
// layer or resumes the other fighters.
void kqBaseSkill::focusStart() {
    if (g_CombatSystem) g_CombatSystem->pauseExclude(hero);
    if (g_DarkNode) g_DarkNode->showDarkNode(hero);
}

void kqBaseSkill::focusEnd() {
    if (g_DarkNode) g_DarkNode->hideDarkNode(hero);
    if (g_CombatSystem) g_CombatSystem->resumeExclude(hero);
}
