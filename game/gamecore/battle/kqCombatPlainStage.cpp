#include "game/gamecore/battle/kqCombatPlainStage.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHero.hpp"

void kqCombatPlainStage::place(kqHero* hero, int zorder, engine::Node* field) {
    if (!hero) return;
    hero->setPosition(hero->getFixPosition());
    const int z = zorder + (hero->getForceType() == ForceType::Right ? 100 : 0);
    hero->setInitZOrder(z);
    hero->enterField(field, z);
}
