/*
 * Registers two skills that pick up to five of their own side and then pass over those who are not
 * weapon troops. Both go through targetList with the same isWeaponTroop() test: the big skill from
 * a callback its cure template runs, the passive straight from action(). The filter comes after
 * the choice, so other troops take up places and a use may help nobody.
 */
#include "game/gamecore/skill/kqMuniuliuma.hpp"

#include <cmath>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Muniuliuma) {
    registry.registerSkill(SKILLID_MUNIULIUMA_1, kqSkillMaker<kqMuniuliuma_1>());
    registry.registerSkill(SKILLID_MUNIULIUMA_2, kqSkillMaker<kqMuniuliuma_2>());
}

namespace {

// Whether the fighter's template is of the weapon arms type (one without a record never is).
bool isWeaponTroop(const kqHero* hero) {
    const rvHeroRecord* record = hero ? fighterOf(hero)->getHeroRecord() : nullptr;
    // The arms type is optional, so its presence is checked before it is read; a record without
    // one does not count as a weapon troop.
    return record && record->armsType && *record->armsType == EArmsType::EArmsType_Weapon;
}

}  // namespace

// ---- Big skill ----------------------------------------------------------------------------------

kqMuniuliuma_1::kqMuniuliuma_1(kqHero* owner, int id) : kqBaseSuperCureHpSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    // Puts the filtered heal in place of the template's own cure. The callback captures this and
    // is held by the same object.
    setCustomCureAction([this] { myCureAction(); });
}

void kqMuniuliuma_1::myCureAction() {
    const double share = kqLadderAt(kShare, getLevel());
    for (kqHero* target : targetList) {
        if (!isWeaponTroop(target)) continue;
        // Each target is healed by its own maximum HP, rounded up: 0.1 of 1234 is 123.4, which
        // gives 124.
        fighterOf(target)->addAndDecHp(std::ceil(fighterOf(target)->state().maxHp() * share), false, 1);
        if (g_EffectSystem)
            g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
    }
}

// ---- Entry passive ------------------------------------------------------------------------------

kqMuniuliuma_2::kqMuniuliuma_2(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqMuniuliuma_2::action() {
    actioning = false;
    const double share = kqLadderAt(kShare, getLevel());
    popupSkillBubble();
    // Needed before the loop, since action() has to fill targetList itself here.
    chooseTargets();
    for (kqHero* target : targetList) {
        if (!isWeaponTroop(target)) continue;
        // The same share goes to both attack kinds, so the troop gains whichever it uses.
        fighterOf(target)->addBuffPhysicAttack(share);
        fighterOf(target)->addBuffMagicAttack(share);
        if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::PhysicAttackUp, 0, 0, 1);
    }
    kqSkillLine(hero, "passive skill fires");
}
