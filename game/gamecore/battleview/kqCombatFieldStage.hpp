#pragma once
// The plain stage with a field: the figures of a drawn fight stand on the node the screen
// gives, each hero in its cell at its drawing order.
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/battle/kqCombatPlainStage.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"

class kqCombatFieldStage : public kqCombatPlainStage {
public:
    explicit kqCombatFieldStage(engine::Node* field = nullptr) : m_field(field) {}

protected:
    void stand(kqHero* hero, int z) override { putOnField(hero, m_field.get(), z); }

private:
    engine::RefPtr<engine::Node> m_field;
};
