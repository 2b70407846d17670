#pragma once
// The small presentation and bookkeeping parts a fighter owns besides its animation and state
// machine: its three buff-visual layers, its HUD bars, its shadow, its turn count-down and its
// energy counters. Each is made with the hero and updated in its frame.
#include <algorithm>
#include <string>
#include <vector>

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

// Caocao's YiTian and Zhugeliang's LeiJie points, 0 to 5; each adds 0.1 to the skill magic
// damage, and at 5 the hero may fight back out of turn.
class kqHeroEnergy {
public:
    static constexpr int kMax = 5;
    explicit kqHeroEnergy(kqHero* hero) : m_hero(hero) {}
    int getYiTian() const { return m_yiTian; }
    int getLeiJie() const { return m_leiJie; }
    void addYiTian(int n = 1) { m_yiTian = std::clamp(m_yiTian + n, 0, kMax); }
    void addLeiJie(int n = 1) { m_leiJie = std::clamp(m_leiJie + n, 0, kMax); }
    void clearAll() { m_yiTian = m_leiJie = 0; }

private:
    kqHero* m_hero;
    int m_yiTian = 0;
    int m_leiJie = 0;
};
