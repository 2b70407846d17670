/*
 * Registers two passives that strengthen their owner when it is shown. Both do their work inside
 * action and clear actioning first, as no timed steps follow. One depends on a roll, the other
 * takes effect whenever it runs.
 */
#include "game/gamecore/skill/kqKongmingdeng.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Kongmingdeng) {
    registry.registerSkill(SKILLID_KONGMINGDENG_3, kqSkillMaker<kqKongmingdeng_3>());
    registry.registerSkill(SKILLID_KONGMINGDENG_4, kqSkillMaker<kqKongmingdeng_4>());
}

kqKongmingdeng_3::kqKongmingdeng_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

// The ladder's share is scaled to per mille for the roll. Each call rolls anew, so action asks
// once and keeps to the answer.
bool kqKongmingdeng_3::isCanTrigger() const {
    return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000);
}

// Clearing actioning before the roll matters: a failed roll returns early and would otherwise
// leave the skill marked as running. On failure no bubble is shown either.
void kqKongmingdeng_3::action() {
    actioning = false;
    if (!isCanTrigger()) return;
    self()->addBuffDodge(kDodge);
    popupSkillBubble();
}

kqKongmingdeng_4::kqKongmingdeng_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqKongmingdeng_4::action() {
    actioning = false;
    // Both defences rise by the same rung, though the bubble shown is the one for physical
    // defence.
    const double gain = kqLadderAt(kDefend, getLevel());
    self()->addBuffPhysicDefend(gain);
    self()->addBuffMagicDefend(gain);
    popupSkillBubble();
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::PhysicDefendUp, 0, 0, 1);
}
