#pragma once
// The dark layer (g_DarkNode): while a hero casts its big skill, everything but the hero is
// dimmed. The caster calls showDarkNode when its cast animation starts and hideDarkNode at its
// hit; the battle system's update takes the layer away by itself after 1.5 s (3.5 s while the
// own treasure's big skill runs), so a skill that forgets to hide it never leaves the stage
// dark, and a caster paused for its cast is never left paused.
//
// This is the rule's half: which hero casts under it, its timers, the casters it resumes and
// their drawing order. The screen draws the layer itself (game/gamecore/battleview/) by
// watching it: told of every showing, under which caster, and of every taking away.
//
// Life: create (by the battle system, with the battle system's other singletons), clear at
// every battle start, update every frame the battle is not paused, resetSection before the
// sides resume at a wave change, free when the battle system goes.
#include <functional>

#include "game/gamecore/battle/kqHeroRef.hpp"

class kqHero;

class kqDarkNode {
public:
    // The dimmed opacity (of 255).
    static constexpr int kDarkOpacity = 180;
    // Seconds after a showing at which update hides the layer, and takes it away whatever runs.
    static constexpr double kHideAfter = 1.5, kForceHideAfter = 3.5;
    // Told with the caster at every showing (a new caster takes the layer over), and with
    // nothing when the layer is taken away.
    using Watcher = std::function<void(kqHero* caster)>;

    static kqDarkNode* create();
    void init();
    void clear();
    // Takes the layer away and frees it: the pointer is dead afterwards.
    void free();

    // Dims everything but the hero; the newest caster takes the layer over.
    void showDarkNode(kqHero* hero);
    // Resumes the hero and gives it back its drawing order; the layer goes only when the hero
    // is the one remembered.
    void hideDarkNode(kqHero* hero);
    // The layer is shown (from a showing to its taking away).
    bool isDarking() const { return m_shown; }
    // Takes the layer away whatever holds it, and resumes the remembered hero.
    void checkHide();
    void update(double dt);
    // Forgets the remembered hero and takes the layer away, with no other change.
    void resetSection();

    // Whether the own side's treasure big skill runs (then only the 3.5 s limit applies); the
    // treasure controller installs it. Without it no treasure is casting.
    void setTreasureCastingTest(std::function<bool()> test) { m_treasureCasting = std::move(test); }
    // The screen's layer; one at a time.
    void setWatcher(Watcher watcher) { m_watcher = std::move(watcher); }
    bool isWatched() const { return static_cast<bool>(m_watcher); }

    kqHero* getHero() const { return m_hero.get(); }
    double getAccumTime() const { return m_accumTime; }

private:
    kqDarkNode() = default;
    void takeAway();
    void restoreOrder(kqHero* hero) const;

    kqHeroRef m_hero;
    double m_accumTime = 0;
    bool m_hiding = false;
    bool m_shown = false;
    std::function<bool()> m_treasureCasting;
    Watcher m_watcher;
};

// Made by the battle system; nothing before.
extern kqDarkNode* g_DarkNode;
