#include "game/gamecore/combatguide/kqCombatGuideLegend.hpp"

namespace kqCombatGuideLegend {

// g_CombatLegend->addEnergy(amount) here once the treasure controllers are part of the battle.
void addEnergy(double) {}

}  // namespace kqCombatGuideLegend
