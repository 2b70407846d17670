#include "game/gamecore/skill/kits/kqDianweiKit.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"

KQ_DEFINE_KIT(kqDianweiKit)

bool kqDianweiKit::attacks(const kqHero& hero) const {
    const size_t enemies =
        g_CombatSystem ? g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(hero.getForceType()), true).size() : 0;
    return enemies >= 3;
}
