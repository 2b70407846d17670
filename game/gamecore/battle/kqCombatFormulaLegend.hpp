#pragma once
// The damage a treasure (god equipment) skill deals to a hero (g_CombatFormulaLegend). The
// treasure skill computes a raw value from the treasure's own values; this resolves it against
// the target's defences, shields and own death immunity, and applies it.
//
// Compared with the hero damage formula it has no hit or critical test, no troop, control or
// element factors, no skill ratio, no anti-damage shield, reflection, twin swords, pride or
// damage transfer, no boss cap, damage statistic or kill reward, and runs no passive skill but
// the target's death-attack ones. It draws from the battle generator through the damage
// formula's random operations, in this order: variance, resist (physical and magic), damage to
// heal and HP back (each only when the target's rate is above 0).
class kqHero;

class kqCombatFormulaLegend {
public:
    static kqCombatFormulaLegend* create() { return new kqCombatFormulaLegend(); }
    virtual ~kqCombatFormulaLegend() = default;
    void free() {}

    // The HP the hit took (0 for an immune target, which nothing changes). A test may stand in
    // a subclass to see what the treasure skills hand it.
    virtual long long calcLegendDamage(kqHero* target, int damageType, double value);

protected:
    kqCombatFormulaLegend() = default;
};

// Made by the battle system; nothing before.
extern kqCombatFormulaLegend* g_CombatFormulaLegend;
