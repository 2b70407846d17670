/*
 * Passes an energy gain to the treasure controller, or drops it without one.
 */
#include "game/gamecore/combatguide/kqCombatGuideLegend.hpp"

#include "game/gamecore/skill/legend/kqCombatLegend.hpp"

namespace kqCombatGuideLegend {

void addEnergy(double amount) {
    if (g_CombatLegend) g_CombatLegend->addEnergy(amount);
}

}  // namespace kqCombatGuideLegend
