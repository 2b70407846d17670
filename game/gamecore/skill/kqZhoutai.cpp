/*
 * Registers a skill whose work is done as an answer to an enemy's attack. Its own turn is empty,
 * and the answer gives the buffs at once, with no timed steps and without touching the running
 * flag.
 */
#include "game/gamecore/skill/kqZhoutai.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Zhoutai) { registry.registerSkill(SKILLID_ZHOUTAI_3, kqSkillMaker<kqZhoutai_3>()); }

kqZhoutai_3::kqZhoutai_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL3);
}

// The flag must be lowered, or a turn given to this skill would not count as finished.
void kqZhoutai_3::action() { actioning = false; }

void kqZhoutai_3::leadAnswer(kqHero* attacker) {
    (void)attacker;
    if (!hero) return;
    riseStep(false);
    // The rise has already played by now, so without these systems he still shows the move but
    // gives no buff.
    if (!g_CombatSystem || !g_BuffSystem) return;
    for (kqHero* ally : g_CombatSystem->getHeros(self()->getForceType(), true)) g_BuffSystem->createBuff(hero, ally, kRallyBuff);
    kqSkillLine(hero, "rallies his side against a lead attack");
}
