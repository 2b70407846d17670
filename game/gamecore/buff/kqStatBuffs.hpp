#pragma once
// The stat-modifier kinds: each puts its change on the carrier's running totals when it is
// made and takes exactly that change off when it is freed, from the same record copy, so any
// number of them add up and each removal leaves the others in place. Nothing happens at the
// carrier's turns or frames; they end by the root's rule and stay on a dead carrier.
#include <array>
#include <initializer_list>

#include "game/gamecore/battle/kqFighterState.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"

class kqStatBuff : public kqBaseBuff {
public:
    // Which total one change moves: a share of a fight value's base, a modifier, or a per-turn
    // modifier (the values recomputed after it); and which of the record's numbers (1 or 2) it
    // takes. Made, it adds the number; freed, it adds its negative.
    struct Change {
        enum class On : std::uint8_t { Ratio, Modifier, TurnModifier };
        On on = On::Ratio;
        kqFightValue value = kqFightValue::PhysicAttack;
        kqModifier modifier = kqModifier::TurnHp;
        int param = 1;
        static constexpr Change ratio(kqFightValue v, int param) { return {On::Ratio, v, kqModifier::TurnHp, param}; }
        static constexpr Change of(kqModifier m, On on = On::Modifier) { return {on, kqFightValue::PhysicAttack, m, 1}; }
    };
    // When a kind counts as a debuff.
    enum class DebuffRule { Param1Below0, BothBelow0, Param1Above0, Always };

    void initMy() override;
    void free() override;
    bool isDebuff() const override;

protected:
    kqStatBuff(std::initializer_list<Change> changes, DebuffRule rule);

private:
    void apply(const Change& change, double by);
    double valueOf(const Change& change) const { return change.param == 2 ? getParam2() : getParam1(); }
    std::array<Change, 2> m_changes{};
    size_t m_count = 0;
    DebuffRule m_rule;
};

// The kinds by type code: 2001 to 2018 (2017 below), 5001 to 5005 and 7002.
#define KQ_STAT_BUFF(Name, rule, ...)                                   \
    class Name : public kqStatBuff {                                    \
    public:                                                             \
        Name() : kqStatBuff({__VA_ARGS__}, DebuffRule::rule) {}         \
    }
#define KQ_CHANGE(Total, param) Change::ratio(kqFightValue::Total, param)
#define KQ_TURN(Total) Change::of(kqModifier::Total, Change::On::TurnModifier)
#define KQ_DAMAGE(Total) Change::of(kqModifier::Total)

KQ_STAT_BUFF(kqAddPhysicAttack, Param1Below0, KQ_CHANGE(PhysicAttack, 1));
KQ_STAT_BUFF(kqAddPhysicDefend, Param1Below0, KQ_CHANGE(PhysicDefend, 1));
KQ_STAT_BUFF(kqAddMagicAttack, Param1Below0, KQ_CHANGE(MagicAttack, 1));
KQ_STAT_BUFF(kqAddMagicDefend, Param1Below0, KQ_CHANGE(MagicDefend, 1));
KQ_STAT_BUFF(kqAddPhysicAttackPhysicDefend, BothBelow0, KQ_CHANGE(PhysicAttack, 1), KQ_CHANGE(PhysicDefend, 2));
KQ_STAT_BUFF(kqAddPhysicAttackMagicDefend, BothBelow0, KQ_CHANGE(PhysicAttack, 1), KQ_CHANGE(MagicDefend, 2));
KQ_STAT_BUFF(kqAddPhysicAttackMagicAttack, BothBelow0, KQ_CHANGE(PhysicAttack, 1), KQ_CHANGE(MagicAttack, 2));
KQ_STAT_BUFF(kqAddPhysicDefendMagicDefend, BothBelow0, KQ_CHANGE(PhysicDefend, 1), KQ_CHANGE(MagicDefend, 2));
KQ_STAT_BUFF(kqAddMagicAttackMagicDefend, BothBelow0, KQ_CHANGE(MagicAttack, 1), KQ_CHANGE(MagicDefend, 2));
KQ_STAT_BUFF(kqAddMagicAttackPhysicDefend, BothBelow0, KQ_CHANGE(MagicAttack, 1), KQ_CHANGE(PhysicDefend, 2));
KQ_STAT_BUFF(kqAddHit, Param1Below0, KQ_CHANGE(Hit, 1));
KQ_STAT_BUFF(kqAddDodge, Param1Below0, KQ_CHANGE(Dodge, 1));
KQ_STAT_BUFF(kqAddViolent, Param1Below0, KQ_CHANGE(Violent, 1));
KQ_STAT_BUFF(kqAddTough, Param1Below0, KQ_CHANGE(Tough, 1));
// One value raises both resists.
KQ_STAT_BUFF(kqAddResist, Param1Below0, KQ_CHANGE(Resist, 1), KQ_CHANGE(MagicResist, 1));
KQ_STAT_BUFF(kqAddHp, Param1Below0, KQ_TURN(TurnHp));
KQ_STAT_BUFF(kqAddMp, Param1Below0, KQ_TURN(TurnMp));
// The element kinds raise the damage taken, so there a value above 0 is the debuff.
KQ_STAT_BUFF(kqAddSkillPropertyFengDamage, Param1Above0, KQ_DAMAGE(FengDamage));
KQ_STAT_BUFF(kqAddSkillPropertyLeiDamage, Param1Above0, KQ_DAMAGE(LeiDamage));
KQ_STAT_BUFF(kqAddSkillPropertyShuiDamage, Param1Above0, KQ_DAMAGE(ShuiDamage));
KQ_STAT_BUFF(kqAddSkillPropertyHuoDamage, Param1Above0, KQ_DAMAGE(HuoDamage));
KQ_STAT_BUFF(kqAddSkillPropertyTuDamage, Param1Above0, KQ_DAMAGE(TuDamage));
KQ_STAT_BUFF(kqAddFocusDamage, Always, KQ_DAMAGE(FocusDamage));

#undef KQ_DAMAGE
#undef KQ_TURN
#undef KQ_CHANGE
#undef KQ_STAT_BUFF

// Maximum HP: made, the maximum grows or shrinks and HP moves with it (a heal when it grows);
// freed, the maximum goes back and HP is cut down to it. A change the carrier refused (a
// lowering on the legion big boss) is given back as nothing.
class kqAddMaxHp : public kqBaseBuff {
public:
    void initMy() override;
    void free() override;
    bool isDebuff() const override { return getParam1() < 0; }

private:
    bool m_applied = false;
};
