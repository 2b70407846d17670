#pragma once
// The heal of a healing skill (g_CombatFormulaCure). It draws from the battle generator through
// the damage formula, twice for every amount (variance, then critical), so asking for an amount
// moves the battle's draws even when nothing is applied. A heal knows no immunity, resistance
// or defence of the target.
class kqHero;
class kqBaseSkill;

struct kqCureOutcome {
    bool critical = false;
    long long amount = 0;
};

class kqCombatFormulaCure {
public:
    static kqCombatFormulaCure* create() { return new kqCombatFormulaCure(); }
    void free() {}

    // Computes the heal and gives it to the target (which revives a dead one outside the
    // prologue).
    kqCureOutcome calcCure(kqHero* healer, kqHero* target, kqBaseSkill* skill);
    // The same amount without a target, applying nothing: a skill shares it out among several.
    kqCureOutcome getCureValue(kqHero* healer, kqBaseSkill* skill);
    // SelfViolentAddHp or EnemyViolentAddHp for a critical heal by the target's side, else
    // SelfAddHp or EnemyAddHp.
    static int getCureBubbleType(const kqHero* target, bool critical);

private:
    kqCombatFormulaCure() = default;
    kqCureOutcome cureValue(kqHero* healer, kqBaseSkill* skill, const kqHero* target);
};

// Made by the battle system; nothing before.
extern kqCombatFormulaCure* g_CombatFormulaCure;
