#pragma once
// A stage of the battle's own for a battle played without the battle screen (the headless
// runner, the tests, the benchmark): each hero stands in its cell at its drawing order. It is no
// node: a fight no screen watches has nothing to draw. A drawn fight's field is the screen's
// (kqCombatFieldStage).
#include "game/gamecore/battle/kqCombatStage.hpp"

class kqCombatPlainStage : public kqCombatStage {
public:
    void addHero(kqHero* hero, int zorder) override { place(hero, zorder); }
    void removeHero(kqHero* hero) override { (void)hero; }

protected:
    // The hero in its cell at its drawing order, then on the field (stand).
    void place(kqHero* hero, int zorder);
    // The hero comes onto the field at that drawing order; a screen's stage puts its figure on
    // the screen's field.
    virtual void stand(kqHero* hero, int z);
};
