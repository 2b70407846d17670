#include "game/gamecore/battle/kqCombatPlainStage.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHero.hpp"

void kqCombatPlainStage::addHero(kqHero* hero, int zorder) {
    if (!hero) return;
    hero->setPosition(hero->getFixPosition());
    const int z = zorder + (hero->getForceType() == ForceType::Right ? 100 : 0);
    hero->setInitZOrder(z);
    hero->enterField(m_field.get(), z);
}
