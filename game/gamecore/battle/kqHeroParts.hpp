#pragma once
// The small presentation and bookkeeping parts a fighter owns besides its animation and state
// machine: its three buff-visual layers, its HUD bars, its shadow, its turn count-down, and
// (in their own header) its energy counters. Each is made with the hero and updated in its frame.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"

class kqHero;

// The buff visuals drawn at one anchor of the hero (BUFF_POS_HEAD, _FRONT or _GROUND).
class kqHeroBuff {
public:
    kqHeroBuff(kqHero* hero, int anchor) : m_hero(hero), m_anchor(anchor) {}
    void update(double dt) { (void)dt; }
    void free() { m_freed = true; }
    // Shows a buff's visual sequence at this anchor while the hero carries a buff of that id.
    void showBuffEffect(int buffId, const std::string& sequence) {
        m_shown.push_back({buffId, sequence});
        m_showing = true;
    }
    // A visual shows at this anchor (the ground one hides the shadow).
    bool isShowing() const { return m_showing && !m_freed; }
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
    bool m_showing = false;
    std::vector<Shown> m_shown;
};

// The HP bar over the hero, shown for 2 s after each HP change (never over the boss of a
// campaign boss level, nor over a dead hero), and the shield bar while the hero has shields.
// A bar changes when its rounded percentage does.
class kqHeroHud {
public:
    static constexpr double kShowSeconds = 2;
    static constexpr const char* kBackground = "image/combat/battleui/hud_bg.png";
    static constexpr const char* kFriendHp = "image/combat/battleui/hud_hp_friend.png";
    static constexpr const char* kEnemyHp = "image/combat/battleui/hud_hp_enemy.png";
    static constexpr const char* kShield = "image/combat/battleui/hud_monkeyshield.png";

    explicit kqHeroHud(kqHero* hero);
    void update(double dt);
    void triggerVisible();
    // How many HP changes have shown the bars.
    int getShownCount() const { return m_shownCount; }
    bool isHpVisible() const;
    bool isShieldVisible() const;
    int getLastHpPercent() const { return lastHpPercent; }
    int getLastMsPercent() const { return lastMsPercent; }

    bool isBoss = false;
    int lastHpPercent = 0, lastMsPercent = 0;
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::Sprite> hpBg, msBg;
    engine::RefPtr<engine::ProgressTimer> hpFg, msFg;

private:
    kqHero* m_hero;
    int m_shownCount = 0;
};

// The hero's breathing ground shadow, hidden while a ground buff visual shows.
class kqHeroShadow {
public:
    static constexpr const char* kImage = "image/combat/yingzi.png";
    explicit kqHeroShadow(kqHero* hero);
    void update(double dt);
    void show();
    engine::RefPtr<engine::Sprite> spriteShadow;

private:
    kqHero* m_hero;
};

// A big number counting down over the hero, 1.3 times faster than real time (the delayed-death
// buff's count).
class kqHeroCountdown {
public:
    static constexpr double kSpeed = 1.3;
    explicit kqHeroCountdown(kqHero* hero);
    void start(int n);
    void clear();
    bool isEnd() const { return accumTime >= countdown; }
    void update(double dt);
    // The number shown; 0 while hidden.
    int getShown() const;

    double countdown = 0, accumTime = 0;
    engine::RefPtr<engine::LabelAtlas> lbTime;

private:
    kqHero* m_hero;
};
