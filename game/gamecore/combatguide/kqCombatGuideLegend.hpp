#pragma once
// What the scripted battles ask of the treasure controllers, in one place.
namespace kqCombatGuideLegend {

// The viewer's treasure (g_CombatLegend) gains energy, up to its full 100.
void addEnergy(double amount);

}  // namespace kqCombatGuideLegend
