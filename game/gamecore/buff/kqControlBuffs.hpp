#pragma once
// The control kinds (coma, daze, paralysis, charm, silence), the immunities and the fixed
// physical damage reduction. A control or immunity holds its flag on the carrier
// (kqFighter::holdFlag) while it lives, so the end of one of two overlapping buffs leaves the
// other's flag in place at once, with no frame or turn without it.
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"

// Coma, paralysis, charm and silence: made, the carrier's BeControled passives run, then the
// flag is held; it ends with the carrier's death, the battle's end or its rounds.
class kqControlBuff : public kqBaseBuff {
public:
    void initMy() override;
    void free() override;
    void newRound() override;
    void update(double dt) override;
    bool isDebuff() const override { return true; }

protected:
    explicit kqControlBuff(kqFighterFlag flag) : m_flag(flag) {}

private:
    kqFighterFlag m_flag;
};

class kqControlHunmi : public kqControlBuff {
public:
    kqControlHunmi() : kqControlBuff(kqFighterFlag::Hunmi) {}
};
class kqControlMabi : public kqControlBuff {
public:
    kqControlMabi() : kqControlBuff(kqFighterFlag::Mabi) {}
};
class kqControlMeihuo : public kqControlBuff {
public:
    kqControlMeihuo() : kqControlBuff(kqFighterFlag::Meihuo) {}
};
class kqControlChenmo : public kqControlBuff {
public:
    kqControlChenmo() : kqControlBuff(kqFighterFlag::Chenmo) {}
};

// The daze: no flag and no passive; the mark, the bubble and the head visual for 3 s of
// unpaused battle time, whatever its record's rounds.
class kqControlXuanyun : public kqBaseBuff {
public:
    static constexpr double kSeconds = 3;
    void initMy() override;
    void update(double dt) override;
    bool isEnd() const override { return isEndBySwitch(); }
    bool isDebuff() const override { return true; }
    double accumTime = 0;
};

// Immunity to physical, magical or all damage: the flags held while it lives, set again at each
// of the carrier's turns; it ends by its rounds.
class kqImmuneBuff : public kqBaseBuff {
public:
    void initMy() override;
    void free() override;
    void newRound() override;

protected:
    kqImmuneBuff(bool physic, bool magic, bool logRemoval) : m_physic(physic), m_magic(magic), m_log(logRemoval) {}

private:
    void each(void (kqFighter::*step)(kqFighterFlag));
    bool m_physic, m_magic, m_log;
};

class kqImmunePhysic : public kqImmuneBuff {
public:
    kqImmunePhysic() : kqImmuneBuff(true, false, true) {}
};
class kqImmuneMagic : public kqImmuneBuff {
public:
    kqImmuneMagic() : kqImmuneBuff(false, true, false) {}
};
class kqImmuneAll : public kqImmuneBuff {
public:
    kqImmuneAll() : kqImmuneBuff(true, true, false) {}
};

// A fixed share of physical damage taken off: the skill that applied it sets the share right
// after; freed, the share goes back to 0.
class kqFixPhysicRoundReduce : public kqBaseBuff {
public:
    void setFixPhysicRoundReduce(double value) { hero->setFixPhysicRoundReduce(value); }
    void free() override;
};

// The debug line of a removed physical-immunity or reduction buff.
void logBuffRemoval(const kqBaseBuff& buff);
