#pragma once
// The small presentation and bookkeeping parts a fighter owns besides its animation and state
// machine: its three buff-visual layers, its HUD bars, its shadow, its turn count-down, and
// (in their own header) its energy counters. Each is made with the hero and updated in its frame.
#include <algorithm>
#include <string>
#include <vector>

#include "game/gamecore/battle/kqHeroEnergy.hpp"

class kqHero;

// The buff visuals drawn at one anchor of the hero (BUFF_POS_HEAD, _FRONT or _GROUND).
class kqHeroBuff {
public:
    kqHeroBuff(kqHero* hero, int anchor) : m_hero(hero), m_anchor(anchor) {}
    void update(double dt) { (void)dt; }
    void free() { m_freed = true; }
    // Shows a buff's visual sequence at this anchor while the hero carries a buff of that id.
    void showBuffEffect(int buffId, const std::string& sequence) { m_shown.push_back({buffId, sequence}); }
    struct Shown {
        int buffId = 0;
        std::string sequence;
    };
    // Every visual asked for, oldest first.
    const std::vector<Shown>& shownEffects() const { return m_shown; }
    int getAnchor() const { return m_anchor; }
    bool isFreed() const { return m_freed; }

private:
    kqHero* m_hero;
    int m_anchor;
    bool m_freed = false;
    std::vector<Shown> m_shown;
};

// The HP, MP and shield bars over the hero; shown again after every HP change.
class kqHeroHud {
public:
    explicit kqHeroHud(kqHero* hero) : m_hero(hero) {}
    void update(double dt) { (void)dt; }
    void triggerVisible() { ++m_shownCount; }
    // How many HP changes have shown the bars.
    int getShownCount() const { return m_shownCount; }

private:
    kqHero* m_hero;
    int m_shownCount = 0;
};

class kqHeroShadow {
public:
    explicit kqHeroShadow(kqHero* hero) : m_hero(hero) {}
    void update(double dt) { (void)dt; }

private:
    kqHero* m_hero;
};

class kqHeroCountdown {
public:
    explicit kqHeroCountdown(kqHero* hero) : m_hero(hero) {}
    void update(double dt) { (void)dt; }

private:
    kqHero* m_hero;
};
