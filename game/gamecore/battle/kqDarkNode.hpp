#pragma once
// The dark layer (g_DarkNode): while a hero casts its big skill, a translucent black layer hung
// under that hero dims everything but the hero. The caster calls showDarkNode when its cast
// animation starts and hideDarkNode at its hit; the battle system's update takes the layer
// away by itself after 1.5 s (3.5 s while the own treasure's big skill runs), so a skill that
// forgets to hide it never leaves the stage dark.
//
// Life: create (by the battle system, with the battle system's other singletons), clear at
// every battle start, update every frame the battle is not paused, resetSection before the
// sides resume at a wave change, free when the battle system goes.
#include <functional>

#include "engine/Ref.hpp"
#include "engine/Scene.hpp"

class kqHero;

class kqDarkNode : public engine::LayerColor {
public:
    // The dimmed opacity (of 255).
    static constexpr int kDarkOpacity = 180;
    // Seconds after a showing at which update hides the layer, and takes it away whatever runs.
    static constexpr double kHideAfter = 1.5, kForceHideAfter = 3.5;

    // The layer, holding itself until free.
    static kqDarkNode* create();
    const char* kindName() const override { return "kqDarkNode"; }
    void init();
    void clear();
    // Takes the layer away and gives back its own hold: the pointer is dead afterwards.
    void free();

    // Dims everything but the hero; the newest caster takes the layer over.
    void showDarkNode(kqHero* hero);
    // Resumes the hero and gives it back its drawing order; the layer goes only when the hero
    // is the one remembered.
    void hideDarkNode(kqHero* hero);
    // The layer hangs under a hero.
    bool isDarking() const { return getParent() != nullptr; }
    // Takes the layer away whatever holds it, and resumes the remembered hero.
    void checkHide();
    void update(double dt);
    // Forgets the remembered hero and takes the layer away, with no other change.
    void resetSection();

    // Whether the own side's treasure big skill runs (then only the 3.5 s limit applies); the
    // treasure controller installs it. Without it no treasure is casting.
    void setTreasureCastingTest(std::function<bool()> test) { m_treasureCasting = std::move(test); }

    kqHero* getHero() const { return m_hero.get(); }
    double getAccumTime() const { return m_accumTime; }

private:
    void takeAway();
    void restoreOrder(kqHero* hero) const;

    engine::RefPtr<kqHero> m_hero;
    double m_accumTime = 0;
    bool m_hiding = false;
    std::function<bool()> m_treasureCasting;
};

// Made by the battle system; nothing before.
extern kqDarkNode* g_DarkNode;
