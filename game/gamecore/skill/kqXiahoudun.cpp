/*
 * Sets up Xiahoudun's strike, his big skill and three passives that share one action(). The strike
 * and the big skill leave their course to the base templates. The passives fire at InitShow, where
 * the shared action() shows the bubble and calls the slot's own grant(), which hands a level-based
 * value to the fighter or to his kit.
 */
#include "game/gamecore/skill/kqXiahoudun.hpp"

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/kits/kqXiahoudunKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Xiahoudun) {
    registry.registerSkill(SKILLID_XIAHOUDUN_0, kqSkillMaker<kqXiahoudun_0>());
    registry.registerSkill(SKILLID_XIAHOUDUN_1, kqSkillMaker<kqXiahoudun_1>());
    registry.registerSkill(SKILLID_XIAHOUDUN_2, kqSkillMaker<kqXiahoudun_2>());
    registry.registerSkill(SKILLID_XIAHOUDUN_3, kqSkillMaker<kqXiahoudun_3>());
    registry.registerSkill(SKILLID_XIAHOUDUN_4, kqSkillMaker<kqXiahoudun_4>());
}

// ---- Strike -------------------------------------------------------------------------------------

kqXiahoudun_0::kqXiahoudun_0(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(9), ANIMATION_SEQUENCE_PHYATTACK);
}

// ---- Big skill: the target's row ----------------------------------------------------------------

kqXiahoudun_1::kqXiahoudun_1(kqHero* owner, int id) : kqBaseSuperSkill(owner, id) {}

// ---- The passives of his show -------------------------------------------------------------------

kqXiahoudunShowPassive::kqXiahoudunShowPassive(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqXiahoudunShowPassive::action() {
    // Cleared at once, because no timed step follows that could end the action later.
    actioning = false;
    popupSkillBubble();
    // Called from here and not from the constructor, where the derived slot's override could not
    // be reached yet.
    grant();
    kqSkillLine(hero, "passive skill fires");
}

// The level is read when the passive fires, not when the skill is made.
void kqXiahoudun_2::grant() { self()->setRebackFightRate(kqLadderAt(kChance, getLevel())); }

void kqXiahoudun_3::grant() {
    if (g_CombatBubble) g_CombatBubble->showBubble(hero, ECombatBubble::MaxHpUp, 0, 0, 1);
    self()->addBuffMaxHp(kqLadderAt(kMaxHp, getLevel()));
}

void kqXiahoudun_4::grant() {
    // A fighter without this kit gets no shared healing, though the bubble and the log line of
    // action() still appear.
    if (auto* kit = self()->kitAs<kqXiahoudunKit>()) kit->enableSharedHealing(kqLadderAt(kShare, getLevel()));
}
