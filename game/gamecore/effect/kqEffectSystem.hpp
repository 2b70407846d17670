#pragma once
// The effect system (g_EffectSystem): the visual effects of the running battle, each bound to
// the fighter it plays on, so that a fighter leaving takes its effects with it.
#include <vector>

class kqHero;

class kqEffectSystem {
public:
    static kqEffectSystem* create() { return new kqEffectSystem(); }

    // Plays an instant effect on the hero; id 0 or an id without a record does nothing.
    void createInstantEffect(kqHero* hero, int effectId);
    // Frees every effect bound to the hero.
    void removeByHero(const kqHero* hero);
    void update(double dt) { (void)dt; }
    // Frees every effect (each battle start and finish).
    void clear() { m_effects.clear(); }
    void free() { clear(); }

    struct Effect {
        kqHero* hero = nullptr;
        int effectId = 0;
    };
    const std::vector<Effect>& effects() const { return m_effects; }

private:
    std::vector<Effect> m_effects;
};

// Made by the battle system; nothing before.
extern kqEffectSystem* g_EffectSystem;
