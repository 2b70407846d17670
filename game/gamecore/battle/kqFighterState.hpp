#pragma once
// The numbers one fighter of a battle reads and changes: its fight values with their base
// copies and modifiers, HP and MP, its shields, its control states, immunities and marks
// with the number of buffs holding each, and the modifiers no fight value carries. The fighter (kqHero) holds one and hands
// it out read-only (kqHero::state()), so code that needs only the numbers reads them here,
// without the fighter's header; every change goes through a named operation below, which
// keeps the rules that hold for every caller:
//   - HP stays within 0 .. maximum HP and the maximum is never below 0;
//   - MP stays within 0 .. maximum MP, except that the turn's drain may take it below 0 until
//     the turn's own gain (gainTurnMp caps at the maximum only);
//   - a fight value that buffs change is recomputed from its base copy and its modifiers, so a
//     buff that takes back what it gave leaves the value as it was;
//   - a shield's size and what is left of it are set together; what is left only falls;
//   - a flag that buffs hold stays on while any holds it, so when one of two overlapping buffs
//     ends the other's hold goes on without a gap; a skill may still set it outright;
//   - a modifier is the sum of what was put on and not taken back, so giving and taking back
//     the same amount leaves it as it was; a timed one ticks once per whole second while set.
//
// The fighter's own operations (addAndDecHp, addBuffHit, reduceBuffHit ...) apply the battle's
// rules around these: bubbles, protectors, kits, the legion boss.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <cstdint>

// The fight values, in the order of the server's fighter entry.
enum class kqFightValue : std::uint8_t {
    // Attack and defence: an absolute addend changes the value itself; their ratio is a
    // fraction of the damage dealt or taken off, which the damage formula applies.
    PhysicAttack,
    PhysicDefend,
    MagicAttack,
    MagicDefend,
    // Ratings: an absolute addend plus a ratio of the base copy.
    Hit,
    Dodge,
    Violent,
    Tough,
    Resist,
    MagicResist,
    // Values no buff changes.
    Courage,
    Knowledge,
    ResistPercent,
    MagicResistPercent,
    ExceptResist,
    Reback,
    RebackHurt,
    EnergyBack,
    PierceDamage,
    Block,
    ViolentPercent,
    // The primary values; intelligence follows a ratio of its base copy.
    Force,
    Intelligence,
    Tili,
    Count
};

// The shields, in the order a damage of a kind meets them.
enum class kqShield : std::uint8_t { Physic, Magic, PhysicAndMagic, AntiDamage, Count };

// The control states (stun, paralysis, charm, silence), the immunities, and the marks other
// heroes' buffs put on a fighter: the fury mark, the guard of an ally who takes its hits over,
// the ignition mark.
enum class kqFighterFlag : std::uint8_t {
    Hunmi,
    Mabi,
    Meihuo,
    Chenmo,
    ImmunePhysic,
    ImmuneMagic,
    FuryMark,
    Guard,
    IgnitionMark,
    Count
};

// The modifiers no fight value carries: over time, element damage taken, damage turned into
// healing, and the other steps of the damage formula.
enum class kqModifier : std::uint8_t {
    // Per turn: a fraction of the maximum HP, MP points.
    TurnHp,
    TurnMp,
    // Per second: fractions of the maximum HP and MP.
    TimedHp,
    TimedMp,
    // Damage taken from skills of an element: times 1 + the value.
    FengDamage,
    LeiDamage,
    ShuiDamage,
    HuoDamage,
    TuDamage,
    // Damage taken by a focused fighter: times 1 + the value, when above 0.
    FocusDamage,
    // Damage taken turned into healing: a per-mille chance and a fraction of the damage.
    Damage2CureRate,
    Damage2CurePercent,
    // A hit taken also heals: a per-mille chance and a fraction of the maximum HP.
    Damage2HpBackRate,
    Damage2HpBackPercent,
    // Extra damage dealt, fractions: to infantry, cavalry and archers (when above 0), to male
    // fighters, to a fighter under a control state.
    InfantryDamage,
    CavalryDamage,
    ArcherDamage,
    MaleDamage,
    ControlledDamage,
    // Physical damage taken off, a fraction (its buff sets it outright).
    PhysicRoundReduce,
    // The chance, a fraction, that a hit taken does nothing (set outright).
    HitImmune,
    // Reflection: the chance, a fraction, and the part of the damage sent back.
    ReflectRate,
    ReflectPercent,
    Count
};

class kqFighterState {
public:
    static constexpr std::size_t kValueCount = static_cast<std::size_t>(kqFightValue::Count);
    static constexpr std::size_t kShieldCount = static_cast<std::size_t>(kqShield::Count);
    static constexpr std::size_t kFlagCount = static_cast<std::size_t>(kqFighterFlag::Count);
    static constexpr std::size_t kModifierCount = static_cast<std::size_t>(kqModifier::Count);

    // ---- Fight values -----------------------------------------------------------------------
    // The value's name as the log writes it ("physicAttack").
    static constexpr const char* name(kqFightValue v) { return kNames[index(v)]; }
    double value(kqFightValue v) const { return m_values[index(v)].current; }
    // The copy taken at the property step, which the recomputation starts from.
    double base(kqFightValue v) const { return m_values[index(v)].base; }
    double absolute(kqFightValue v) const { return m_values[index(v)].absolute; }
    double ratio(kqFightValue v) const { return m_values[index(v)].ratio; }

    // The property step: the value as the server or the hero table gives it.
    void setStartValue(kqFightValue v, double x) { m_values[index(v)].current = x; }
    void scaleStartValue(kqFightValue v, double by) { m_values[index(v)].current *= by; }
    // Ends the property step: every value becomes its own base copy, every modifier 0.
    void takeBaseCopies() {
        for (Value& v : m_values) v = {v.current, v.current, 0, 0};
        m_maxHpRatio = 0;
    }
    // Modifiers: the new value shows at the next recompute.
    void changeAbsolute(kqFightValue v, double by) { m_values[index(v)].absolute += by; }
    void changeRatio(kqFightValue v, double by) { m_values[index(v)].ratio += by; }
    // Ratios back to 0 (the attack, defence and rating ones), for the player-against-player
    // wave change.
    void clearBuffRatios() {
        for (std::size_t i = 0; i < kBuffable; ++i) m_values[i].ratio = 0;
    }
    // The attack, defence and rating values from their base copies and modifiers, never below 0.
    void recompute() {
        for (std::size_t i = 0; i < kBuffable; ++i) {
            Value& v = m_values[i];
            const double rated = i < kRatedFrom ? 0 : v.base * v.ratio;
            v.current = std::max(0.0, v.absolute + v.base + rated);
        }
    }
    // Intelligence from its base copy and its ratio, never below 0.
    void recomputeIntelligence() {
        Value& v = m_values[index(kqFightValue::Intelligence)];
        v.current = std::max(0.0, v.base + v.base * v.ratio);
    }
    // A share on top of the recomputed value (a kit's rule), until the next recompute.
    void adjust(kqFightValue v, double by) { m_values[index(v)].current += by; }

    // ---- HP ---------------------------------------------------------------------------------
    double hp() const { return m_hp; }
    double maxHp() const { return m_maxHp; }
    double baseMaxHp() const { return m_baseMaxHp; }
    // The HP a legion boss started its battle with.
    double startHp() const { return m_startHp; }
    double maxHpRatio() const { return m_maxHpRatio; }
    bool isDead() const { return m_hp <= 0; }
    // HP as a whole percentage of the maximum, rounded up, at most 100; 0 without a maximum.
    int hpPercent() const { return percentOf(m_hp, m_maxHp); }

    // The property step: full HP of that size (never below 0).
    void startWithHp(double hp) { m_hp = m_maxHp = m_baseMaxHp = std::max(0.0, hp); }
    void scaleHp(double by) {
        m_hp = std::max(0.0, m_hp * by);
        m_maxHp = std::max(0.0, m_maxHp * by);
        m_baseMaxHp = std::max(0.0, m_baseMaxHp * by);
    }
    // Keeps the current HP as the one the battle started with.
    void takeStartHp() { m_startHp = m_hp; }
    // Heals (above 0) or damages (below 0), within 0 .. maximum.
    void changeHp(double by) { m_hp = std::clamp(m_hp + by, 0.0, m_maxHp); }
    // HP set outright (restored, scripted, a countdown's end), within 0 .. maximum.
    void setHp(double hp) { m_hp = std::clamp(hp, 0.0, m_maxHp); }
    // The maximum as base times 1 + the ratio (never below 0). The current HP stays: a lowered
    // maximum bounds it only at holdHpToMax, which the fighter calls once its rules have run.
    void changeMaxHpRatio(double by) {
        m_maxHpRatio += by;
        m_maxHp = std::max(0.0, m_baseMaxHp + m_baseMaxHp * m_maxHpRatio);
    }
    void holdHpToMax() { m_hp = std::min(m_hp, m_maxHp); }

    // ---- MP ---------------------------------------------------------------------------------
    double mp() const { return m_mp; }
    double maxMp() const { return m_maxMp; }
    // The same for MP.
    int mpPercent() const { return percentOf(m_mp, m_maxMp); }
    void startWithMp(double mp) {
        m_maxMp = kMaxMp;
        m_mp = std::clamp(mp, 0.0, m_maxMp);
    }
    void changeMp(double by) { m_mp = std::clamp(m_mp + by, 0.0, m_maxMp); }
    void setMp(double mp) { m_mp = std::clamp(mp, 0.0, m_maxMp); }
    // The turn's gain or drain: capped at the maximum, not at 0.
    void gainTurnMp(double by) { m_mp = std::min(m_mp + by, m_maxMp); }
    // What the turn's own MP gain is multiplied by (1 unless a scripted battle tunes it).
    double turnMpFactor() const { return m_turnMpFactor; }
    void setTurnMpFactor(double factor) { m_turnMpFactor = factor; }
    void emptyMp() { m_mp = 0; }

    // ---- Shields ----------------------------------------------------------------------------
    double shieldLeft(kqShield s) const { return m_shields[index(s)].left; }
    double shieldSize(kqShield s) const { return m_shields[index(s)].size; }
    // Size and what is left, both.
    void setShield(kqShield s, double v) { m_shields[index(s)] = {v, v}; }
    // The shield absorbs what it can; returns the damage left. An anti-damage shield used up
    // is gone, size and all.
    double absorb(kqShield s, double damage) {
        Shield& shield = m_shields[index(s)];
        const double left = std::max(damage - shield.left, 0.0);
        shield.left = std::max(shield.left - damage, 0.0);
        if (s == kqShield::AntiDamage && shield.left <= 0) shield.size = 0;
        return left;
    }

    // ---- Control states, immunities and marks ----------------------------------------------
    bool has(kqFighterFlag f) const { return m_flags[index(f)].on; }
    int holders(kqFighterFlag f) const { return m_flags[index(f)].holders; }
    // Set outright, whoever holds it.
    void set(kqFighterFlag f, bool on) { m_flags[index(f)].on = on; }
    // A buff holds it: on, and counted.
    void hold(kqFighterFlag f) {
        Flag& flag = m_flags[index(f)];
        ++flag.holders;
        flag.on = true;
    }
    // A holder lets go; the last one takes it off. Nothing for a flag nobody holds.
    void release(kqFighterFlag f) {
        Flag& flag = m_flags[index(f)];
        if (flag.holders <= 0) return;
        if (--flag.holders == 0) flag.on = false;
    }
    // On again while anyone holds it (after a skill set it off outright).
    void refresh(kqFighterFlag f) {
        Flag& flag = m_flags[index(f)];
        if (flag.holders > 0) flag.on = true;
    }
    // Every flag off and held by nobody.
    void clearFlags() { m_flags = {}; }

    // ---- Other modifiers --------------------------------------------------------------------
    double modifier(kqModifier m) const { return m_modifiers[index(m)]; }
    void changeModifier(kqModifier m, double by) { m_modifiers[index(m)] += by; }
    void setModifier(kqModifier m, double v) { m_modifiers[index(m)] = v; }
    // A timed modifier's clock (TimedHp or TimedMp): true once a whole second has gathered while
    // the modifier is set, the clock then starting again from 0, the time beyond the second
    // dropped; time while it is unset does not count.
    bool tickTimed(kqModifier m, double dt) {
        if (std::abs(modifier(m)) <= 0.001) return false;
        double& clock = m_timedClocks[timedIndex(m)];
        clock += dt;
        if (clock < 1) return false;
        clock = 0;
        return true;
    }
    // The time gathered towards a timed modifier's next tick.
    double timedClock(kqModifier m) const { return m_timedClocks[timedIndex(m)]; }
    // Every modifier and clock back to 0.
    void clearModifiers() {
        m_modifiers = {};
        m_timedClocks = {};
    }

private:
    static int percentOf(double value, double maximum) {
        if (maximum <= 0) return 0;
        return static_cast<int>(std::min(std::ceil(value * 100 / maximum), 100.0));
    }
    static constexpr double kMaxMp = 100;
    // The first ten values are the ones buffs change; from Hit on, the ratio acts on the value.
    static constexpr std::size_t kBuffable = static_cast<std::size_t>(kqFightValue::MagicResist) + 1;
    static constexpr std::size_t kRatedFrom = static_cast<std::size_t>(kqFightValue::Hit);
    static constexpr std::size_t index(kqFightValue v) { return static_cast<std::size_t>(v); }
    static constexpr std::size_t index(kqShield s) { return static_cast<std::size_t>(s); }
    static constexpr std::size_t index(kqFighterFlag f) { return static_cast<std::size_t>(f); }
    static constexpr std::size_t index(kqModifier m) { return static_cast<std::size_t>(m); }
    static constexpr std::size_t timedIndex(kqModifier m) { return m == kqModifier::TimedMp ? 1 : 0; }

    static constexpr std::array<const char*, kValueCount> kNames = {"physicAttack",
                                                                    "physicDefend",
                                                                    "magicAttack",
                                                                    "magicDefend",
                                                                    "hit",
                                                                    "dodge",
                                                                    "violent",
                                                                    "tough",
                                                                    "resist",
                                                                    "magicResist",
                                                                    "courage",
                                                                    "knowledge",
                                                                    "resistPercent",
                                                                    "magicResistPercent",
                                                                    "exceptResist",
                                                                    "reback",
                                                                    "rebackHurt",
                                                                    "energyBack",
                                                                    "pierceDamage",
                                                                    "block",
                                                                    "violentPercent",
                                                                    "force",
                                                                    "intelligence",
                                                                    "tili"};

    struct Value {
        double current = 0, base = 0, absolute = 0, ratio = 0;
    };
    struct Shield {
        double size = 0, left = 0;
    };
    struct Flag {
        bool on = false;
        int holders = 0;
    };
    std::array<Value, kValueCount> m_values{};
    double m_hp = 0, m_maxHp = 0, m_baseMaxHp = 0, m_startHp = 0, m_maxHpRatio = 0;
    double m_mp = 0, m_maxMp = kMaxMp, m_turnMpFactor = 1;
    std::array<Shield, kShieldCount> m_shields{};
    std::array<Flag, kFlagCount> m_flags{};
    std::array<double, kModifierCount> m_modifiers{};
    std::array<double, 2> m_timedClocks{};
};
