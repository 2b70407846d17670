#pragma once
// A stage of the battle's own for a battle played without the battle screen (the headless
// runner, the tests, the benchmark): each hero stands in its cell at its drawing order. It is no
// node: a fight no screen watches has nothing to draw; given a field, it puts the figures of a
// fight that is drawn on it.
#include "engine/Node.hpp"
#include "game/gamecore/battle/kqCombatStage.hpp"
#include "game/gamecore/battle/kqCounted.hpp"

class kqCombatPlainStage : public kqCombatStage {
public:
    explicit kqCombatPlainStage(engine::Node* field = nullptr) : m_field(field) {}

    void addHero(kqHero* hero, int zorder) override;
    void removeHero(kqHero* hero) override { (void)hero; }

private:
    kqRefPtr<engine::Node> m_field;
};
