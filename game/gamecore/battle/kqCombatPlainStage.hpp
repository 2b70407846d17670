#pragma once
// A stage of the battle's own for a battle played without the battle screen (the headless
// runner, the tests, the benchmark): a plain node on the running scene on which each hero stands
// in its cell at its drawing order, and on which the runner's tick runs as the screen's does.
#include "engine/Node.hpp"
#include "game/gamecore/battle/kqCombatStage.hpp"

class kqCombatPlainStage : public engine::Node, public kqCombatStage {
public:
    static engine::RefPtr<kqCombatPlainStage> create() { return engine::RefPtr<kqCombatPlainStage>(new kqCombatPlainStage()); }
    const char* kindName() const override { return "kqCombatPlainStage"; }

    void addHero(kqHero* hero, int zorder) override;
    void removeHero(kqHero* hero) override { (void)hero; }
};
