#pragma once
// The shields, the changes of HP and MP every second, the death countdown and the marks and
// states of single heroes. Most run until their own condition switches endRound to 0 (shield
// used up, time over, countdown ended) and end with their carrier's death and the battle's end.
#include <optional>

#include "game/gamecore/battle/kqFighterState.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"

// A shield of the record's param1 HP points (a size below 0 counts as 0, logged); a second
// shield of the same kind replaces the amount. It ends once used up, in any round.
class kqShieldBuff : public kqBaseBuff {
public:
    void initMy() override;
    void update(double dt) override;
    bool isEnd() const override { return isEndBySwitch(); }

protected:
    explicit kqShieldBuff(kqShield shield) : m_shield(shield) {}

private:
    kqShield m_shield;
};

class kqPhysicShield : public kqShieldBuff {
public:
    kqPhysicShield() : kqShieldBuff(kqShield::Physic) {}
};
class kqMagicShield : public kqShieldBuff {
public:
    kqMagicShield() : kqShieldBuff(kqShield::Magic) {}
};
class kqPMShield : public kqShieldBuff {
public:
    kqPMShield() : kqShieldBuff(kqShield::PhysicAndMagic) {}
};

// The anti-damage shield: the applying skill sets its amount and reflect share; used up, it
// ends at the next round's first test (the root's rule keeps it through its start round).
class kqPMAntiShield : public kqBaseBuff {
public:
    void initMy() override;
    void update(double dt) override;
    void free() override;
};

// param1 of maximum HP (or MP) every second for param2 seconds (a negative param1 drains); the
// carrier applies the per-second sums. The 0.1 s margin lets the tick due at param2 happen.
class kqTimeBuff : public kqBaseBuff {
public:
    void initMy() override;
    void update(double dt) override;
    void free() override;
    bool isEnd() const override;
    bool isDebuff() const override { return getParam1() < 0; }
    double accumTime = 0;

protected:
    // The per-second modifier it moves (kqModifier::TimedHp or TimedMp).
    explicit kqTimeBuff(kqModifier timed) : m_timed(timed) {}

private:
    kqModifier m_timed;
};

class kqTimeAddHp : public kqTimeBuff {
public:
    kqTimeAddHp() : kqTimeBuff(kqModifier::TimedHp) {}
};
class kqTimeAddMp : public kqTimeBuff {
public:
    kqTimeAddMp() : kqTimeBuff(kqModifier::TimedMp) {}
};

// Death at the end of a countdown from 3 over the carrier: its HP goes to 0 directly (no shield,
// transfer or undying state saves it). Removed first, the number hides and the carrier lives.
class kqImmDead : public kqBaseBuff {
public:
    static constexpr int kCount = 3;
    void initMy() override;
    void update(double dt) override;
    void free() override;
    bool isDebuff() const override { return true; }
};

// A mark that changes nothing by itself and lasts until removed, the carrier's death or the
// battle's end (Taishici's charge, Zhangchunhua's hidden state); the marks of Sunce's fury and
// Huangzhong's ignition hold their hero flag and are debuffs.
class kqHeroMarkBuff : public kqBaseBuff {
public:
    void initMy() override;
    void free() override;
    bool isEnd() const override { return isEndBySwitch(); }
    bool isDebuff() const override { return m_debuff; }

protected:
    kqHeroMarkBuff(bool debuff, std::optional<kqFighterFlag> flag) : m_debuff(debuff), m_flag(flag) {}

private:
    bool m_debuff;
    std::optional<kqFighterFlag> m_flag;
};

class kqTscXuli : public kqHeroMarkBuff {
public:
    kqTscXuli() : kqHeroMarkBuff(false, std::nullopt) {}
};
class kqZchAnxi : public kqHeroMarkBuff {
public:
    kqZchAnxi() : kqHeroMarkBuff(false, std::nullopt) {}
};
class kqSunceBaofeng : public kqHeroMarkBuff {
public:
    kqSunceBaofeng() : kqHeroMarkBuff(true, kqFighterFlag::FuryMark) {}
};
class kqHuangzhongDianran : public kqHeroMarkBuff {
public:
    kqHuangzhongDianran() : kqHeroMarkBuff(true, kqFighterFlag::IgnitionMark) {}
};

// Zhoutai's guard while an enemy lead attack acts: the carrier's hits go to Zhoutai. It ends on
// the first frame on which no enemy lead-attack skill is acting, whatever the round.
class kqZhoutaiWuwei : public kqBaseBuff {
public:
    void initMy() override;
    void free() override;
    bool isEnd() const override;
    // A living hero of the other side is acting with a lead-attack skill.
    bool existEnemyExecLeadSkilling() const;
};

// Zhoutai's undying state: it ends by its rounds or with his death, and its end ends the state.
class kqZhoutaiBuqu : public kqBaseBuff {
public:
    void initMy() override { removeWhenDied = true; }
    void free() override;
};
