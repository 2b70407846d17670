#pragma once
// The 24 treasure skills, four per treasure, each a class named after its treasure and skill
// number (kqTaipingyaoshu_1 … kqNanmantengjia_4). Three kinds, told apart by the hook that works:
//
//   big skill (skill 1)   action plays a timeline on the fight clock under g_CombatLegend: the field
//                         dims and freezes for 3 s under a large effect, then the skill strikes
//                         the other side or heals or shields its own side;
//   passive               action changes a stat of one side's living heroes once (at battle
//                         start, and again on a fresh object at each new wave of its side);
//   round skill           newRound acts on one side's living heroes from round 2 of each wave.
//
// Every amount comes from the treasure's Force F, Intelligence I and Tili T with one coefficient
// and one attribute raised to 1.6 (kqBaseLegendSkill::amount); HP, MP, damage and shield amounts
// are rounded up, stat bonuses are used as they are. Every chance is drawn from the battle's
// generator, in target order.
#include <cstdint>
#include <string>
#include <vector>

#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqHeroRef.hpp"
#include "game/gamecore/battle/kqVec2.hpp"
#include "game/gamecore/skill/legend/kqBaseLegendSkill.hpp"

enum class kqBuffLook : std::uint8_t;
class kqBaseEffect;

// ---- Big skills ----------------------------------------------------------------------------------

class kqLegendBigSkill : public kqBaseLegendSkill {
public:
    kqLegendBigSkill();
    ~kqLegendBigSkill() override;
    // The targets fixed at the cast: a hero that falls during the opening still gets the strike,
    // one that enters meanwhile gets nothing.
    std::vector<kqHeroRef> targetList;

protected:
    // The living heroes of that side as the targets; false (nothing shown, not acting) when none.
    bool beginCast(int targetSide);
    // Runs the steps on the fight clock under g_CombatLegend, cutting off what it was running.
    void runTimeline(std::vector<kqTimedStep> steps);
    // Dark layer shown, both sides paused, the opening effect (owned by the first hero of the own
    // side's list, living or not), the opening sound. Returns the effect, or nothing.
    kqBaseEffect* openingStep(int effectId, int effectSide, kqVec2 position);
    // The opening of the two shield skills: the effect over the own side's top middle cell.
    void shieldOpeningStep(int effectId);
    // Dark layer hidden, both sides resumed.
    void closingStep();
    // The last step: no longer acting.
    virtual void endStep();
    // One strike on a target: the sound, the coma chance (when asked), the treasure damage and,
    // for a base amount above 0, the be-hit animation and its sound.
    void strike(const kqHeroRef& target, const char* sound, bool comaChance, int damageType, double base);
    // A shield of size s from the buff, the target's clearable buffs removed, its animation resumed.
    void shield(const kqHeroRef& target, int buffId, double size);
    // The look its shields show (kqBaseBuff.hpp): the shield type's own unless the treasure has one.
    virtual kqBuffLook shieldLook() const;

    static kqTimedStep call(std::function<void()> fn);
    static kqTimedStep wait(double seconds);
};

class kqTaipingyaoshu_1 : public kqLegendBigSkill {
public:
    void action() override;

protected:
    // In the prologue the round order also stops waiting for its attacker.
    void endStep() override;
};

class kqHuangjinhufu_1 : public kqLegendBigSkill {
public:
    void action() override;
};

class kqYaowangjinzhen_1 : public kqLegendBigSkill {
public:
    void action() override;
};

class kqChuanguoyuxi_1 : public kqLegendBigSkill {
public:
    void action() override;
};

class kqXuanwupifeng_1 : public kqLegendBigSkill {
public:
    void action() override;
};

class kqNanmantengjia_1 : public kqLegendBigSkill {
public:
    void action() override;

protected:
    // The armour's shields show the rattan, not the cloak's look.
    kqBuffLook shieldLook() const override;
};

// ---- Passive skills ------------------------------------------------------------------------------

class kqLegendPassiveSkill : public kqBaseLegendSkill {
public:
    // The change on every living hero of the target side, in order; nothing is shown.
    void action() override;

protected:
    virtual int targetSide() const { return ownSide(); }
    virtual void change(kqFighter& hero) = 0;
};

#define KQ_LEGEND_PASSIVE(Name)                  \
    class Name : public kqLegendPassiveSkill {   \
    protected:                                   \
        void change(kqFighter& hero) override;      \
    };
KQ_LEGEND_PASSIVE(kqTaipingyaoshu_2)
KQ_LEGEND_PASSIVE(kqTaipingyaoshu_3)
KQ_LEGEND_PASSIVE(kqHuangjinhufu_2)
KQ_LEGEND_PASSIVE(kqHuangjinhufu_3)
KQ_LEGEND_PASSIVE(kqYaowangjinzhen_2)
KQ_LEGEND_PASSIVE(kqYaowangjinzhen_3)
KQ_LEGEND_PASSIVE(kqXuanwupifeng_2)
KQ_LEGEND_PASSIVE(kqXuanwupifeng_3)
KQ_LEGEND_PASSIVE(kqNanmantengjia_2)
KQ_LEGEND_PASSIVE(kqNanmantengjia_3)
#undef KQ_LEGEND_PASSIVE

// The maximum-HP cut on the other side: at most 90 % of a hero's maximum, big bosses included.
class kqChuanguoyuxi_2 : public kqLegendPassiveSkill {
protected:
    int targetSide() const override { return otherSide(); }
    void change(kqFighter& hero) override;
};

// ---- Round skills --------------------------------------------------------------------------------

class kqLegendRoundSkill : public kqBaseLegendSkill {
public:
    // The chance first (once for the side, when the skill has one); then on every living hero of
    // the target side that passes the filter: the change, the instant effect, the text bubble and
    // the state bubble.
    void newRound() override;

protected:
    virtual int targetSide() const { return ownSide(); }
    // Per mille; 0: no chance, the skill always acts.
    virtual double chance() const { return 0; }
    virtual bool passes(const kqFighter&) const { return true; }
    virtual void change(kqFighter& hero) = 0;
    virtual int effectId() const = 0;
    // A string id, or 0 for no text bubble.
    virtual int textId() const { return 0; }
    // An ECombatBubble kind, or Unknown (0) for none.
    virtual int stateBubble() const { return 0; }
};

class kqTaipingyaoshu_4 : public kqLegendRoundSkill {
protected:
    bool passes(const kqFighter& hero) const override;
    void change(kqFighter& hero) override;
    int effectId() const override { return 123001; }
    int textId() const override { return 400032; }
    int stateBubble() const override;
};

class kqHuangjinhufu_4 : public kqLegendRoundSkill {
protected:
    bool passes(const kqFighter& hero) const override;
    void change(kqFighter& hero) override;
    int effectId() const override { return 123003; }
    int textId() const override { return 400033; }
    int stateBubble() const override;
};

class kqYaowangjinzhen_4 : public kqLegendRoundSkill {
protected:
    void change(kqFighter& hero) override;
    int effectId() const override { return 123005; }
    int textId() const override { return 400034; }
};

class kqChuanguoyuxi_3 : public kqLegendRoundSkill {
protected:
    int targetSide() const override { return otherSide(); }
    void change(kqFighter& hero) override;
    int effectId() const override { return 123006; }
    int textId() const override { return 400035; }
    int stateBubble() const override;
};

class kqChuanguoyuxi_4 : public kqLegendRoundSkill {
protected:
    int targetSide() const override { return otherSide(); }
    void change(kqFighter& hero) override;
    int effectId() const override { return 123006; }
    int textId() const override { return 400036; }
};

class kqXuanwupifeng_4 : public kqLegendRoundSkill {
protected:
    double chance() const override { return 300; }
    void change(kqFighter& hero) override;
    int effectId() const override { return 123004; }
    int textId() const override { return 400037; }
    int stateBubble() const override;
};

class kqNanmantengjia_4 : public kqLegendRoundSkill {
protected:
    double chance() const override { return 300; }
    void change(kqFighter& hero) override;
    int effectId() const override { return 123004; }
    int stateBubble() const override;
};
