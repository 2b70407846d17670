/*
 * Moves a hero to its fixed position and sets its drawing order, 100 higher on the right side,
 * before stand brings it onto the field.
 */
#include "game/gamecore/battle/kqCombatPlainStage.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHero.hpp"

void kqCombatPlainStage::place(kqHero* hero, int zorder) {
    if (!hero) return;
    hero->setPosition(hero->getFixPosition());
    const int z = zorder + (hero->getForceType() == ForceType::Right ? 100 : 0);
    hero->setInitZOrder(z);
    stand(hero, z);
}

void kqCombatPlainStage::stand(kqHero* hero, int z) { hero->enterField(z); }
